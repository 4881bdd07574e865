#pragma once
// Where the main window's keys and typed characters go: the order of tests the window manager's input
// entry points run once the game is wired (global hot keys, game-master keys, the modal window, the
// focus, a mini-game, the battle screen, the ship panel, the scene editors and the chat line).
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

class Tzor_GrBasic;
class Tzor_MenuHandler;

void RouteKeyDown(uint16_t& key, uint8_t shift);
void RouteKeyUp(uint16_t& key, uint8_t shift);
void RouteChar(uint8_t character);

// Text-entry controls (the one-line editor and the memos) register here how to know them and how to
// type a byte into them; the routing gives keys and characters to whatever answers true.
struct TextEntryKind {
    std::function<bool(const Tzor_GrBasic*)> is;
    std::function<void(Tzor_GrBasic*, uint8_t character)> insert;
};
void RegisterTextEntryKind(TextEntryKind kind);
bool IsTextEntry(const Tzor_GrBasic* control);
// Types the byte into the control when it is a text entry; false otherwise.
bool TypeInto(Tzor_GrBasic* control, uint8_t character);

// The game-master special function of the manager's game-master fields (Alt+Z): the message it puts on
// the send queue ("" for none) and the name the notice shows ("" when the index does nothing).
struct GmSpecial {
    std::string message;
    std::string name;
};
GmSpecial BuildGmSpecial(const Tzor_MenuHandler& windows, int32_t ownId);

// The screenshot's file name (Alt+P): the first free "bmp<n>.bmp" in the data root, or for a battle
// record the folder named month-day-server-battle and "<folder>_<n>.bmp" in it; empty when every number
// from 10001 to 99999 is taken. Path separators and ".." are dropped from the server's name.
std::string ScreenshotFolderName(int32_t month, int32_t day, const std::string& server, int32_t battle);

// Sets the manager's key and character routes.
void WireKeyRouting(Tzor_MenuHandler& windows);
