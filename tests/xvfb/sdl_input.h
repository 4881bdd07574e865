#pragma once
// Input as the window system would deliver it: events put on SDL's queue, which the platform layer then
// reads and converts like a real keyboard's and mouse's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

inline void PushSdlEvent(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// A key pressed and released, with the modifiers the keyboard state holds.
inline void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = SDL_GetModState();
    PushSdlEvent(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    PushSdlEvent(e);
}

inline void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    PushSdlEvent(e);
}

inline void PushMove(int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    PushSdlEvent(e);
}

inline void PushButton(bool down, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    PushSdlEvent(e);
}

// Held modifier keys (KMOD_CTRL, KMOD_SHIFT) as the keyboard state reports them to later events.
inline void HoldKeys(SDL_Keymod mods) { SDL_SetModState(mods); }
