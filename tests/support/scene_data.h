#pragma once
// The data a composed world scene reads besides its sprites: the world-map base files, map 1001 (grass
// with a road across row 7) and the fonts for names and speech; and the frame the goldens compare.
#include <cstdint>
#include <filesystem>
#include <optional>

class Tzor_MapCtrl;
namespace platform {
class Surface;
}

namespace fixtures {

void WriteSceneData(const std::filesystem::path& dataRoot);

// One unlit map frame as the goldens see it: the scene picture at the screen's size (filled with
// `ground` first when given), the map drawn into it, copied to `back`, and the overlays drawn on top.
void DrawMapFrame(Tzor_MapCtrl& view, uint8_t sceneKind, platform::Surface& back,
                  std::optional<uint16_t> ground = std::nullopt);

}  // namespace fixtures
