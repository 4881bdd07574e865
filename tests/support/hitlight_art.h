#pragma once
// The acupoint game's pictures: "HitBG" of "pic\DaskGB.mrg" (a 640 x 480 JPEG figure on a mat, black
// around it so the keyed draw leaves the area's edge alone) and "Hit01" (22 x 22 points: lighting,
// struck and miss rows of six frames) and "Hit02" (18 x 18 order numbers 1..20, plain and highlighted)
// of "pic\DaskGame.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> HitLightSpriteEntries();
std::vector<MrgEntry> HitLightBackgroundEntries();

}  // namespace fixtures
