// Gathering work and a farm plot against the practice server through the real wiring: an axe used from
// the bag, the pointer resting on a drawn tree until the pointer says work is possible there, and the
// click that starts three 8-second work steps; then a seed sown and its plot tilled to the end, where the
// plot's pick under the pointer is set as the click leaves it. Everything runs frame by frame on the
// manual clock.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_gathering.h"
#include "devserver/practice_work.h"
#include "features/stalls/vosk_work.h"
#include "platform/surface.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/role_host.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "ui/zor_cursor.h"
#include "world/vosk_draw.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct GatheringRoad : GameRoad {
    TempDir dir;
    std::vector<std::string> serverLog;
    // The pointer, as the client's shared dialogs make it at start (the road fixture makes none).
    std::unique_ptr<Made<Tzor_Cursor>> cursor;

    void SetUp() override {
        ResetPracticeGathering();
        // A tree (component id 3545) of tree area 1 of the maps 1000..1999, whose picture covers
        // (7560..7656, 2736..2880) and so the area's point (7600, 2800).
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}, false,
                                                                            {{701, "worktree.bmp", 3545, 96, 144}}));
        fixtures::WriteMrg(dir.path() / "pic/Vosk_Com12.mrg", {{"worktree", fixtures::BandedSheet(96, 144)}});
        fixtures::WorldMapWriter m(170, 70);
        m.FillGround(1);
        m.lists[0].push_back({701, 157, 57});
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
    void EnterCountry(int32_t x = 1300, int32_t y = 800) {
        (*stage)->ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(1000, x, y, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
        ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
        ASSERT_NE(find<TVosk_Draw>(), nullptr);
        ASSERT_NE(find<Tzor_Cursor>(), nullptr);
        the<Tzor_Role>().attrs[22] = 100;  // a rested character
    }
};

TEST_F(GatheringRoad, ThreeWorkStepsAtATree) {
    EnterCountry(7600, 2850);
    // The axe on the tools' page of the bag.
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(45010, "axe", 20, 10, 1)));
    Tzor_Role& role = the<Tzor_Role>();
    ASSERT_EQ(role.PageOfItem(45010), 3);
    BagPage& page = role.Page(3);
    page.length = 1;
    page.slots[0] = InventorySlot{};
    page.slots[0].item = 45010;
    page.slots[0].uses = 1;
    page.slots[0].present = 1;
    Tzor_ItemUse::UseBagItem(role, 3, 0);
    // The road has no window: each frame's scene is drawn here, as the window would draw it.
    platform::Surface back(800, 600);
    afterFrame = [&back] { DrawSceneOnStage(back); };
    Tzor_Cursor& pointer = the<Tzor_Cursor>();
    ASSERT_EQ(pointer.mode, 20);
    // Away from the tree the pointer stays the armed tool; resting on it, it shows that work is possible.
    const Tzor_MapCtrl& view = the<Tzor_MapCtrl>();
    windows->MouseMove(0, 7600 - view.viewX, 2950 - view.viewY);
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(pointer.mode, 20);
    windows->MouseMove(0, 7600 - view.viewX, 2800 - view.viewY);
    ASSERT_TRUE(RunUntil([&] { return pointer.mode == 21; }, 10));
    // Moved off again it goes back to the armed tool, and on the tree once more it shows work.
    windows->MouseMove(0, 7600 - view.viewX, 2950 - view.viewY);
    ASSERT_TRUE(RunUntil([&] { return pointer.mode == 20; }, 10));
    windows->MouseMove(0, 7600 - view.viewX, 2800 - view.viewY);
    ASSERT_TRUE(RunUntil([&] { return pointer.mode == 21; }, 10));
    const uint32_t start = FrameTick;
    windows->MouseDown(0, 0, 7600 - view.viewX, 2800 - view.viewY);
    windows->MouseUp(0, 0, 7600 - view.viewX, 2800 - view.viewY);
    EXPECT_EQ(pointer.mode, 22);
    EXPECT_EQ(role.workProgress, 5);
    EXPECT_EQ(role.autoWorkKind, 4);
    ASSERT_TRUE(RunUntil([&] { return Logged("gather start kind 1 area 1 tool 45010/0/1") == 1; }, 100));
    ASSERT_TRUE(RunUntil([&] { return Logged("gather step 3 kind 1 area 1") == 1; }, 1300));
    // Three steps need more than 24 s of work; no fourth came early.
    EXPECT_GE(FrameTick - start, 24'000u);
    EXPECT_EQ(Logged("gather step 4"), 0u);
    ASSERT_TRUE(RunUntil([&] { return Routed(100) == 3; }, 100));
    EXPECT_EQ(the<Tzor_Role>().Attr(191 + 2 * 1), 15);  // the server's experience after three steps
    EXPECT_EQ(the<TVosk_Work>().activity, 1);
    EXPECT_EQ((*stage)->droppedMessages, 0u);
    afterFrame = nullptr;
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
