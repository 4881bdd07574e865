#pragma once
// Our own artwork for the pet shark window, its point window, the shark race room and table and the
// guardian god windows: backgrounds, buttons, the scroll parts, the shark pictures, the feeding strip
// and the experience bar.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> SharkWindowPictures();

}  // namespace fixtures
