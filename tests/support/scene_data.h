#pragma once
// The data a composed world scene reads besides its sprites: the world-map base files, map 1001 (grass
// with a road across row 7) and the fonts for names and speech.
#include <filesystem>

namespace fixtures {

void WriteSceneData(const std::filesystem::path& dataRoot);

}  // namespace fixtures
