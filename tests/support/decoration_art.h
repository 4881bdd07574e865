#pragma once
// Our own artwork for the map decorations: the battle fog (pic\ItemNpc3.mrg), the arrows and traps
// (pic\ItemNpc5.mrg), the wish lanterns and the wish windows' pictures (UI archive pictures).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FogPictures();          // "BFog1", "BFog2", "SFog1", "SFog2"
std::vector<MrgEntry> ArrowAndTrapPictures();  // "FlyEr" .. "FlyEr4", "jiguan1" .. "jiguan55"
std::vector<MrgEntry> WishLanternPictures();   // "glt001", "glt002", "wish1", "wish2", "wish3"

}  // namespace fixtures
