#pragma once
// The bird game's pictures: "GrabBird" of "pic\DaskGB.mrg" (a 640 x 480 JPEG courtyard) and "Bird01"
// (60 x 58 birds, eight wing frames; rows straight, left, right) and "Bird02" (110 x 116 cages, one row
// per cage, plain and lit) of "pic\DaskGame.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> BirdSpriteEntries();
std::vector<MrgEntry> BirdBackgroundEntries();

}  // namespace fixtures
