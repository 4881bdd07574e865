#pragma once
// The eagle climb's pictures of our own: the three skies "m1".."m3" (640 x 480 JPEGs of
// "pic\DaskGB2.mrg"), the "Eagle" sheet (160 x 160 frames, 8 wing beats, flying right then left) and the
// "EagleMan" sheet (62 x 62 poses and the life icon) of "pic\DaskGame2.mrg", and the frame strips
// "UDframe" (618 x 22) and "LRframe" (22 x 480) of "pic\DaskGame.mrg" that several training games draw.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> EagleSkyEntries();
std::vector<MrgEntry> EagleSpriteEntries();
std::vector<MrgEntry> TrainingFrameStripEntries();
// Adds the frame strips to an archive's list unless an entry of that name is there already.
void AddTrainingFrameStrips(std::vector<MrgEntry>& list);

}  // namespace fixtures
