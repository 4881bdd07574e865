#pragma once
// Where the command strip's buttons and the skill menus lie on the screen: the one table the drawing
// and the pointer's hit tests both read, so that a click lands on what is drawn.
#include <cstdint>

namespace commandgeometry {

// A command button is a 48 x 48 picture at its (x, y); its hit area is the circle inscribed in it, and a
// dragged button is held by its centre.
inline constexpr int32_t ButtonRadius = 24;
// Button 26 is the long bar under the strip.
inline constexpr int32_t BarButton = 26, BarWidth = 302, BarHeight = 26;

// A skill menu opens at its button, as a TalkWin2 frame; near the right or bottom edge of the 800 x 480
// battle view it moves left or up so that it stays whole.
inline constexpr int32_t MenuWidth = 178, MenuHeight = 227;
inline constexpr int32_t ViewRight = 800, MenuRoomX = 170, MenuShiftLeft = -150;
inline constexpr int32_t ViewBottom = 480, MenuRoomY = 220, MenuShiftUp = -200;
// Item i (1..16) is the row from top + ItemTop + ItemStep (i - 1), ItemStep high; the pointer hits it
// between left + ItemLeft and left + ItemRight; its text is centred on left + ItemCentre.
inline constexpr int32_t ItemTop = 15, ItemStep = 20, ItemLeft = 15, ItemRight = 150, ItemCentre = 85;

// The menu's shift from its button at (x, y).
inline int32_t MenuShiftX(int64_t x) { return ViewRight - x < MenuRoomX ? MenuShiftLeft : 0; }
inline int32_t MenuShiftY(int64_t y) { return ViewBottom - y < MenuRoomY ? MenuShiftUp : 0; }

}  // namespace commandgeometry
