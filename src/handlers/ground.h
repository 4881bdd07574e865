#pragma once
// Ground items and corpses: the full lists on scene entry (61, 66), the changes after them (131, 13,
// 53, 17), the player's pick-ups (16, 168), a refused corpse (132) and loot rights (41). The ground
// list also carries the server's probe, answered at once.
#include <cstdint>
#include <string>

void HandleGroundItems(const std::string& body);
void HandleCorpses(const std::string& body);
void HandleCorpsesAdded(const std::string& body);
void HandleCorpseRefused(const std::string& body);
void HandleLootRight(const std::string& body);
void HandleItemsDropped(const std::string& body);
void HandleItemsRemoved(const std::string& body);
void HandlePickUpDone(const std::string& body);
void HandlePickUpFailed(const std::string& body);
void HandleItemGone(const std::string& body);
