#pragma once
// The battle start (209): what the player was doing on the map stops, the battle screen keeps the
// battle's identity, the scene controller prepares the battle from the same 24-byte body and the scene
// becomes the battle.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

// What the battle start reaches above its layer or in subsystems still to come; app/ wires them, an
// empty slot does nothing.
struct BattleStartHooks {
    // The player's battle preparation block and its battle values are cleared.
    Hook<void()> clearBattleValues{"BattleStartHooks.clearBattleValues"};
    // The pointer waits with an item command (mode 47): the command panel's item loses its bag mark.
    Hook<void()> releasePendingItem{"BattleStartHooks.releasePendingItem"};
    // The player's battle-position flag: locked, and set.
    Hook<bool()> battlePositionLocked{"BattleStartHooks.battlePositionLocked"};
    Hook<void(bool on)> setBattlePosition{"BattleStartHooks.setBattlePosition"};
    // Kind 14: the control panel's tables of the battle value are cleared.
    Hook<void(int32_t battleValue)> resetKind14Tables{"BattleStartHooks.resetKind14Tables"};
    // The scene controller's weather-off switch, and starting the battle weather (kind, strength).
    Hook<bool()> weatherOff{"BattleStartHooks.weatherOff"};
    Hook<void(int32_t kind, int32_t strength)> startWeather{"BattleStartHooks.startWeather"};
    Hook<void(int32_t mode)> setPointerMode{"BattleStartHooks.setPointerMode"};
    Hook<bool()> pointerResetPending{"BattleStartHooks.pointerResetPending"};
    Hook<void()> resetOwnCharacterState{"BattleStartHooks.resetOwnCharacterState"};
    // Kind 8: the vehicle ride ends and the boat controller stops steering.
    Hook<void()> leaveVehicle{"BattleStartHooks.leaveVehicle"};
    // Any kind but 9: the self-created-art window closes, and in the light editor the light choice too.
    Hook<void(bool lightEditor)> closeArtWindows{"BattleStartHooks.closeArtWindows"};
    // Kind 14 with 645600: the moving picture is made when there is none.
    Hook<void()> makeMovingPicture{"BattleStartHooks.makeMovingPicture"};
};
BattleStartHooks& TheBattleStartHooks();

// A body shorter than 24 bytes raises RangeError before the battle screen starts.
void HandleBattleStart(const std::string& body);
