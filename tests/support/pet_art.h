#pragma once
// Our own artwork for the pet status and growth point windows, in their own UI archive (pic\menu5.mrg):
// the window backgrounds, the command buttons in both scripts, the scroll parts.
#include <filesystem>

namespace fixtures {

void WritePetWindowArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
