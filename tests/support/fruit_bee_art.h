#pragma once
// The fruit and bee games' pictures of our own: the "fruit" and "bee" JPEGs of "pic\ozt_jpg.mrg", the
// "fruit" and "bee" sheets of "pic\ozt_bmp.mrg" with their cells where the games take them, and the
// three bee-net pointers "cursor\Cur82_01..03.ani" as tiny animated cursor files.
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> OztBackgroundEntries();
std::vector<MrgEntry> OztSpriteEntries();
// The file names under the data root ("cursor/Cur82_01.ani"...) and their bytes.
std::vector<std::pair<std::string, std::string>> BeeCursorFiles();

}  // namespace fixtures
