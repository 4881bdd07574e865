#pragma once
// Our own artwork for the martial-arts panel: a page picture per list (a framed panel with the tab
// column's groove, the row well and a band of marks that tells the pages apart), the empty panel
// "frm002", a tab picture per list in both scripts ("wuspec" and "wuonly" have one form), the row mark
// "wug041" and the panel's arrow buttons (normal and pressed frames side by side). Pictures that the
// standard UI archive already holds are left out. Written as pic\rtmenu1.mrg.
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> WugonPanelPictures();
void WriteWugonPanelArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
