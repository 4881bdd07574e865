#pragma once
// The catch-fish game's pictures of our own: "FishBG" (an 800 x 600 JPEG of "pic\CatchBG.mrg") and the
// sheets of "pic\CatchPic.mrg" at the frame sizes the game cuts: the waterfall, the two pointers, the
// hand, the strike, the two splashes, the snow, the gauge and its cells, the count icons and the far,
// near and second-kind fish.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> CatchFishSpriteEntries();
std::vector<MrgEntry> CatchFishBackgroundEntries();

}  // namespace fixtures
