#pragma once
// The mercenary window's pictures (pic\menu4.mrg): its background and buttons, the action-mode list's
// background and "home07", the house kinds' cells of 170 x 113, seven to a row.
#include <filesystem>

namespace fixtures {

void WriteMercenaryWindowArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
