#pragma once
// The drinking contest's pictures, drawn here: "DrinkBG" of "pic\DaskGB.mrg" (a 640 x 480 JPEG tavern)
// and "Drink01" (the opponent: three drinking frames, idle, the wine column and the table), "Drink02"
// (the player: three drinking frames, the sip, idle, the full and the empty cup and two spill frames) and
// "WineQty" (the gauge frame and its fill) of "pic\DaskGame.mrg", at the sheet sizes the game cuts them.
#include <cstdint>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> DrinkSpriteEntries();
std::vector<MrgEntry> DrinkBackgroundEntries();
// The wine colour of the cups and the gauges (RGB565), for tests that look for it on the screen.
constexpr uint16_t DrinkWineColour = 0xB8A4;

}  // namespace fixtures
