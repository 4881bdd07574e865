#pragma once
// Dodging arrows' pictures: "Dodge" of "pic\DaskGB.mrg" (a 640 x 480 JPEG courtyard) and "Dodge01" (the
// archers: six 108 x 108 walking frames, three 144-wide shooting frames below them, the arrow at
// (295, 140)-(383, 185)) and "Dodge02" (the player: six walking frames, three 144 x 144 hit frames at
// y 216) of "pic\DaskGame.mrg".
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> DodgeSpriteEntries();
std::vector<MrgEntry> DodgeBackgroundEntries();

}  // namespace fixtures
