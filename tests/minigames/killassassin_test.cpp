// Kill the assassins on the manual clock: the half-second cut window after an assassin arrives, the
// thrower only a jump escapes, the blow that lands, ten kills, and the end report of games 30 and 61.
#include <array>

#include "games/minigames/dask_event.h"
#include "games/minigames/mirv_killassassin.h"
#include "minigames/event_message.h"
#include "minigames/table_game_fixture.h"
#include "world/zor_controlform_events.h"

namespace {

constexpr std::array<std::array<int32_t, 2>, 3> HitPoint{{{480, 250}, {590, 360}, {580, 310}}};
constexpr int32_t OnSwordsman[2] = {200, 300};

struct KillAssassin : TableGameTest {
    Made<Tzor_ControlEvents> events;

    EventMessageValues eventMessage{{0x0102, 0, 0xBEEF}};

    // The starting press, then the first assassin made of the given kind.
    void Begin(Tmirv_KillAssassin& g, uint8_t kind) {
        Frames(g, 40);
        g.MouseDown(Left(700, 50));
        Frames(g, 20);
        g.Kind = kind;
    }
    // Frames until the current assassin stands in his fifth picture; answers the time it took.
    uint32_t UntilArrived(Tmirv_KillAssassin& g) {
        const uint32_t start = FrameTick;
        for (int32_t i = 0; i < 500 && !g.Arrived && host.ends == 0; ++i) Frames(g, 20);
        return FrameTick - start;
    }
    void UntilNextAssassin(Tmirv_KillAssassin& g) {
        for (int32_t i = 0; i < 500 && (g.Done || g.DoneTime != 0) && host.ends == 0; ++i) Frames(g, 20);
    }
    void Cut(Tmirv_KillAssassin& g) { g.MouseDown(Left(HitPoint[g.Kind][0], HitPoint[g.Kind][1])); }
};

TEST_F(KillAssassin, OnlyAPressInTheHalfSecondAfterArrivalCutsDown) {
    struct Case {
        const char* what;
        uint8_t kind;
        int32_t pressAt;  // ms after arrival; negative: during the approach
        bool kills;
    };
    for (const Case& c : {Case{"during the approach", 0, -300, false}, Case{"just arrived", 0, 20, true},
                          Case{"at the end of the window", 1, 480, true}, Case{"once the blow falls", 1, 540, false},
                          Case{"on a thrower", 2, 100, false}}) {
        SCOPED_TRACE(c.what);
        Tmirv_KillAssassin g({30});
        Begin(g, c.kind);
        if (c.pressAt < 0) {
            Frames(g, 600);
            ASSERT_FALSE(g.Arrived);
            Cut(g);
            UntilArrived(g);
            Frames(g, 100);
            Cut(g);  // the press of this assassin is used up
        } else {
            const uint32_t approach = UntilArrived(g);
            EXPECT_GE(approach, 1200u);
            EXPECT_LE(approach, 1600u);
            Frames(g, uint32_t(c.pressAt));
            Cut(g);
        }
        EXPECT_EQ(g.Kills, c.kills ? 1 : 0);
        EXPECT_EQ(g.Done, c.kills ? 1 : 0);
    }
}

TEST_F(KillAssassin, TenKillsWinAndTheTableIsLeftThreeSecondsLater) {
    Tmirv_KillAssassin g({30});
    Begin(g, 0);
    for (int32_t i = 0; i < 10; ++i) {
        UntilNextAssassin(g);
        g.Kind = uint8_t(i % 2);
        UntilArrived(g);
        Frames(g, 200);
        Cut(g);
        ASSERT_EQ(g.Kills, i + 1);
        g.MouseDown(Left(HitPoint[0][0], HitPoint[0][1]));  // a second press on the same assassin is ignored
        ASSERT_EQ(g.Kills, i + 1);
    }
    Frames(g, 20);
    EXPECT_EQ(g.Over, 1);
    EXPECT_EQ(g.Failed, 0);
    EXPECT_EQ(MiniGameResult, 1);
    Frames(g, 2980);
    EXPECT_EQ(host.ends, 0);
    EXPECT_TRUE(Sent().empty());
    Frames(g, 40);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(Sent(), TableLeave(7));
}

TEST_F(KillAssassin, AThrowerIsEscapedOnlyByAJumpThatOutlastsHisBlow) {
    {
        SCOPED_TRACE("no jump: the blow lands some 300 ms after he leaves");
        Tmirv_KillAssassin g({30});
        Begin(g, 2);
        UntilArrived(g);
        Frames(g, 600);
        EXPECT_TRUE(g.Hurt);
        EXPECT_TRUE(g.WeaponFlying);
        g.MouseDown(Left(OnSwordsman[0], OnSwordsman[1]));  // too late: no jump while the blow is dealt
        EXPECT_FALSE(g.Jumping);
        Frames(g, 880);
        EXPECT_FALSE(g.Over) << "the blow keeps being dealt until he leaves";
        Frames(g, 400);
        EXPECT_EQ(g.Over, 1);
        EXPECT_EQ(g.Failed, 1);
        EXPECT_EQ(MiniGameResult, 0);
    }
    // A jump lasts some 1.4 s: one made right on arrival comes down before he leaves, and the blow he is
    // still dealing lands in the next frame; one made later outlasts him and clears the blow.
    for (const auto& [jumpAt, survives] : {std::pair{20u, false}, std::pair{300u, true}}) {
        SCOPED_TRACE("jump " + std::to_string(jumpAt) + " ms after arrival");
        Tmirv_KillAssassin g({30});
        Begin(g, 2);
        UntilArrived(g);
        Frames(g, jumpAt);
        g.MouseDown(Left(OnSwordsman[0], OnSwordsman[1]));
        EXPECT_TRUE(g.Jumping);
        for (int32_t i = 0; i < 200 && g.Jumping; ++i) Frames(g, 20);
        EXPECT_EQ(g.PlayerY, 217);
        EXPECT_EQ(g.Done, survives ? 1 : 0);
        Frames(g, 1000);
        EXPECT_EQ(g.Over, survives ? 0 : 1);
        EXPECT_EQ(g.Failed, survives ? 0 : 1);
    }
}

TEST_F(KillAssassin, SixtySecondsFromTheFirstPressWithoutTenKillsFail) {
    for (const auto& [kills, result] : {std::pair{9, 0}, std::pair{10, 1}}) {
        SCOPED_TRACE(std::to_string(kills) + " kills");
        Tmirv_KillAssassin g({30});
        Frames(g, 5000);  // the introduction does not count
        g.MouseDown(Left(700, 50));
        g.Done = 1;  // an assassin that left without a follower: nobody strikes meanwhile
        g.DoneTime = 0;
        Frames(g, 59'980);
        ASSERT_FALSE(g.Over);
        g.Kills = uint16_t(kills);
        Frames(g, 40);
        EXPECT_EQ(g.Over, 1);
        EXPECT_EQ(g.Failed, result ? 0 : 1);
        EXPECT_EQ(MiniGameResult, result);
    }
}

TEST_F(KillAssassin, Game61ReportsToTheEventOnlyInEventState3) {
    const std::string lost = bytes::Of({49, 124, 2, 1, 0, 0, 0xEF, 0xBE, 1});
    struct Case {
        int32_t id;
        uint8_t state;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{61, 3, {lost}}, Case{61, 2, TableLeave(7)}, Case{30, 3, TableLeave(7)}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " state " + std::to_string(c.state));
        events->state = c.state;
        host.ends = 0;
        Tmirv_KillAssassin g({c.id});
        Begin(g, 0);
        UntilArrived(g);
        for (int32_t i = 0; i < 500 && !g.Over; ++i) Frames(g, 20);  // no cut: the blow lands
        ASSERT_EQ(g.Failed, 1);
        Frames(g, 3100);
        EXPECT_EQ(host.ends, 1);
        EXPECT_EQ(Sent(), c.sent);
    }
}

}  // namespace
