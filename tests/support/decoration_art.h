#pragma once
// Our own artwork for the map decorations: the battle fog (pic\ItemNpc3.mrg), the arrows and traps
// (pic\ItemNpc5.mrg), the wish lanterns and the wish windows' pictures (UI archive pictures).
#include <vector>

#include "support/mrg_writer.h"
#include "support/wsg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FogPictures();          // "BFog1", "BFog2", "SFog1", "SFog2"
std::vector<MrgEntry> ArrowAndTrapPictures();  // "FlyEr" .. "FlyEr4", "jiguan1" .. "jiguan55"
std::vector<MrgEntry> WishLanternPictures();   // "glt001", "glt002", "wish1", "wish2", "wish3"

// The lantern hall, interior map 2808, in cells of 20 pixels: wide and deep enough for all 36 lanterns
// (the farthest stands at (2799, 945) and is 204 pixels tall), walled round, its painted floor named
// `background`.
WsgSceneSpec WishLanternHallSpec(const std::string& background);
inline constexpr uint16_t WishHallColumns = 146, WishHallRows = 68;

}  // namespace fixtures
