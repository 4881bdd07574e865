/*
 * Prepares the files for a small test map and renders one frame of it in a fixed order. The map is
 * drawn into the shared global SceneFramePic, copied to the caller's surface, and only then
 * overlaid, so the overlays never end up in the shared picture.
 */
#include "support/scene_data.h"

#include <algorithm>

#include "base/settings.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/component_art.h"
#include "support/fixture_cache.h"
#include "support/font_writer.h"
#include "support/worldmap_writer.h"
#include "world/zor_mapctrl.h"

namespace fixtures {

void WriteSceneData(const std::filesystem::path& dataRoot) {
    WriteCached(dataRoot, "scene data: world-map base and map 1001", [](const std::filesystem::path& into) {
        WriteWorldMapBase(into, WorldMapBaseFiles({"Dirt1", "Grass1", "Road1", "Water1", "Water2", "Water3",
                                                   "water7", "water8", "water9", "Leave", "Poison"}));
        WorldMapWriter map(20, 15);
        map.FillGround(44);
        // The road replaces ground tiles in row 7, so it has to come after FillGround.
        for (int32_t c = 0; c < 20; ++c)
            map.SetGround(c, 7, 20);
        // Trees and a house standing among the characters, a stele flat on the ground.
        map.lists[1] = {{100, 2, 5}, {100, 9, 6}, {1600, 15, 11}};
        map.lists[0] = {{3290, 3, 10}};
        WriteWorldMapBase(into, {{"pic/Vosk_Com2.mrg", ComponentArchive()}});
        WriteMapArchive(into, 5, {{"1001", map.Packed()}});
    });
    // The fonts go straight to dataRoot, outside the cached step, and use the shared keys.
    WriteFontFiles(dataRoot, TheSharedKeys().fontKey);
    WriteFontOrderFiles(dataRoot, TheSharedKeys().fontOrderKey);
}

void DrawMapFrame(Tzor_MapCtrl& view, uint8_t sceneKind, platform::Surface& back, std::optional<uint16_t> ground) {
    // Another suite may have left the shared scene picture at a size of its own.
    if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
    // Without a ground colour, old pixels of the shared picture remain wherever DrawMap does not
    // paint.
    if (ground)
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, *ground);
    view.DrawMap(sceneKind);
    const platform::PixelView to = back.View();
    // Copies 800 pixels in each of 600 rows, so back must be at least that large.
    for (int32_t y = 0; y < 600; ++y) std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
    view.DrawOverlays(back);
    view.DrawHoverHighlight(back);
    view.DrawParticles(back);
}

}  // namespace fixtures
