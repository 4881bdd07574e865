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
    // The stage's own clean-ups, which reach the windows of every feature: first the work under way ends
    // and the windows a battle blocks close; once the screen is set, the player-kill windows hide and an
    // open auction sales window closes (its items are kept).
    Hook<void()> stopWork{"BattleStartHooks.stopWork"};
    Hook<void()> hideWindows{"BattleStartHooks.hideWindows"};
};
BattleStartHooks& TheBattleStartHooks();

// A body shorter than 24 bytes raises RangeError before the battle screen starts.
void HandleBattleStart(const std::string& body);
