#include "support/scene_data.h"

#include "base/settings.h"
#include "support/component_art.h"
#include "support/font_writer.h"
#include "support/worldmap_writer.h"

namespace fixtures {

void WriteSceneData(const std::filesystem::path& dataRoot) {
    WriteWorldMapBase(dataRoot, WorldMapBaseFiles({"Dirt1", "Grass1", "Road1", "Water1", "Water2", "Water3",
                                                   "water7", "water8", "water9", "Leave", "Poison"}));
    WorldMapWriter map(20, 15);
    map.FillGround(44);
    for (int32_t c = 0; c < 20; ++c)
        map.SetGround(c, 7, 20);
    // Trees and a house standing among the characters, a stele flat on the ground.
    map.lists[1] = {{100, 2, 5}, {100, 9, 6}, {1600, 15, 11}};
    map.lists[0] = {{3290, 3, 10}};
    WriteWorldMapBase(dataRoot, {{"pic/Vosk_Com2.mrg", ComponentArchive()}});
    WriteMapArchive(dataRoot, 5, {{"1001", map.Packed()}});
    WriteFontFiles(dataRoot, TheSharedKeys().fontKey);
    WriteFontOrderFiles(dataRoot, TheSharedKeys().fontOrderKey);
}

}  // namespace fixtures
