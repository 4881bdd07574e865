#pragma once
// What the scene controller's input helpers reach of the running mini-game: the game objects live in
// the mini-game subsystem, which app/ wires in here. An empty slot is a game object that does not exist.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

struct MiniGameInputHooks {
    // The item-started game flag of the command panel and the housing controller's home-game flag.
    Hook<bool()> itemGameFlag{"MiniGameInputHooks.itemGameFlag"};
    Hook<void()> clearItemGameFlag{"MiniGameInputHooks.clearItemGameFlag"}, clearHomeGameFlag{"MiniGameInputHooks.clearHomeGameFlag"};
    // --- the mini-game host's additions ---
    // The home game board's flag: a game chosen there ends as a practice game.
    Hook<bool()> homeGameFlag{"MiniGameInputHooks.homeGameFlag"};
};
MiniGameInputHooks& TheMiniGameInputHooks();

// Shift state bits of a key event.
constexpr uint8_t KeyShiftBit = 1, KeyAltBit = 2, KeyCtrlBit = 4;
// Ctrl+Alt+Shift+Insert gives the carve-bee game one more life, up to 15.
void CarveBeeKey(uint8_t& lives, uint16_t key, uint8_t shift);
// The decimal number in text[from, to), blanks around it allowed; false when there is none or it does not
// fit 32 bits.
bool ParseNumberAt(const std::string& text, size_t from, size_t to, int32_t& out);
