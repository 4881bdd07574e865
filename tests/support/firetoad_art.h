#pragma once
// The fire-toad game's pictures of our own: "BG01".."BG03" of "pic\ToadBG.mrg" (the burning field, its
// fire cells where the game's map has them, flickering between the three) and the sprites of
// "pic\ToadPic.mrg" (the toad's four frames, the walking, crouching and fallen figure, the bat).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FireToadBackgroundEntries();
std::vector<MrgEntry> FireToadSpriteEntries();

}  // namespace fixtures
