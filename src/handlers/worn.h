#pragma once
// What a character wears and does: worn items (23, 24), escort cargo (134), the timed marker (135), the
// action state (130), label bytes (167), the walk after a group leader (28) and an item arriving in the
// player's bag (11). The player's automatic gathering asks for tools and materials as they run out.
#include <cstdint>
#include <string>

void HandleWornItems(const std::string& body);
void HandleWornItemsRemoved(const std::string& body);
void HandleCargo(const std::string& body);
void HandleMarker(const std::string& body);
void HandleActionState(const std::string& body);
void HandleLabel(const std::string& body);
void HandleItemReceived(const std::string& body);
// The work weapons whose putting on is checked against the running work.
bool IsWorkWeaponItem(uint16_t item);
// trigger 0: no trigger item.
void CheckWorkSupplies(uint8_t state, uint16_t trigger, bool fromItem);
