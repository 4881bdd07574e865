#pragma once
// The ship decks of our own: scene 9902 (the large ships) and 9903 (the small ones) as layout records and
// painted backgrounds, for the data kit and the tests that walk a deck.
#include <cstdint>
#include <string>
#include <vector>

#include "support/event_writer.h"
#include "support/mrg_writer.h"
#include "support/wsg_writer.h"

namespace fixtures {

// The deck scenes stand in this layout archive and their backgrounds in this picture archive.
inline constexpr const char* SeaDeckLayoutArchive = "WSG11.dat";
inline constexpr const char* SeaDeckBackgroundArchive = "SceneBG9.mrg";

// The layout of deck 9902 or 9903: the hull's planks are free, the sea around the hull and the masts'
// feet are blocked.
WsgSceneSpec SeaDeckScene(int32_t deck);
// Its background as a JPEG entry: planks inside the rail, the masts' feet, sea around the hull.
std::string SeaDeckBackground(int32_t deck);
// The archive entries: layouts ("9902", "9903") and backgrounds (the same names).
std::vector<MrgEntry> SeaDeckLayouts();
std::vector<MrgEntry> SeaDeckBackgrounds();

}  // namespace fixtures
