#pragma once
// Our own artwork for the pet pack and pet errand windows and the friend pop-up: backgrounds, the OK,
// cancel and send buttons, the money icon, the pack scroll parts and the errand icon strip.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> PetPackWindowPictures();

}  // namespace fixtures
