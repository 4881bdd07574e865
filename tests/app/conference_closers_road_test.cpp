// The closers of the conference menu and the cross-server windows in the real client against the
// practice server: the own scene entry ends only the task prompts of modes 3 and 4, and a battle start
// ends the menu in any mode and, on the battle server's link, the camp window and the game list.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "events/cross_server_windows.h"
#include "base/frametick.h"
#include "base/global.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "events/windows/rald_pop5.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "world/zor_scene.h"

namespace {

struct ConferenceClosersRoad : GameRoad {
    void TearDown() override {
        CloseConferenceMenu();
        if (auto* camp = find<TRald_WCGSelParty>()) camp->Close();
        if (auto* list = find<TRald_WCGForm>()) list->Close();
        windows->ProcessQueues();
        GameRoad::TearDown();
    }
    void Enter() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    }
};

TEST_F(ConferenceClosersRoad, ASceneEntryEndsOnlyTheTaskPromptsOfModesThreeAndFour) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    struct Case {
        int32_t mode;
        bool closes;
    };
    // Mode 5 is a task prompt too, and stays; the schedule query of mode 1 stays.
    const Case cases[] = {{3, true}, {4, true}, {5, false}, {1, false}};
    size_t ready = Routed(49);
    bool inTown = false;
    for (const Case& c : cases) {
        if (IsConferenceTaskMode(c.mode)) OpenConferenceTask(c.mode, FrameTick);
        else OpenConferenceMenu(c.mode, 3);
        ASSERT_NE(find<Trald_Pop_5>(), nullptr) << c.mode;
        ASSERT_EQ(find<Trald_Pop_5>()->mode, c.mode);

        inTown = !inTown;
        if (inTown) the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        else the<Tzor_SceneCtrl>().RequestSceneChange(1000, 1300, 800, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) > ready; })) << c.mode;
        ready = Routed(49);
        EXPECT_EQ(find<Trald_Pop_5>() == nullptr, c.closes) << c.mode;
        CloseConferenceMenu();
        Frame();
    }
}

TEST_F(ConferenceClosersRoad, ABattleOnTheBattleServersLinkClosesTheMenuTheCampWindowAndTheGameList) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const size_t ready = Routed(49);
    ASSERT_EQ(server.HandOverAll(), 1);
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_Commute>().OnSecondLink() && Routed(49) > ready; }));

    // The battle server's NPCs: the game list, and the conference query menu; the camp window as the own
    // game's record would open it.
    OpenCrossServerNpcWindow(41246);
    ASSERT_NE(find<TRald_WCGForm>(), nullptr);
    FormInstance<TRald_WCGSelParty>().ShowWindow();
    OpenConferenceMenu(255, 5);
    Frame();
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);

    const size_t battles = Routed(209);
    ASSERT_GE(server.AnnounceScript(), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(209) > battles; }));
    EXPECT_EQ(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(find<TRald_WCGSelParty>(), nullptr);
    EXPECT_EQ(find<TRald_WCGForm>(), nullptr);
}

}  // namespace
