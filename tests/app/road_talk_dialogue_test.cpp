// The game stage against the practice server: its door leads from the open country into the open field
// 2000, where selecting NPC 46004 opens the battle kit's dialogue through the real NPC hook; while it is
// open the window manager is modal and a press goes no further than the kit; a press on an answer closes
// the dialogue 150 ms later on the manual clock.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/frametick.h"
#include "battle/kesh_menu.h"
#include "devserver/practice_scene.h"
#include "platform/surface.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

struct RoadTalkDialogue : GameRoad {
    void SetUp() override {
        GameRoad::SetUp();
        // What the display-surface initialisation makes.
        make<TKesh_Handle>();
        make<TKesh_Menu>();
        // The frame loop draws the kit after the windows; headless there is no view, so the test does.
        afterFrame = [this] { the<TKesh_Menu>().Draw(back); };
    }
    void TearDown() override {
        afterFrame = nullptr;
        destroy<TKesh_Menu>();
        destroy<TKesh_Handle>();
        GameRoad::TearDown();
    }
    TTalk& Talk() { return *the<TKesh_Menu>().dialogue; }
    // The player's press and release at a point, through the window manager's routes.
    void ClickAt(int32_t x, int32_t y) {
        windows->MouseMove(0, x, y);
        windows->MouseDown(0, 0, x, y);
        windows->MouseUp(0, 0, x, y);
    }
    platform::Surface back{800, 600};
};

TEST_F(RoadTalkDialogue, TheFieldsNpcOpensTheDialogueAndAnAnswerClosesIt) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();

    // Selected on the open country, the NPC opens nothing.
    Tzor_NPC npc;
    npc.FKind = TTalk::DialogueNpc;
    npc.DoSelect();
    EXPECT_EQ(Talk().visible, 0);

    scene.RequestSceneChange(TTalk::DialogueMap, 480, 520, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }, 3000));
    ASSERT_EQ(scene.sceneNumber, TTalk::DialogueMap);
    for (int i = 0; i < 45; ++i) Frame();  // past the NPC's selection gap
    npc.DoSelect();
    ASSERT_EQ(Talk().visible, 1);
    EXPECT_TRUE(windows->modal);

    // A press inside the window but off the answers, and one outside it, leave it open.
    ClickAt(Talk().x + 20, Talk().y + 20);
    ClickAt(760, 40);
    Frame();
    EXPECT_EQ(Talk().visible, 1);
    EXPECT_EQ(Talk().closing, 0);

    const TKesh_ListBox& answers = Talk().answers;
    ClickAt(answers.x + 30, answers.y + answers.itemHeight + 4);
    ASSERT_EQ(Talk().closing, 1);
    EXPECT_EQ(answers.chosenIndex, 1);
    const uint32_t chosen = Talk().closingSince;
    ASSERT_TRUE(RunUntil([&] { return Talk().visible == 0; }, 50));
    EXPECT_GT(FrameTick - chosen, TTalk::CloseDelayMs);
    EXPECT_LE(FrameTick - chosen, TTalk::CloseDelayMs + 20);
    EXPECT_FALSE(windows->modal);
    EXPECT_FALSE(KeshMenuOpen());
}

TEST(PracticeDoors, TheOpenCountryAndTheFieldLeadIntoEachOther) {
    EXPECT_TRUE(HasDoor(1000, 2000));
    EXPECT_TRUE(HasDoor(2000, 1000));
    EXPECT_FALSE(HasDoor(101, 2000));
}

}  // namespace
