#pragma once
// Incoming messages that keep the scene's characters in step with the server and bring the player
// into the world: character records and view entries, moves and places, scene entry, entering the
// game, deaths, the player's state, the game clock and the scene-ready message. Each takes the body
// (the bytes after the type byte); a body that does not hold what it announces raises RangeError,
// which ends that message only in the dispatcher's guard.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

class Tzor_Role;

// What these handlers need of the layers above them (the stage controller, the saved
// activity); app/ fills them once at start-up. An empty hook does nothing. Everything below the
// handlers (the request builders, the scene's features) they call themselves.
struct SceneHandlerHooks {
    // Leaves the current stage so that the game stage is entered (message 30).
    Hook<void()> leaveStage{"SceneHandlerHooks.leaveStage"};
    // The stage controller's world-age counter (message 51).
    Hook<void(int32_t)> setWorldAge{"SceneHandlerHooks.setWorldAge"};
    // The stage controller's hand-over wait: cleared when the scene-ready message arrives on the
    // second link.
    Hook<void()> clearHandOverWait{"SceneHandlerHooks.clearHandOverWait"};
    // The saved automatic activity is taken up again after the scene is ready.
    Hook<void()> resumeActivity{"SceneHandlerHooks.resumeActivity"};
    // The entry message was read into the own role: the stage controller takes its share of the tail
    // (level value, combat-experience overflow, online-time counter).
    Hook<void(const Tzor_Role&)> enteredGame{"SceneHandlerHooks.enteredGame"};

    // The probe values the server may put in a move or a place and the reply it expects; agreed with
    // the server, app/ takes them from the shared settings.
    uint16_t probeX = 0xFFFF, probeY = 0xFFFE;
    uint8_t probeDirection = 0xFF;
    std::string probeReply = std::string("\x0b\x5a", 2);
};

SceneHandlerHooks& SceneHooks();

// Type 2 and type 48: entries of i32 id, u16 map and the 90-byte view entry, to the end of the body.
void HandleCharacterRecords(const std::string& body);
void HandleCharactersInView(const std::string& body);
// Type 6: 12-byte move entries (i32 id, x, y, destination x, destination y).
void HandleMoves(const std::string& body);
// Type 7: i32 id, x, y, direction.
void HandlePlaceCharacter(const std::string& body);
// Type 8: the own character moves into a scene (u16 scene, x, y, direction).
void HandleSceneEntry(const std::string& body);
// Type 30: the game clock and the player's state block; enters the game stage.
void HandleEnterWorld(const std::string& body);
// Type 113: i32 id, u16 map, x, y, direction; the own character changes scene.
void HandlePlaceCharacterOnMap(const std::string& body);
// Type 97: entries of i32 id, u16 map and the 48-byte compact entry.
void HandleCharactersInViewCompact(const std::string& body);
// Type 98: i32 id leaves the view.
void HandleCharacterGone(const std::string& body);
// Type 29: a character died (corpse fields and a state block).
void HandleCharacterDied(const std::string& body);
// Type 159: the player's state block.
void HandlePlayerState(const std::string& body);
// Type 51: the game clock and the world age.
void HandleClock(const std::string& body);
// Type 96: players coming on line (i32 id and a directory entry, to the end).
void HandlePlayersOnline(const std::string& body);
// Type 150: i32 player id, u16 sect id.
void HandlePlayerSect(const std::string& body);
// Type 138 sub-code 3: 8-byte entries of player id and battle value.
void HandleItemWear(const std::string& body);
// Type 49: the scene is ready (the body is not read).
void HandleSceneReady(const std::string& body);
