#pragma once
// The battle start (209): what the player was doing on the map stops, the battle screen keeps the
// battle's identity, the scene controller prepares the battle from the same 24-byte body and the scene
// becomes the battle.
#include <cstdint>
#include <string>
#include "base/hook.h"

// What the battle start reaches in the stage controller above the handlers; app/ wires it, an empty slot
// does nothing.
struct BattleStartHooks {
    // Kind 8: the vehicle ride ends and the boat controller stops steering.
    Hook<void()> leaveVehicle{"BattleStartHooks.leaveVehicle"};
};
BattleStartHooks& TheBattleStartHooks();

// A body shorter than 24 bytes raises RangeError before the battle screen starts.
void HandleBattleStart(const std::string& body);
