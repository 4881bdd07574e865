#pragma once
// Our own artwork for the list window's and the talk window's backgrounds that the standard UI archive
// lacks, and the NPC portraits "s1".."s4", written as pic\menu6.mrg under the data folder. (The windows
// drawn over it for real are tests/hud/list_stage.h.)
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> ListWindowPictures();
void WriteListWindowArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
