#pragma once
// Our own artwork for the pet trade and its item pick, the pet shop, the boarded pet list and the
// little-devil window: backgrounds, buttons, scroll parts, the hunger bar and the devil's frames.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> PetTradeWindowPictures();

}  // namespace fixtures
