#pragma once
// Where the main window's mouse presses, releases, movements and double clicks go: a running mini-game
// or dice game, the pop-ups, the modal window, the pointer's pick and action modes, the focus, and, when
// no window takes a press, the objects of the world and last the walk of the own character.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

class Tzor_Cursor;
namespace platform {
class Display;
}
class Tzor_MenuHandler;

void RouteMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
void RouteMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
void RouteMouseMove(uint8_t shift, int32_t x, int32_t y);
void RouteDoubleClick();
// True when the click went to the pointer's action (the locked pointer's Cancel, the control panel, the
// message window, the furnace); also called by the handler of the hand-over message.
bool CancelPointerAction(uint8_t button, uint8_t shift, int32_t x, int32_t y);
// The walk click: the own character moves towards the map point under the press.
void WalkClick(uint8_t shift, int32_t x, int32_t y);

// The walk waits this long after a scene change or the end of a battle.
constexpr uint32_t WalkAfterSceneChangeMs = 250;

// The pointer's hooks into the game (notices, requests, the scene and the objects under the pointer).
void WirePointerHooks(Tzor_Cursor& cursor);
// The pointer's pictures: cursor files from the data root into numbered slots, shown by the display.
void WirePointerPictures(Tzor_Cursor& cursor, platform::Display& display);
// Sets the manager's mouse routes and the pointer's hooks.
void WireMouseRouting(Tzor_MenuHandler& windows);

// The clipboard's text (GBK bytes) pasted by a right press on the chat line; unset pastes nothing.
Hook<std::string()>& ClipboardHook();
