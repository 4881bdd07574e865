#pragma once
// Our own artwork for the command panel and the shortcut row that the standard UI archive lacks: the
// panel's frame "frm001", its six tab pictures (both scripts), a picture of two 36 x 36 cells (normal,
// pressed) for every command, and the shortcut row's frames "yu001".."yu003". Each command picture is a
// bevelled face with a pattern of its own, so two commands never look alike. Written as pic\menu7.mrg.
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> CommandPanelPictures();
void WriteCommandPanelArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
