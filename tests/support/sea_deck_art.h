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

// The sea's weather service: an NPC-service effect with this number starts rain around the boarded ship.
inline constexpr int32_t SeaRainService = 65;
// A sea map's event script with one trigger area (cells of 48 px, size in pixels) whose event runs that
// service: the archive entries of the object list and of the event tables, under the map's key.
MrgEntry SeaSquallObjects(int32_t map, int32_t cellX, int32_t cellY, int32_t width, int32_t height);
MrgEntry SeaSquallEvents(int32_t map);

}  // namespace fixtures
