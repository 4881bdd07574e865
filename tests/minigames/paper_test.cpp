// The paper-cutting game on the manual frame clock: the stack's geometry per level (levels above 10
// played as 10), cuts judged against the stack's top and lower edge, the marker's run, the clock, and
// the reports of the item variant and the event variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_event.h"
#include "games/minigames/dask_paper.h"
#include "media/zor_graph.h"
#include "net/zor_comm.h"
#include "player/role_host.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "world/games_services.h"
#include "world/zor_controlform_events.h"
#include "minigames/end_counter.h"
#include "minigames/event_message.h"

namespace {

// Keeps only the item number of each use request, as the tests ask just whether the ticket was
// spent.
struct UseRecorder : NullRoleHost {
    std::vector<uint16_t> used;
    void SendUseRequest(uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) override { used.push_back(item); }
};

struct PaperTest : ::testing::Test {
    // Declared before the connection object, which is built from its factory and must be destroyed
    // first.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_ControlEvents> events;
    Made<Tzor_Role> role;
    UseRecorder roleHost;
    EndCounter host;
    // These three values return in the event report as low byte first pairs: 0x0201 becomes 1, 2,
    // then 7, 0 and 9, 0.
    EventMessageValues eventMessage{{0x0201, 7, 9}};
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        FrameTick = 70'000;
        SeedClientRandom(3);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        Tzor_Role::InstallHost(&roleHost);
        // Neither a loss nor a count of sheets, so a game that never writes its result cannot pass
        // for one that wrote 0.
        MiniGameResult = -1;
    }
    void TearDown() override {
        Tzor_Role::InstallHost(nullptr);
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Time moves first, then the game updates. Once the game has asked for its end it is no longer
    // drawn.
    void Frame(TDask_Paper& g, uint32_t ms = 20) {
        FrameTick += ms;
        g.Update();
        if (host.ends == 0) g.Draw();
    }
    void UntilStarted(TDask_Paper& g) {
        // The limit of 200 frames, 4 seconds at 20 ms each, keeps a game that never starts from
        // hanging the test.
        for (int32_t i = 0; i < 200 && !g.Started; ++i) Frame(g);
    }
    // Holds the button until the blade line reaches the wanted line (or passes it), then lets go.
    void CutNear(TDask_Paper& g, int32_t line) {
        g.MouseDown({0, 0, 300, 200});
        Frame(g);
        // The blade line lies 7 pixels below MarkerY. At 0.56 pixels per ms a 1 ms frame moves
        // less than one pixel, so the wanted line is not jumped over.
        for (int32_t i = 0; i < 400 && g.MarkerY + 7 < line; ++i) Frame(g, 1);
        g.MouseUp({0, 0, 300, 200});
        // The release is judged in the following frame, so callers can read the outcome right
        // after this.
        Frame(g);
    }
};

TEST_F(PaperTest, StackGeometryPerLevelWithLevelsOutsideOneToTenClamped) {
    struct Case {
        int32_t level;
        int16_t thickness, top, lower;
        int32_t columnBottom;
    };
    // The numbers hang together: thickness is 17 minus the level, the top is 227 minus five
    // sheets, the lower edge 247 plus five sheets, and the column bottom 27 plus ten sheets. Level
    // 5 gives 12, 167, 307 and 147. Level 40 plays as 10 and level 0 as 1.
    for (const Case& c : {Case{1, 16, 147, 327, 187}, Case{5, 12, 167, 307, 147}, Case{10, 7, 192, 282, 97},
                          Case{40, 7, 192, 282, 97}, Case{11, 7, 192, 282, 97}, Case{0, 16, 147, 327, 187}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TDask_Paper g({6, c.level, 0});
        EXPECT_EQ(g.Thickness, c.thickness);
        EXPECT_EQ(g.StackTop, c.top);
        EXPECT_EQ(g.StackLower, c.lower);
        EXPECT_EQ(g.StackRect.Bottom, c.columnBottom);
        EXPECT_EQ(g.StackRect.Top, 7);
    }
}

TEST_F(PaperTest, ACutCountsOnlyInsideTopAndLowerEdgeBothIncluded) {
    struct Case {
        int32_t offsetFromTop;  // INT32_MIN: the lower edge + 1; INT32_MAX: the lower edge
        bool good;
    };
    for (const Case& c : {Case{0, true}, Case{-1, false}, Case{50, true}, Case{INT32_MAX, true}, Case{INT32_MIN, false}}) {
        TDask_Paper g({26, 1, 0});
        // The edges are known only once the game exists, so the table uses the two extreme
        // integers as marks for them.
        const int32_t b = c.offsetFromTop == INT32_MAX   ? g.StackLower
                          : c.offsetFromTop == INT32_MIN ? g.StackLower + 1
                                                         : g.StackTop + c.offsetFromTop;
        SCOPED_TRACE("blade line " + std::to_string(b));
        // Judged directly, without clock or marker, so the exact edge lines can be tested.
        g.JudgeCut(b);
        EXPECT_EQ(g.Failed, c.good ? 0 : 1);
        EXPECT_EQ(g.SheetsLeft, c.good ? 9 : 10);
        if (c.good) {
            // A good cut takes one sheet of 16 pixels off: the top moves down from 147 to 163 and
            // the column's bottom up from 187 to 171.
            EXPECT_EQ(g.StackTop, 147 + 16);
            EXPECT_EQ(g.StackRect.Bottom, 187 - 16);
            EXPECT_EQ(g.CutLock, b);
        } else {
            // The result is the number of sheets cut, and the first cut already failed.
            EXPECT_EQ(MiniGameResult, 0);
        }
    }
}

TEST_F(PaperTest, MarkerRunsOnlyWhileHeldAndEachReleaseCutsOnce) {
    TDask_Paper g({26, 1, 0});
    g.MouseDown({0, 0, 10, 10});
    EXPECT_EQ(g.Pressed, 0) << "presses during the preparation do not move the marker";
    UntilStarted(g);
    EXPECT_EQ(g.SecondsLeft, 60);
    g.MouseUp({0, 0, 10, 10});
    Frame(g);
    EXPECT_EQ(g.SheetsLeft, 10) << "a release without a press since the start is not judged";

    g.MouseDown({0, 0, 10, 10});
    Frame(g, 100);
    EXPECT_EQ(g.MarkerY, 118 + 56) << "0.56 pixels per ms downward";
    Frame(g, 500);
    // Another 500 ms would carry the marker from 174 to 454, so it is stopped at 339 and its
    // direction is reversed.
    EXPECT_EQ(g.MarkerY, 339) << "turns at the bottom";
    EXPECT_EQ(g.MarkerUp, 1);
    g.MouseUp({0, 0, 10, 10});
    Frame(g);
    // The blade line is 339 plus 7, or 346, below the lower edge at 327.
    EXPECT_EQ(g.Failed, 1) << "a cut below the stack loses";
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(PaperTest, TenGoodCutsWinAndANearTopCutPullsTheMarkerOntoTheNewTop) {
    TDask_Paper g({26, 1, 0});
    UntilStarted(g);
    CutNear(g, g.StackTop);
    ASSERT_EQ(g.SheetsLeft, 9);
    EXPECT_EQ(g.MarkerY, g.StackTop) << "the marker line was above the new top";
    EXPECT_EQ(g.MarkerStartY, g.MarkerY);
    g.MouseUp({0, 0, 0, 0});
    Frame(g);
    EXPECT_EQ(g.SheetsLeft, 9) << "the lock holds until the next press";
    while (g.SheetsLeft > 0 && !g.Failed) CutNear(g, g.StackTop + 2);
    EXPECT_EQ(g.Failed, 0);
    EXPECT_EQ(MiniGameResult, 10);
    Frame(g, 3000);
    // Exactly 3,000 ms is not enough; the end comes only when more than that has passed.
    EXPECT_EQ(host.ends, 0);
    Frame(g, 1);
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(Sent().empty()) << "id 26 reports through the host";
}

TEST_F(PaperTest, ClockRunningOutFailsWithTheSheetsCutSoFar) {
    TDask_Paper g({6, 3, 0});
    UntilStarted(g);
    CutNear(g, g.StackTop + 1);
    CutNear(g, g.StackTop + 1);
    ASSERT_EQ(g.SheetsLeft, 8);
    // Each frame is just longer than a second, so the clock drops by one per frame. Going from 60
    // to -1 takes 61 frames, within the limit of 62.
    for (int32_t i = 0; i < 62 && !g.Failed; ++i) Frame(g, 1001);
    EXPECT_EQ(g.Failed, 1);
    // The clock fails the game below zero and not at zero, so the second that shows 0 can still be
    // played.
    EXPECT_EQ(g.SecondsLeft, -1);
    EXPECT_EQ(MiniGameResult, 2);
    Frame(g, 3000);
    EXPECT_EQ(host.ends, 0);
    Frame(g, 1);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(PaperTest, ItemVariantUsesTheTicketAndReportsAndTheEventVariantReportsInEventState3) {
    struct Case {
        int32_t id;
        bool holdsTicket;
        uint8_t eventState;
        bool win;
        std::vector<uint16_t> used;
        std::vector<std::string> sent;
    };
    const std::string eventWon = bytes::Of({49, 124, 1, 2, 7, 0, 9, 0, 0});
    const std::string eventLost = bytes::Of({49, 124, 1, 2, 7, 0, 9, 0, 1});
    // Id 51 reports win or loss as 1 or 2 in any event state, and spends the ticket only when one
    // is held. Id 63 reports only in state 3 and stays silent in state 2. Id 26 sends nothing
    // itself, even with a ticket and in state 3.
    for (const Case& c : {Case{51, true, 0, true, {58664}, {bytes::Of({155, 55, 1})}},
                          Case{51, false, 0, false, {}, {bytes::Of({155, 55, 2})}},
                          Case{51, false, 3, true, {}, {bytes::Of({155, 55, 1})}},
                          Case{63, false, 3, true, {}, {eventWon}}, Case{63, false, 3, false, {}, {eventLost}},
                          Case{63, false, 2, true, {}, {}}, Case{26, true, 3, false, {}, {}}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + (c.holdsTicket ? " with" : " without") + " the item, state " +
                     std::to_string(c.eventState) + (c.win ? " won" : " lost"));
        // The ticket goes into the second slot, so a search that looks only at the first would
        // miss it.
        role->Page(3).length = 2;
        role->Page(3).slots[1].item = c.holdsTicket ? TDask_Paper::TicketItem : 0;
        events->state = c.eventState;
        // Emptied before the game is constructed, so a ticket spent as early as the constructor is
        // counted.
        roleHost.used.clear();
        host.ends = 0;
        TDask_Paper g({c.id, 1, 0});
        UntilStarted(g);
        if (c.win) {
            while (g.SheetsLeft > 0) g.JudgeCut(g.StackTop);
        } else {
            g.JudgeCut(0);
        }
        Frame(g, 3001);
        EXPECT_EQ(host.ends, 1);
        EXPECT_EQ(roleHost.used, c.used);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(PaperTest, LastCutInTheSecondTheClockShowsZeroStillDecidesTheGame) {
    TDask_Paper g({26, 1, 0});
    UntilStarted(g);
    // Puts the clock on its last playable second. The ten cuts follow without a frame between
    // them, so the clock cannot step in.
    g.SecondsLeft = 0;
    while (g.SheetsLeft > 0) g.JudgeCut(g.StackTop);
    EXPECT_EQ(MiniGameResult, 10);
    Frame(g);
    EXPECT_EQ(host.ends, 0) << "the outcome shows for 3 s before the end";
    // With the 20 ms of the frame before, 3,020 ms have passed since the last cut, which is past
    // the limit.
    Frame(g, 3000);
    EXPECT_EQ(host.ends, 1);
}

}  // namespace
