#pragma once
// Our own artwork for the carriage station windows (ticket, destination, timetable) and the horse
// stable and menu, under the entry names those windows look up.
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> CartWindowPictures();
// Writes them as pic\menu9.mrg under the data folder (tests; the data kit adds them to its own archive).
void WriteCartWindowArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
