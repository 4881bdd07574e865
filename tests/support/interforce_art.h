#pragma once
// The inner-force contest's pictures of our own: the men standing and falling, the ring strip, the master
// and the round in "pic\DaskGame4.mrg"; the "IFBG" background in "pic\DaskGB3.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> InterForceSpriteEntries();
std::vector<MrgEntry> InterForceBackgroundEntries();

}  // namespace fixtures
