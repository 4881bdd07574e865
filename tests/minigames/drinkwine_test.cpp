// The drinking contest on a manual frame clock: accelerating pours, what a drink adds to the gauge, the
// spill, the opponent's cups, the outcome and the event result the event variant sends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_event.h"
#include "games/minigames/vosk_drinkwine.h"
#include "media/zor_graph.h"
#include "net/event_game_result.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/games_services.h"
#include "world/zor_controlform_events.h"
#include "minigames/end_counter.h"
#include "minigames/event_message.h"

namespace {

struct DrinkWineTest : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_ControlEvents> events;
    EndCounter host;
    EventMessageValues eventMessage{{0x1234, 5, 0xFFFF}};
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        FrameTick = 50'000;
        SeedClientRandom(7);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        MiniGameResult = -1;
    }
    void TearDown() override {
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    // One frame: the host's update, then its draw.
    void Frame(TVosk_DrinkWine& g, uint32_t ms = 20) {
        FrameTick += ms;
        g.Update({});
        if (host.ends == 0) g.Draw();
    }
    // The opponent plays along; its first cup takes over a second, longer than these tests look.
    static void Playing(TVosk_DrinkWine& g) { g.State = 1; }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

TEST_F(DrinkWineTest, WaitsTwoSecondsThenPlays) {
    TVosk_DrinkWine g({1, 1, 150});
    EXPECT_EQ(g.State, 0);
    g.Released = 1;
    Frame(g, 2000);
    EXPECT_EQ(g.State, 0) << "the wait ends only after more than 2,000 ms";
    Frame(g, 1);
    EXPECT_EQ(g.State, 1);
    EXPECT_EQ(g.Released, 0) << "a release during the wait is no drink";
}

TEST_F(DrinkWineTest, PouringAcceleratesEveryThirdStepAndStopsOverTheRim) {
    TVosk_DrinkWine g({1, 1, 150});
    Playing(g);
    g.MouseDown({});
    std::vector<int32_t> tops;
    for (int i = 0; i < 12; ++i) {
        FrameTick += 151;
        g.Update({});
        tops.push_back(g.PlayerCup.Top);
    }
    EXPECT_EQ(tops, (std::vector<int32_t>{53, 53, 49, 45, 41, 33, 25, 17, 5, -7, -7, -7}));
    // A step needs more than 150 ms since the last one.
    TVosk_DrinkWine h({1, 1, 150});
    Playing(h);
    h.MouseDown({});
    FrameTick += 150;
    h.Update({});
    EXPECT_EQ(h.PlayerPourCount, 0);
    FrameTick += 1;
    h.Update({});
    EXPECT_EQ(h.PlayerPourCount, 1);
}

// A drink adds a quarter of the cup's height to the gauge; a nearly empty cup is one half-second sip.
TEST_F(DrinkWineTest, DrinkAddsAQuarterOfTheCup) {
    struct Case {
        int32_t top, gain;
        bool sip;
    };
    for (const Case c : {Case{0, 13, false}, Case{-7, 15, false}, Case{29, 6, false}, Case{47, 1, false},
                         Case{48, 1, true}, Case{53, 0, true}}) {
        TVosk_DrinkWine g({1, 1, 150});
        Playing(g);
        g.PlayerCup.Top = c.top;
        g.MouseUp({});
        const uint32_t start = FrameTick + 20;
        int frames = 0;
        do Frame(g);
        while (g.PlayerDrinking && ++frames < 100);
        const uint32_t took = FrameTick - start;
        EXPECT_EQ(TVosk_DrinkWine::GaugeEmpty - g.PlayerGauge.Top, c.gain) << "top " << c.top;
        EXPECT_EQ(g.PlayerCup.Top, 53);
        EXPECT_EQ(g.Released, 0);
        EXPECT_EQ(g.PlayerRefill, 1);
        if (c.sip) EXPECT_GT(took, 500u) << "top " << c.top;
        else EXPECT_LT(took, 500u) << "top " << c.top;
        // The next cup pours again once 150 ms have passed since the drink.
        g.MouseDown({});
        for (int i = 0; i < 30; ++i) Frame(g);
        EXPECT_LT(g.PlayerCup.Top, 53) << "top " << c.top;
    }
}

TEST_F(DrinkWineTest, HoldingPastTheRimSpillsDownToTwentyFourPixels) {
    TVosk_DrinkWine g({1, 1, 150});
    Playing(g);
    g.MouseDown({});
    g.PlayerCup.Top = -7;
    g.PlayerPourStep = 12;
    g.PlayerPourCount = 10;
    std::vector<int32_t> frames;
    for (int i = 0; i < 3 && g.PlayerCup.Top < 0; ++i) {
        FrameTick += 101;
        g.Draw();
        frames.push_back(g.SpillFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(g.PlayerCup.Top, 53 - 24);
    EXPECT_EQ(g.PlayerPourStep, 0);
    EXPECT_EQ(g.PlayerPourCount, 0);

    // Released before the spill is over, the overfull cup is drunk whole.
    TVosk_DrinkWine h({1, 1, 150});
    Playing(h);
    h.MouseDown({});
    h.PlayerCup.Top = -7;
    FrameTick += 101;
    h.Draw();
    EXPECT_EQ(h.SpillFrame, 1);
    h.MouseUp({});
    for (int i = 0; i < 40 && (h.PlayerDrinking || h.Released); ++i) Frame(h);
    EXPECT_GT(TVosk_DrinkWine::GaugeEmpty - h.PlayerGauge.Top, 13);
}

TEST_F(DrinkWineTest, OpponentPoursToANewStopLevelEveryCup) {
    TVosk_DrinkWine g({1, 1, 150});
    g.State = 1;
    std::set<int32_t> stops, gains;
    int32_t last = g.OpponentGauge.Top;
    for (int i = 0; i < 3000 && g.State == 1; ++i) {
        const int32_t stop = g.OpponentStop;
        Frame(g);
        ASSERT_GE(stop, 241);
        ASSERT_LE(stop, 263);
        stops.insert(stop);
        // A drink lowers the gauge's top; the clamp at the full mark may raise it again.
        if (g.OpponentGauge.Top < last) {
            gains.insert(last - g.OpponentGauge.Top);
            EXPECT_EQ(g.OpponentCup.Top, 290);
            EXPECT_EQ(g.OpponentRefill, 1);
        }
        last = g.OpponentGauge.Top;
    }
    EXPECT_GT(stops.size(), 3u);
    for (int32_t gain : gains) {
        EXPECT_GE(gain, 6);
        EXPECT_LE(gain, 16);  // an accelerating step can take a cup up to 12 pixels past its stop
    }
    EXPECT_EQ(g.State, 2) << "left alone the opponent fills its gauge";
    EXPECT_EQ(g.OpponentGauge.Top, 7);
}

TEST_F(DrinkWineTest, OutcomeAndEventResult) {
    struct Case {
        int32_t id;
        uint8_t eventState;
        bool opponentFull, playerFull;
        int32_t result;
        std::vector<std::string> sent;
    };
    const std::string won = bytes::Of({49, 124, 0x34, 0x12, 5, 0, 0xFF, 0xFF, 0});
    const std::string lost = bytes::Of({49, 124, 0x34, 0x12, 5, 0, 0xFF, 0xFF, 1});
    for (const Case& c : {Case{1, 3, false, true, 1, {}}, Case{62, 3, false, true, 1, {won}},
                          Case{62, 3, true, true, 0, {lost}}, Case{62, 3, true, false, 0, {lost}},
                          Case{62, 2, false, true, 1, {}}, Case{1, 3, true, false, 0, {}}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " state " + std::to_string(c.eventState));
        events->state = c.eventState;
        host.ends = 0;
        TVosk_DrinkWine g({c.id, 1, 150});
        Playing(g);
        if (c.opponentFull) g.OpponentGauge.Top = 2;  // a drink past the mark
        if (c.playerFull) g.PlayerGauge.Top = 7;
        Frame(g);
        EXPECT_EQ(g.State, 2);
        EXPECT_EQ(g.OpponentGauge.Top, c.opponentFull ? 7 : 228);
        Frame(g, 3000);
        EXPECT_EQ(MiniGameResult, c.result);
        EXPECT_EQ(host.ends, 0) << "the outcome shows for more than 3,000 ms";
        EXPECT_TRUE(Sent().empty());
        Frame(g, 1);
        EXPECT_EQ(host.ends, 1);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST(EventGameResult, EchoesTheValuesLowByteFirstAndTheOutcome) {
    EXPECT_EQ(EventGameResultMessage({0x0102, 0, 0xABCD}, true), bytes::Of({49, 124, 2, 1, 0, 0, 0xCD, 0xAB, 0}));
    EXPECT_EQ(EventGameResultMessage({0, 0, 0}, false), bytes::Of({49, 124, 0, 0, 0, 0, 0, 0, 1}));
}

}  // namespace
