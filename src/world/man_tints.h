#pragma once
// The colour tint a character is drawn with: one per status it has, cycling every 2000 ms when it has
// several, with the overrides that replace it.
#include <array>
#include <cstdint>

#include "world/flash_drawers.h"
#include "world/man_effects.h"

// The tint state every map character carries.
struct ManTintState {
    uint8_t extraFlags = 0;  // extra tint flags 1..7 as bits 0..6
    int32_t override21 = 0, override22 = 0;
    int32_t shown = 0;       // 0: none shown yet
    uint32_t shownTick = 0;
};

// What the drawing keeps on a map character between frames.
struct ManDrawState {
    ManTintState tint;
    bool emoteShown = false;
    ManEffectClock effects;  // the marks' and hit effects' shared frame clock
    std::array<TSingleFlashPicDraw, 3> flash;  // flash pictures worn, drawn in this order
};

// The candidate tints of status flags 1 and 2 and the extra flags, in their fixed order; extra flag 1
// counts only for the body drawing. Returns how many were written.
int32_t TintCandidates(uint8_t flags1, uint8_t flags2, uint8_t extraFlags, bool body, std::array<int32_t, 16>& out);
// The tint for this frame at `now`; the shown tint moves on to the next candidate every 2000 ms.
int32_t ChooseTint(ManTintState& state, uint8_t flags1, uint8_t flags2, bool body, uint32_t now);
// The body drawing's tint: the choice, then the overrides, then the night costume (worn item 27068
// forces tint 10 while the game hour is below 3).
int32_t BodyTint(ManTintState& state, uint8_t flags1, uint8_t flags2, int32_t wornItem2, int32_t shichen, uint32_t now);
