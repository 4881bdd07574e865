#pragma once
// Our own artwork for the map's shows: the five ground-firework spark strips (16 frames each, the last
// one burnt out) and the wedding show's two heart strips (five 36 x 36 frames).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> ShowPictures();

}  // namespace fixtures
