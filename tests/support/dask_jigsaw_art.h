#pragma once
// The jigsaw's pictures of our own: the fifteen 320 x 480 JPEG pictures "1Y1".."3Y5" of
// "pic\DaskGB3.mrg" and their 100 x 150 thumbnails "1S1".."3S5" of "pic\DaskGame4.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> JigsawPictureEntries();
std::vector<MrgEntry> JigsawThumbEntries();

}  // namespace fixtures
