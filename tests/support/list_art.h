#pragma once
// Our own artwork for the list window's and the talk window's backgrounds that the standard UI archive
// lacks, and the NPC portraits "s1".."s4", written as pic\menu6.mrg under the data folder.
#include <filesystem>

#include "support/font_writer.h"

namespace fixtures {

void WriteListWindowArchive(const std::filesystem::path& dataRoot);

// The windows drawn for real: a data folder with the UI and list window archives and the fonts, the
// picture cache and text renderer over it, the clock started and the shared dialogs made; all undone at
// the end.
class ListWindowStage {
public:
    ListWindowStage();
    ~ListWindowStage();
    ListWindowStage(const ListWindowStage&) = delete;
    ListWindowStage& operator=(const ListWindowStage&) = delete;

private:
    TempDataRoot root_;
};

}  // namespace fixtures
