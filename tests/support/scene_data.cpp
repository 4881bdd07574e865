#include "support/scene_data.h"

#include "base/settings.h"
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
    WriteMapArchive(dataRoot, 5, {{"1001", map.Packed()}});
    WriteFontFiles(dataRoot, TheSharedKeys().fontKey);
    WriteFontOrderFiles(dataRoot, TheSharedKeys().fontOrderKey);
}

}  // namespace fixtures
