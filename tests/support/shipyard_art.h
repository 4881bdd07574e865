#pragma once
// The building scene's archive pic\DaskBoat.mrg in our own artwork: the harbour basin and hull, the name
// plate, the place frame, part pictures (three construction stages for ids below 100), the four worker
// strips and the item previews. Tests look at the solid middle of a picture, whose colour these give.
#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

// The solid colour inside the part picture of an id at a construction stage 1..3 (ids of 100 and more
// have one picture: stage 3).
uint16_t ShipyardPartColour(int32_t id, int32_t stage);
// The body colour of a worker strip "P001".."P004" (n = 1..4).
uint16_t ShipyardWorkerColour(int32_t n);
constexpr uint16_t ShipyardFrameColour = 0x8C51;

// The part ids the archive draws.
const std::vector<int32_t>& ShipyardPartIds();
std::vector<MrgEntry> ShipyardArchiveEntries();
std::string ShipyardArchive();

}  // namespace fixtures
