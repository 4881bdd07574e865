#pragma once
// The paper game's pictures: "CutPaper" of "pic\DaskGB.mrg" (a 640 x 480 JPEG workshop) and, of
// "pic\DaskGame.mrg", the frame strips "UDframe" (618 x 22) and "LRframe" (22 x 480), "Cut03" (the holder
// and the paper column), "Cut06" (the blade marker), "WaitCut" (4 frames of 390 x 260), "BigCut" (3 of
// 360 x 300), "Cut05" (4 of 192 x 212), "Cut01"/"Cut02" (the lost picture) and "Cut04" (the won one).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> PaperSpriteEntries();
std::vector<MrgEntry> PaperBackgroundEntries();

}  // namespace fixtures
