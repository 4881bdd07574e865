// Walking on a world map against the practice server: the open country's walkers come into view and walk,
// a click on the far side of a mountain wall walks the own character through the wall's passage, leg by
// leg through the paced move requests, and the view follows it.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "app/handler_wiring.h"
#include "battle/kesh_fight.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_walkers.h"
#include "devserver/wire_devserver.h"
#include "handlers/account.h"
#include "media/zor_file.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "app/main_form.h"
#include "shell/zor_stagectrl.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "ui/zor_menuhandler.h"
#include "world/vosk_draw.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// The open country 1000 of 60 x 45 cells with a north-south wall at column 30 and a passage in rows
// 21..24, as the data kit lays it out.
void WriteWalledCountry(const std::filesystem::path& root) {
    fixtures::WriteWorldMapBase(root, fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
    fixtures::WorldMapWriter m(60, 45);
    m.FillGround(1);
    for (int32_t r = 2; r < 43; ++r)
        if (r < 21 || r > 24) m.BlockCell(30, r);
    fixtures::WriteMapArchive(root, 5, {{"1000", m.Packed()}});
}

struct RoadWalking : GameRoad {
    TempDir dir;

    void SetUp() override {
        WriteWalledCountry(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
};

TEST_F(RoadWalking, WalkersWalkAndAClickGoesThroughThePassageWithTheView) {
    (*stage)->ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    // The character starts in the open country; through the town and back it arrives at a chosen point.
    the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    the<Tzor_SceneCtrl>().RequestSceneChange(1000, 1300, 800, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
    ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    ASSERT_NE(find<TVosk_Draw>(), nullptr);
    ASSERT_EQ(the<TVosk_Draw>().MapWidth(), 60);
    ASSERT_TRUE(the<TVosk_Draw>().IsCellBlocked(30 * 3 + 1, 10 * 3));  // the wall

    Tzor_ManManager& men = the<Tzor_ManManager>();
    // The walkers come into view with their names and walk on their own.
    ASSERT_TRUE(RunUntil([&] { return men.FindMan(20001) != nullptr; }, 50));
    const Tzor_Man& walker = *men.FindMan(20001);
    const int32_t startX = walker.x, startY = walker.y;
    ASSERT_TRUE(RunUntil([&] { return walker.x != startX || walker.y != startY; }, 200));
    EXPECT_FALSE(walker.Player()->name.empty());

    Tzor_Man& own = *men.OwnCharacter();
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    const int32_t viewBefore = map.viewX;
    ASSERT_EQ(std::pair(own.x, own.y), std::pair(1300, 800));
    EXPECT_EQ(own.x - map.viewX, 400);  // centred on entry
    // A click east of the wall, inside the view: the straight line is blocked, the path runs south
    // through the passage.
    const size_t movesBefore = Routed(6);
    men.WalkTo(1600, 800);
    EXPECT_EQ(men.pathIndex, 1);
    ASSERT_TRUE(RunUntil([&] { return own.x == 1600 && own.y == 800 && men.pathIndex == -1; }, 3000));
    EXPECT_GT(map.viewX, viewBefore);
    EXPECT_EQ(own.x - map.viewX, 400);
    // Each leg went to the server as a move; the server's echo of the own moves changed nothing.
    EXPECT_GT(Routed(6), movesBefore);
    EXPECT_EQ((*stage)->droppedMessages, 0u);
}

// A battle draws its own field, so the open country's ground pictures are not kept through it; the scene
// entry that ends the battle loads them again and the ground is drawn as before.
TEST_F(RoadWalking, ABattleLetsTheMapsGroundPicturesGoUntilTheSceneEntryAfterIt) {
    (*stage)->ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    // Through the town into the open country, as the walk above goes.
    the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    the<Tzor_SceneCtrl>().RequestSceneChange(1000, 1300, 800, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
    ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    TVosk_Draw& terrain = the<TVosk_Draw>();
    const int32_t textures = terrain.TextureCount();
    ASSERT_GT(textures, 0);

    const size_t entries = Routed(49);
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Event), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(220) == Routed(209) && Routed(209) == 1; }, 200));
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 2);
    EXPECT_EQ(terrain.TextureCount(), 0);
    for (int32_t code : {1, 2}) EXPECT_EQ(terrain.TexturePictureOf(static_cast<uint8_t>(code)), nullptr);

    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, PracticeBattleMs / 20 + 50));
    ASSERT_TRUE(RunUntil([&] { return Routed(49) > entries; }, 100));
    ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    EXPECT_EQ(terrain.TextureCount(), textures);
    EXPECT_NE(terrain.TexturePictureOf(1), nullptr);
}

}  // namespace
