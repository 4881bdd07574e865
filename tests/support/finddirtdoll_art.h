#pragma once
// The clay dolls' pictures of our own: the three doll looks in "pic\DaskGame4.mrg" and the eighteen
// 640 x 480 "DDBG" backgrounds in "pic\DaskGB3.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FindDirtDollSpriteEntries();
std::vector<MrgEntry> FindDirtDollBackgroundEntries();

}  // namespace fixtures
