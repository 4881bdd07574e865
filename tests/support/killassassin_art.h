#pragma once
// The assassins' pictures of our own: the swordsman's sheets, the three kinds' approach pictures, the
// hidden weapon and the blood in "pic\DaskGame4.mrg"; the road backgrounds in "pic\DaskGB3.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> KillAssassinSpriteEntries();
std::vector<MrgEntry> KillAssassinBackgroundEntries();

}  // namespace fixtures
