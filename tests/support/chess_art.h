#pragma once
// The Chinese chess table's pictures of our own: the board "ChessBg", the 14 piece types "chess001" ..
// "chess014" (43 x 47, side 1 red, side 2 dark, the kind shown by its marks), the marker "chess015", the
// simplified-display label "chess1" and the draw and resign button strips "chess2"/"chess3" (and "s"
// forms) of "pic\DaskGame4.mrg"; the panel "F_status" and the faces of "pic\BolkGame.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> ChessTableEntries();
std::vector<MrgEntry> ChessPanelEntries();

}  // namespace fixtures
