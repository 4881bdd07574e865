#pragma once
// The fly game's pictures of our own: "FlyBG" (an 800 x 600 JPEG of "pic\DaskGB3.mrg") and from
// "pic\DaskGame4.mrg" the figure standing and stabbing left, up and right ("FlyMan", "FlyManL",
// "FlyManU", "FlyManR"), the two splash frames "FlyHit", the counter icon "FlyShow" and the fly
// sheet "FlyLR" (two left-facing and two right-facing 45 x 45 wing frames).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FlapFlySpriteEntries();
std::vector<MrgEntry> FlapFlyBackgroundEntries();

}  // namespace fixtures
