#pragma once
// What the hall's small games (odd-or-even dice, the clay dolls, the inner-force contest, the assassins)
// share: the leave report they send before they end, their 800 x 600 screen pictures and their text
// shapes. They draw in screen coordinates into the screen picture, not into the training frame's area.
#include <cstdint>
#include <string_view>

#include "media/zor_graph.h"

class Tzor_MrgFile;

namespace mirv {

// The board-game table is left: [152][190] with the table number and 3, then [152][22] with 5 and 0.
void SendTableLeave();

// A JPEG entry decoded into a picture of the given size; false (the picture left as it was) when the
// archive or entry is missing or no JPEG.
bool LoadJpeg(Tzor_MrgFile& archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width, int32_t height);
bool LoadJpeg(std::string_view archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width, int32_t height);

// A keyed draw of a sprite's cell; the cell is cut to the sprite, nothing is drawn of a sprite not loaded.
void DrawCell(int32_t x, int32_t y, const Tzor_MemSur& sprite, PicRect cell, bool keyed = true);
void DrawWhole(int32_t x, int32_t y, const Tzor_MemSur& sprite, bool keyed = true);

// Texts with background colour 0, style 1 and a line step of 30: the 16-pixel font with its wrap width
// and text colour, and the 24-pixel font wrapped at 300.
void Text16(int32_t x, int32_t y, std::string_view text, int32_t wrap = 300, uint16_t colour = 0xFFE0);
void Text24(int32_t x, int32_t y, std::string_view text, uint16_t colour = 0xFFE0);

// Whether the point lies in the rectangle (left and top inside, right and bottom outside).
constexpr bool Holds(const PicRect& r, int32_t x, int32_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace mirv
