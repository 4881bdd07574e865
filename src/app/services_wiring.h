#pragma once
// Wires the NPC services, the battle preparation and the pet mirrors to the subsystems that answer
// them, and routes the battle start (209) to the battle preparation.
#include <string>

void WireServices();
// The battle-start message: the set-up is written from it and the scene turns to the battle.
void HandleBattleStart(const std::string& body);
