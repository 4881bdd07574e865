#pragma once
// The find-the-cake game's pictures of our own: the "cakebg" JPEG of "pic\DaskGB3.mrg" and the cakes,
// the opened cake, the miss mark, the start sign and the token of "pic\DaskGame4.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> WantCakeSpriteEntries();
std::vector<MrgEntry> WantCakeBackgroundEntries();

}  // namespace fixtures
