#pragma once
// Our own artwork for the sect windows (status and duties, rules and punishments with the rule editor,
// feature points, notes and the body editor), added to pic\menu8.mrg.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> SectWindowPictures();

}  // namespace fixtures
