// The loaded world map answers the event layer's terrain questions through the client's own wiring:
// a pointer over a sea cell is sea, over land it is not, and a wall cell is a blocked walk cell.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "app/scene_wiring.h"
#include "base/global.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/scene_events/vosk_objects.h"
#include "world/vosk_draw.h"
#include "world/zor_scene.h"

namespace {

// The open country 1000 of 60 x 45 cells: a wall cell at (30, 10) and a sea cell at (50, 40).
void WriteCoastCountry(const std::filesystem::path& root) {
    fixtures::WriteWorldMapBase(root, fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
    fixtures::WorldMapWriter m(60, 45);
    m.FillGround(1);
    m.BlockCell(30, 10);
    fixtures::WriteMapArchive(root, 5, {{"1000", m.Packed()}});
    fixtures::WriteSeaArchive(root, {{"1000", fixtures::SeaMask({{50, 40}})}});
}

struct TerrainWiring : GameRoad {
    TempDir dir;

    void SetUp() override {
        WriteCoastCountry(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
};

TEST_F(TerrainWiring, TheEventLayerAsksTheLoadedWorldMapForSeaAndWalls) {
    (*stage)->ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    the<Tzor_SceneCtrl>().RequestSceneChange(1000, 1300, 800, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
    ASSERT_NE(find<TVosk_Draw>(), nullptr);

    EventWorldHooks& w = TheEventWorldHooks();
    EXPECT_TRUE(w.seaAt(50 * 48 + 10, 40 * 48 + 47));
    EXPECT_FALSE(w.seaAt(49 * 48 + 47, 40 * 48 + 10));
    EXPECT_FALSE(w.seaAt(1300, 800));
    // The wall's 48-pixel cell blocks its 3 x 3 walk cells; its neighbour is open.
    EXPECT_TRUE(w.cellBlocked(30 * 3 + 2, 10 * 3));
    EXPECT_FALSE(w.cellBlocked(31 * 3, 10 * 3));
}

}  // namespace
