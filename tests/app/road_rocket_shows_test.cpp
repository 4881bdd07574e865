// Rocket and text fireworks passed between two players by the practice server, a money shower that lands
// as ground items, and the riddle lanterns started, filled and solved by its messages.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_fireworks.h"
#include "net/msgsender.h"
#include "platform/display.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"
#include "world/shows/particle_system.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

struct RocketShowsRoad : GameRoad {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        // the scene is drawn (and with it the shower stepped) only with a view
        platform::Display::Options view;
        view.headless = true;
        form->display = platform::Display::Open(view);
        form->viewInitialised = true;
    }
    void TearDown() override {
        form->viewInitialised = false;
        form->display.reset();
        GameRoad::TearDown();
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    }
    void Say(const std::string& text) { the<Tzor_MsgSender>().SendLocalTalk({}, text); }
};

TEST_F(RocketShowsRoad, ATextFireworkReachesTheOtherPlayerAndItsRocketsRiseHere) {
    EnterBoth();
    // the command panel's character firework, as it goes out
    Tzor_MsgSender::Firework f;
    f.mode = 2;
    f.item = {37012, 0, 200};
    f.x = 900;
    f.y = 700;
    f.randomValue = 4;
    f.effect = 6;
    f.text = "新年好"_gbk;
    the<Tzor_MsgSender>().SendFireworkRequest(f);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(177).empty(); }));
    std::string expected = Raw({2});
    bytes::PutI32(expected, 900);
    bytes::PutI32(expected, 700);
    expected += Raw({4, 0}) + "新年好"_gbk;
    EXPECT_EQ(second.OfType(177).back(), expected);

    // the second player's firework comes back to this client: eight rockets go up over its point
    std::string request = Raw({142, 2});
    bytes::PutU16(request, 37012);
    bytes::PutU16(request, 0);
    request += Raw({200});
    bytes::PutU32(request, 1200);
    bytes::PutU32(request, 800);
    request += Raw({2, 6, 0, 0}) + "ok";
    second.link.QueueMessage(request);
    auto& particles = the<TParticleSystem>();
    ASSERT_TRUE(RunUntil([&] { return particles.Count() >= 8; }));
    // two seconds later the first rocket has burst and thrown its sparks
    ASSERT_TRUE(RunUntil([&] { return particles.Count() > 50; }, 400));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(RocketShowsRoad, AShowerLandsAsGroundItemsAndRiddleLanternsFollowTheirMessages) {
    EnterBoth();
    const int32_t before = the<Tzor_GdItemManager>().Count();
    Say(PracticeShowerCommand);
    ASSERT_TRUE(RunUntil([&] { return find<TDask_LetCashGift>() != nullptr; }));
    EXPECT_EQ(the<TDask_LetCashGift>().gifts.size(), 12u);
    ASSERT_TRUE(RunUntil([&] { return find<TDask_LetCashGift>() == nullptr; }, 3000));
    EXPECT_EQ(the<Tzor_GdItemManager>().Count(), before + 12);

    Say(PracticeRiddlesCommand);
    ASSERT_TRUE(RunUntil([&] {
        auto* lanterns = find<TDask_GuessLightHandler>();
        return lanterns && lanterns->At(5)->active == 0;
    }));
    EXPECT_EQ(the<TDask_GuessLightHandler>().At(5)->riddle, "已被答过！"_gbk);
    EXPECT_EQ(the<TDask_GuessLightHandler>().At(1)->active, 1);
    Say(PracticeSolvedCommand);
    ASSERT_TRUE(RunUntil([&] { return the<TDask_GuessLightHandler>().At(1)->active == 0; }));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
