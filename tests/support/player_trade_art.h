#pragma once
// Our own artwork for the secure trade window: its background, the number boxes, the points and coins
// buttons and the bag grid's parts that no other window of its archive brings.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> PlayerTradeWindowPictures();

}  // namespace fixtures
