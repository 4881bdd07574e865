#pragma once
// The poison game's pictures of our own: "PoisonBG" of "pic\DaskGB.mrg" (a 640 x 480 JPEG) and of
// "pic\DaskGame.mrg" the creature sheet "Poison01" (92 x 60 cells, four frames, two rows per kind), the
// foreground pieces "Poison02", the pot and sign "Poison03", the hand "Poison04" and the play area's
// border strips "LRframe" and "UDframe".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> PoisonSpriteEntries();
std::vector<MrgEntry> PoisonBackgroundEntries();

}  // namespace fixtures
