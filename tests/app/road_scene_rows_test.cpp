// The lit scene on a still world map against the practice server: while a walker goes its rounds in a
// view that stands still, a frame composes only the rows that changed, and the back surface still shows
// exactly the whole composite; a new hour's light or tint and a moved view compose every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "app/scene_wiring.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "media/mainrole.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "support/follower_art.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct RoadSceneRows : GameRoad {
    TempDir dir;
    platform::Surface back{800, 600};

    void SetUp() override {
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter m(60, 45);
        m.FillGround(1);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", m.Packed()}});
        fixtures::WriteMrg(dir.path() / "role/npc12.mrg", fixtures::FollowerFigureEntries());
        fixtures::WriteRolePalettes(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        back.TrackWrites();
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
    // Logged in, then through the town to the open country, where the walkers go their rounds.
    void EnterOpenCountry() {
        (*stage)->ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(1000, 900, 700, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
        ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    }
    // The server's clock (message 51) at a shichen's third ke, where the light stands still.
    void ClockAt(int32_t shichen) {
        const int32_t value = shichen * 8 + 3;
        std::string body(8, '\0');
        for (int i = 0; i < 4; ++i) body[size_t(i)] = char((value >> (8 * i)) & 0xFF);
        ASSERT_TRUE(DispatchGuarded(51, body));
    }
    // One frame drawn onto the back surface, whose `changed` marks the present took before it; returns
    // the rows the frame wrote.
    int DrawnFrame() {
        Frame();
        back.Writes().changed.Clear();
        DrawSceneOnStage(back);
        int rows = 0;
        for (int32_t y = 0; y < 600; ++y) rows += back.Writes().changed.Row(y) != 0;
        return rows;
    }
    // Every row of the back surface that nothing was drawn over after the composite holds the whole
    // composite of the scene picture, made apart; returns how many rows were compared.
    int ExpectWholeComposite() {
        std::vector<uint16_t> whole(800 * 600);
        const auto* scene = static_cast<const uint16_t*>(SceneFramePic.Pixels);
        const auto tint = static_cast<uint16_t>(the<Tzor_SceneCtrl>().tint);
        if (const auto even = Tzor_SceneCtrl::EvenLight())
            ComposeEvenlyLitFrame(scene, whole.data(), *even, tint, 600, 1600);
        else
            ComposeLitFrame(scene, whole.data(), Tzor_SceneCtrl::LightPicture(), tint, 600, 1600);
        const platform::PixelView v = back.View();
        int compared = 0;
        for (int32_t y = 0; y < 600; ++y) {
            if (back.Writes().covered.Row(y) != 0) continue;
            ++compared;
            const uint16_t* row = whole.data() + size_t(y) * 800;
            if (!std::equal(row, row + 800, v.Row(y))) {
                ADD_FAILURE() << "row " << y << " differs from the whole composite";
                break;
            }
        }
        return compared;
    }
};

TEST_F(RoadSceneRows, AWalkerInAStillViewComposesOnlyTheRowsItChanged) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry());
    Made<Tmainrole> composer;
    ASSERT_NO_FATAL_FAILURE(ClockAt(6));
    Tzor_ManManager& men = the<Tzor_ManManager>();
    ASSERT_TRUE(RunUntil([&] { return men.FindMan(20001) != nullptr; }, 50));
    Tzor_Man& walker = *men.FindMan(20001);
    // The own character stands, so the view stands; the walker's round lies in it.
    EXPECT_EQ(DrawnFrame(), 600);  // a new back surface is composed whole
    ASSERT_TRUE(Tzor_SceneCtrl::EvenLight().has_value());
    int partial = 0, walked = 0;
    for (int n = 0; n < 60; ++n) {
        const int32_t x = walker.x, y = walker.y;
        const int rows = DrawnFrame();
        walked += walker.x != x || walker.y != y;
        partial += rows > 0 && rows < 600;
        EXPECT_GT(ExpectWholeComposite(), 300) << "frame " << n;
    }
    EXPECT_GT(walked, 10);
    EXPECT_GT(partial, 40);
}

TEST_F(RoadSceneRows, ANewLightATintOrAMovedViewComposesEveryRow) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry());
    ASSERT_NO_FATAL_FAILURE(ClockAt(2));  // brightness 58, blue tint
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    const auto still = [&] {
        for (int n = 0; n < 3; ++n) DrawnFrame();
        EXPECT_LT(DrawnFrame(), 600);
        ExpectWholeComposite();
    };
    still();
    struct Change {
        const char* what;
        int32_t shichen;
    };
    // Shichen 9 has the same brightness with another tint; 7 another brightness without tint.
    for (const Change& c : {Change{"tint", 9}, Change{"light", 7}}) {
        ASSERT_NO_FATAL_FAILURE(ClockAt(c.shichen));
        EXPECT_EQ(DrawnFrame(), 600) << c.what;
        EXPECT_GT(ExpectWholeComposite(), 300) << c.what;
        still();
    }
    // The view moved: the ground is laid whole and so is the composite.
    Frame();
    map.CenterOn(map.viewX + 400 + 48, map.viewY + 300);
    back.Writes().changed.Clear();
    DrawSceneOnStage(back);
    int rows = 0;
    for (int32_t y = 0; y < 600; ++y) rows += back.Writes().changed.Row(y) != 0;
    EXPECT_EQ(rows, 600);
    EXPECT_GT(ExpectWholeComposite(), 300);
}

}  // namespace
