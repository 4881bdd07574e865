#pragma once
// Artwork of our own for the map shows, shared by tests, the data kit and the benchmarks: the weather
// pictures (snow flakes, rain streaks, leaves, flowers, maple leaves, coloured pieces), the sky-lantern
// and lantern-shadow figures, and the cut-scene frames with their window background.
#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

// Every picture of the weather kinds that live in the archive (1..10), by the names the client asks for:
// pic\ItemNpc1.mrg holds kinds 1 and 2, pic\ItemNpc3.mrg kinds 3..6, pic\ItemNpc6.mrg kind 10.
std::vector<MrgEntry> WeatherEntries(const std::vector<int>& kinds);
// The figures 42004..42006 (lanterns) and 66002..66004 (their ground marks), walking and standing.
std::vector<MrgEntry> SkyLanternFigureEntries();
// One cut-scene frame: a 240 × 180 JPEG, its picture telling the kind and the frame apart.
std::string CutSceneFrame(int kind, int frame, bool optionVariant);
// The frames of both cut-scenes with their option variants (all of pic\smlanti.mrg); `skip` leaves
// those names out.
std::vector<MrgEntry> CutSceneEntries(const std::vector<std::string>& skip = {});
// The cut-scene window's background "antibg" (254 × 194).
MrgEntry CutSceneBackground();

}  // namespace fixtures
