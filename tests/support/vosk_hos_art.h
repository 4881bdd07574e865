#pragma once
// The hospital game's pictures of our own: "HosBack" (a 640 x 480 JPEG of "pic\DaskGB3.mrg") and the
// sheets of "pic\DaskGame3.mrg": the patients "PMLeft", "PMMid", "PMMRight" (6 frames of 90 rows),
// "Angel" (7 frames), "PosCan" (4 frames of 70 rows), "Sword" (2 frames of 50 rows), "Ghost" (6 frames),
// the dead "SKL", "SKM", "SKR" and the 50 x 5 "LifeBar".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> HosSpriteEntries();
std::vector<MrgEntry> HosBackgroundEntries();
constexpr int HosPatientWidth = 80;

}  // namespace fixtures
