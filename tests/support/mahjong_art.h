#pragma once
// The mahjong table's pictures in our own artwork, as entries of "pic\DaskGame4.mrg": the tile sheets
// (21 x 32 frames for the bottom and top, 28 x 24 for the sides), the backs and highlights 1mj..9mj,
// the table, dice, buttons (two 50 x 30 frames, enabled over disabled), marks, faces and the result
// board's frame.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> MahjongTableEntries();
// "arrow1" of "FightPic\FightPic.mrg": the turn arrow over the drawn tile, six 28 x 27 frames side by
// side of a gold arrow pointing down that bobs from frame to frame.
std::vector<MrgEntry> MahjongTurnArrowEntries();

}  // namespace fixtures
