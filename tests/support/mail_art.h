#pragma once
// Our own artwork for the mail windows (list, letter, compose, saved copies and friends picker) that the
// standard UI archive lacks, written as pic\rtmenu2.mrg under the data folder.
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> MailWindowPictures();
void WriteMailArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
