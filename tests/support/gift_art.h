#pragma once
// Our own artwork for the flower and sky-lantern windows, their phrase, theme and wish lists, and the
// feature choice lists' frame the standard archives lack.
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> GiftWindowPictures();
// The pictures into pic\menu10.mrg (written anew: tests use their own data root).
void WriteGiftWindowArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
