#pragma once
// The training games' number board pictures of "pic\DaskGame.mrg": "Number" (digits 0..9, 24 x 48 each),
// "Number01" (digits 1..9, 48 x 48 each) and "NumBoard" (60 x 60), as paletted run-length entries.
// Digit d is drawn in palette colour d + 1, so a test can tell which glyph landed where.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> DaskNumberEntries();
// The RGB565 colour of digit d's strokes, and of the board.
uint16_t DaskDigitColour(int32_t digit);
constexpr uint16_t DaskBoardColour = 0x4208;

}  // namespace fixtures
