// Gathering work and a farm plot against the practice server through the real wiring: three 8-second
// work steps at a tree, then a seed sown and its plot tilled to the end. The click that picks the target
// is the role's; here its outcome (the renderer's pick under the pointer and the working pointer) is set
// as that click leaves it, and everything after it runs frame by frame on the manual clock.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_gathering.h"
#include "devserver/practice_work.h"
#include "features/stalls/vosk_work.h"
#include "player/role_host.h"
#include "player/zor_role.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "ui/zor_cursor.h"
#include "world/vosk_draw.h"
#include "world/zor_scene.h"

namespace {

struct GatheringRoad : GameRoad {
    TempDir dir;
    std::vector<std::string> serverLog;
    // The pointer, as the client's shared dialogs make it at start (the road fixture makes none).
    std::unique_ptr<Made<Tzor_Cursor>> cursor;

    void SetUp() override {
        ResetPracticeGathering();
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter m(60, 45);
        m.FillGround(1);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", m.Packed()}});
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        cursor = std::make_unique<Made<Tzor_Cursor>>();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        cursor.reset();
        GameRoad::TearDown();
        SetRoots(".", ".");
        ResetPracticeGathering();
    }
    size_t Logged(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : serverLog) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // What the role's pick handler leaves after a work click that started work with the tool.
    void Working(uint16_t tool) {
        Tzor_Role& role = the<Tzor_Role>();
        role.workTool = tool;
        role.workToolValue = 0;
        role.workToolUses = 1;
        role.workProgress = 5;
        the<Tzor_Cursor>().SetMode(22);
    }
    void EnterCountry() {
        (*stage)->ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(1000, 1300, 800, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
        ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
        ASSERT_NE(find<TVosk_Draw>(), nullptr);
        ASSERT_NE(find<Tzor_Cursor>(), nullptr);
        the<Tzor_Role>().attrs[22] = 100;  // a rested character
    }
};

TEST_F(GatheringRoad, ThreeWorkStepsAtATree) {
    EnterCountry();
    // Tree area 1 of the maps 1000..1999 holds (7600, 2800).
    the<TVosk_Draw>().pickedWorkKind = 1;
    const uint32_t start = FrameTick;
    ASSERT_TRUE(Tzor_Role::Host().TryWorkAt(7600, 2800, 1, 0, 45010));
    Working(45010);
    ASSERT_TRUE(RunUntil([&] { return Logged("gather start kind 1 area 1 tool 45010/0/1") == 1; }, 100));
    ASSERT_TRUE(RunUntil([&] { return Logged("gather step 3 kind 1 area 1") == 1; }, 1300));
    // Three steps need more than 24 s of work; no fourth came early.
    EXPECT_GE(FrameTick - start, 24'000u);
    EXPECT_EQ(Logged("gather step 4"), 0u);
    ASSERT_TRUE(RunUntil([&] { return Routed(100) == 3; }, 100));
    EXPECT_EQ(the<Tzor_Role>().Attr(191 + 2 * 1), 15);  // the server's experience after three steps
    EXPECT_EQ(the<TVosk_Work>().activity, 1);
    EXPECT_EQ((*stage)->droppedMessages, 0u);
}

TEST_F(GatheringRoad, SowAndTillAPlot) {
    EnterCountry();
    TVosk_Draw& draw = the<TVosk_Draw>();
    draw.pickedWorkKind = 4;
    draw.pickedGroundIndex = 4;
    ASSERT_TRUE(Tzor_Role::Host().TryWorkAt(0, 0, 1, 0, 44201));
    ASSERT_TRUE(RunUntil([&] { return Routed(102) == 2; }, 100));
    EXPECT_EQ(Logged("sow plot 4 seed 44201"), 1u);
    const TVosk_Work& work = the<TVosk_Work>();
    EXPECT_EQ(work.GetPlot(4).seed, 44201);
    EXPECT_EQ(work.GetPlot(4).elapsed, 1u);  // growing
    EXPECT_EQ(work.area, 4);

    draw.pickedWorkKind = 4;
    draw.pickedGroundIndex = 4;
    const uint32_t start = FrameTick;
    ASSERT_TRUE(Tzor_Role::Host().TryWorkAt(0, 0, 1, 0, 45014));
    Working(45014);
    ASSERT_TRUE(RunUntil([&] { return Logged("till start plot 4 mode 1 tool 45014/0/1") == 1; }, 100));
    ASSERT_TRUE(RunUntil([&] { return Logged("till finished plot 4 mode 2 tool 45014/0/1") == 1; }, 1000));
    EXPECT_GE(FrameTick - start, 17'000u);
    ASSERT_TRUE(RunUntil([&] { return Routed(103) == 1; }, 100));
    EXPECT_EQ(work.GetPlot(4).seed, 0);
    EXPECT_EQ(the<Tzor_Role>().workProgress, 0);
    EXPECT_EQ(the<Tzor_Cursor>().mode, 0);
}

}  // namespace
