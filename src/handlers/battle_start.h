#pragma once
// The battle start (209): what the player was doing on the map stops, the battle screen keeps the
// battle's identity, the scene controller prepares the battle from the same 24-byte body and the scene
// becomes the battle.
#include <cstdint>
#include <functional>
#include <string>

// What the battle start reaches above its layer or in subsystems still to come; app/ wires them, an
// empty slot does nothing.
struct BattleStartHooks {
    // The player's battle preparation block and its battle values are cleared.
    std::function<void()> clearBattleValues;
    // The pointer waits with an item command (mode 47): the command panel's item loses its bag mark.
    std::function<void()> releasePendingItem;
    // The player's battle-position flag: locked, and set.
    std::function<bool()> battlePositionLocked;
    std::function<void(bool on)> setBattlePosition;
    // Kind 14: the control panel's tables of the battle value are cleared.
    std::function<void(int32_t battleValue)> resetKind14Tables;
    // The scene controller's weather-off switch, and starting the battle weather (kind, strength).
    std::function<bool()> weatherOff;
    std::function<void(int32_t kind, int32_t strength)> startWeather;
    std::function<void(int32_t mode)> setPointerMode;
    std::function<bool()> pointerResetPending;
    std::function<void()> resetOwnCharacterState;
    // Kind 8: the vehicle ride ends and the boat controller stops steering.
    std::function<void()> leaveVehicle;
    // Any kind but 9: the self-created-art window closes, and in the light editor the light choice too.
    std::function<void(bool lightEditor)> closeArtWindows;
    // Kind 14 with 645600: the moving picture is made when there is none.
    std::function<void()> makeMovingPicture;
};
BattleStartHooks& TheBattleStartHooks();

// A body shorter than 24 bytes raises RangeError before the battle screen starts.
void HandleBattleStart(const std::string& body);
