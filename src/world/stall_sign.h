#pragma once
// The sign over a character's stall: a board picture on the side of the stall towards the middle of the
// screen and one of up to five texts on it, turning to the next non-empty text every 3 s. Drawn on the
// back surface in the overlay pass, after the character's timed effects.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "world/dask_itemnpcmanager.h"

namespace platform {
class Surface;
}

// Where the board and its text go for a stall at screen point (sx, sy), or nothing when the stall lies
// too far off the screen. `right` picks the board "vendor03" (a stall right of the middle), else
// "vendor04".
struct StallSignPlace {
    bool right = false;
    int32_t pictureX = 0, textX = 0, y = 0;
    bool operator==(const StallSignPlace&) const = default;
};
std::optional<StallSignPlace> PlaceStallSign(int32_t sx, int32_t sy, uint8_t sceneKind);

// The text after `index`: the next one round 0..4, else the first non-empty one from there to 4, else
// from 0 up to it.
uint8_t NextStallSignLine(const std::array<std::string, 5>& lines, uint8_t index);
// Turns the sign when more than 3000 ms have passed since it last turned.
void TurnStallSign(TDask_ItemNpcManager::StallSign& sign, uint32_t now);

// Draws the sign of an open stall with texts; nothing for a closed one or one without texts.
void DrawStallSign(TDask_ItemNpcManager::StallSign& sign, int32_t viewX, int32_t viewY, uint8_t sceneKind,
                   uint32_t now, platform::Surface& back);
