// The river-crossing puzzle: its three rules on the bank flags, a shortest solution found here by a
// breadth-first search over the crossing rules and replayed through clicks, crossings that fail, and the
// go button picture of each display.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "base/settings.h"
#include "games/minigames/mirv_passriver.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "support/mirv_passriver_art.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "minigames/end_counter.h"
#include "world/games_services.h"

namespace {

using R = Tmirv_PassRiver;

// ---- the test's own model of the puzzle: bit i set = person i on the left bank, bit 8 = raft left ----
constexpr uint32_t AllLeft = 0x1FF;

// Checks a state after a crossing, where raft passengers already count as being on the bank they
// head for. The raft bit plays no part. Only the hero's, master's and wife's separations matter,
// each judged by who stands on one given bank.
bool Safe(uint32_t s) {
    auto left = [&](int i) { return (s >> i) & 1u; };
    auto anyWith = [&](std::initializer_list<int> who, uint32_t bank) {
        for (int i : who)
            if (left(i) == bank) return true;
        return false;
    };
    // The bank looked at is the robber's, not the hero's. With the hero gone alone, s is 0x0FE:
    // bits 0 and 1 differ and bits 2 to 7 share the robber's bank, so it is refused. A robber
    // alone on the right passes, since nobody has his bit value.
    if (left(0) != left(1) && anyWith({2, 3, 4, 5, 6, 7}, left(1))) return false;
    // This and the next test mirror each other: the master apart from the wife must have neither 6
    // nor 7 beside him, and the wife apart from the master must have neither 3 nor 4 beside her.
    if (left(5) != left(2) && anyWith({6, 7}, left(2))) return false;
    if (left(2) != left(5) && anyWith({3, 4}, left(5))) return false;
    return true;
}

// Each crossing: the one or two people it carries (a rower among them).
std::vector<std::vector<int>> ShortestCrossings() {
    // Maps each state reached to its predecessor and the group that crossed to get there. It
    // serves both as the visited set and as the trail for rebuilding the path.
    std::map<uint32_t, std::pair<uint32_t, std::vector<int>>> from;
    std::queue<uint32_t> open;
    open.push(AllLeft);
    // The start is its own predecessor, so it counts as visited and the walk back has a place to
    // stop.
    from[AllLeft] = {AllLeft, {}};
    while (!open.empty()) {
        const uint32_t s = open.front();
        open.pop();
        // State 0 means all eight people and the raft are on the right. States leave the queue in
        // order of crossings used, so the first time it comes out the path to it is a shortest
        // one.
        if (s == 0) break;
        const uint32_t raftLeft = (s >> 8) & 1u;
        // Only people on the raft's own bank can board, so the raft bit picks which bit value
        // counts as here.
        std::vector<int> here;
        for (int i = 0; i < 8; ++i)
            if (((s >> i) & 1u) == raftLeft) here.push_back(i);
        for (size_t a = 0; a < here.size(); ++a)
            for (size_t b = a; b < here.size(); ++b) {
                // The inner loop starts at b equal to a, and that pair stands for a lone
                // passenger. Every group of one or two is therefore tried once, without mirrored
                // pairs.
                std::vector<int> group{here[a]};
                if (b != a) group.push_back(here[b]);
                // Only persons 0, 2 and 5 can row, so a group without any of them cannot move the
                // raft.
                const bool rower = std::any_of(group.begin(), group.end(), [](int i) { return i == 0 || i == 2 || i == 5; });
                if (!rower) continue;
                // Flipping bits moves things in either direction, so one expression serves both
                // banks. From 0x1FF with group 0 and 1, the raft flip gives 0x0FF and the two
                // people give 0x0FC.
                uint32_t next = s ^ (1u << 8);
                for (int i : group) next ^= 1u << i;
                // A state already in the map was found with no more crossings than now, so its
                // first predecessor must be kept.
                if (!Safe(next) || from.count(next)) continue;
                from[next] = {s, group};
                open.push(next);
            }
    }
    std::vector<std::vector<int>> path;
    // Walks back from the goal to the start and puts each group in front, which leaves the
    // crossings in playing order. If the goal had not been reached, from.at would throw instead of
    // giving an empty path.
    for (uint32_t s = 0; s != AllLeft; s = from.at(s).first) path.insert(path.begin(), from.at(s).second);
    return path;
}

// Drives a real game by clicks and a hand-moved FrameTick. The counter stands in the services
// slot, so the end of the game shows as counter.ends and the helpers stop drawing once it is no
// longer zero.
class PassRiver : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 50'000;
        counter.ends = 0;
        GamesServicesSlot().Install(&counter);
        MiniGameResult = 0;
        game = std::make_unique<R>();
    }
    void TearDown() override {
        // The game is destroyed while the counter is still installed, and only then is the slot
        // emptied.
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    // One step of 20 ms. The hook runs after the drawing, so it sees the state that this frame
    // produced, and it is skipped on the frame that ends the game.
    void Frame() {
        FrameTick += 20;
        if (counter.ends == 0) game->Draw();
        if (afterFrame && counter.ends == 0) afterFrame();
    }
    void Frames(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) Frame();
    }
    void Click(int32_t x, int32_t y) { game->MouseDown({0, 0, x, y}); }
    // A point of the person's box that no other person's box holds.
    void ClickPerson(int who) {
        // Tries points 3 pixels apart in the person's current box, which moves with the person,
        // and takes the first that lies in no other box. Right and bottom edges count as outside.
        const PicRect& b = game->People[size_t(who)].Box;
        for (int32_t y = b.Top; y < b.Bottom; y += 3)
            for (int32_t x = b.Left; x < b.Right; x += 3) {
                bool alone = true;
                for (int o = 0; o < 8; ++o) {
                    const PicRect& ob = game->People[size_t(o)].Box;
                    if (o != who && x >= ob.Left && x < ob.Right && y >= ob.Top && y < ob.Bottom) alone = false;
                }
                if (alone) return Click(x, y);
            }
        // FAIL returns from this helper only, so the calling test goes on unless it checks for a
        // fatal failure itself.
        FAIL() << "no free point on person " << who;
    }
    void Go() { Click(450, 450); }
    void Start() {
        Click(5, 5);  // leaves the introduction; lands on nobody
        Frame();
    }
    void UntilDocked() {
        // Gives up after 200 frames, 4 seconds of game time, so a raft that never docks fails the
        // test instead of hanging it.
        for (int i = 0; i < 200 && game->Crossing; ++i) Frame();
        ASSERT_FALSE(game->Crossing);
    }
    // Passengers stay aboard after docking, so those not in the new group must get off first. The
    // raft has two seats, and boarding before that could find it full.
    void Cross(const std::vector<int>& group) {
        for (int i = 0; i < 8; ++i)
            if (game->People[size_t(i)].OnRaft && std::find(group.begin(), group.end(), i) == group.end()) ClickPerson(i);
        for (int i : group)
            if (!game->People[size_t(i)].OnRaft) ClickPerson(i);
        for (int i : group) ASSERT_TRUE(game->People[size_t(i)].OnRaft) << i;
        Go();
        ASSERT_TRUE(game->Crossing);
        Frame();
        UntilDocked();
    }

    EndCounter counter;
    std::function<void()> afterFrame;
    std::unique_ptr<R> game;
    uint32_t saved_ = 0;
};

TEST(PassRiverRules, JudgeTheBankFlagsAndReportOnlyTheFirstBrokenRule) {
    struct Case {
        const char* name;
        std::array<uint8_t, 8> onLeft;
        uint8_t robber, master, wife;
    };
    // The last two rows each break two rules at once. In the master's row, 6 and 7 are with him on
    // the right while 3 and 4 are with the wife on the left, yet only MasterStrikes may be set.
    const Case cases[] = {
        {"everybody together", {1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0},
        {"hero away from robber and others", {0, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 0},
        {"robber alone is harmless", {1, 0, 1, 1, 1, 1, 1, 1}, 0, 0, 0},
        {"master without wife, male disciple by him", {1, 1, 1, 1, 1, 0, 0, 1}, 0, 1, 0},
        {"master without wife, male disciples away", {1, 1, 1, 1, 1, 0, 0, 0}, 0, 0, 0},
        {"wife without master, female disciple by her", {1, 1, 0, 1, 0, 1, 1, 1}, 0, 0, 1},
        {"master's rule before the wife's", {1, 1, 0, 1, 1, 1, 0, 0}, 0, 1, 0},
        {"robber's rule first", {0, 1, 0, 1, 1, 1, 1, 1}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R game;
        for (int i = 0; i < 8; ++i) game.People[size_t(i)].OnLeft = c.onLeft[size_t(i)];
        // A value that is neither 0 nor 1 shows whether CheckRules wrote the result: it must
        // become 0 on a broken rule and stay 7 otherwise.
        MiniGameResult = 7;
        const bool broken = game.CheckRules();
        EXPECT_EQ(broken, c.robber || c.master || c.wife);
        EXPECT_EQ(game.RobberStrikes, c.robber);
        EXPECT_EQ(game.MasterStrikes, c.master);
        EXPECT_EQ(game.WifeStrikes, c.wife);
        EXPECT_EQ(game.RuleChecked, broken ? 1 : 0);
        EXPECT_EQ(MiniGameResult, broken ? 0 : 7);
    }
}

TEST_F(PassRiver, TheShortestSolutionReplayedThroughClicksWins) {
    const auto crossings = ShortestCrossings();
    // The count has to be odd, since the raft starts on the left and must finish on the right.
    ASSERT_EQ(crossings.size(), 17u);
    Start();
    uint32_t won = 0;
    afterFrame = [&] {
        // Keeps the tick of the first frame on which the win holds. Later frames must not move it,
        // because the delay before the end is measured from it.
        if (!won && game->CheckWin()) won = FrameTick;
    };
    for (size_t k = 0; k < crossings.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(won, 0u);
        Cross(crossings[k]);
        // An ASSERT that fails inside Cross leaves only Cross, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        ASSERT_FALSE(game->Failed);
    }
    // The last two may stay on the raft: their right-bank flags count, from the raft's first step on.
    EXPECT_EQ(game->RaftX, 391);
    ASSERT_NE(won, 0u);
    EXPECT_EQ(MiniGameResult, 1);
    while (counter.ends == 0 && FrameTick - won < 7000) Frame();
    EXPECT_EQ(counter.ends, 1);
    // The end comes 6 seconds after the win, with a margin of three 20 ms frames.
    EXPECT_GE(FrameTick - won, 6000u);
    EXPECT_LE(FrameTick - won, 6060u);
    EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(PassRiver, BadCrossingsFailAtTheFirstRaftStepAndEndThreeSecondsLater) {
    struct Case {
        const char* name;
        std::vector<int> group;
        // A pointer to the member lets one loop check a different rule's flag for each row.
        uint8_t R::*rule;
    };
    const Case cases[] = {
        {"the hero leaves the robber behind", {0}, &R::RobberStrikes},
        {"the wife leaves the master with the male disciples", {5}, &R::MasterStrikes},
        {"the master leaves the wife with the female disciples", {2}, &R::WifeStrikes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game. TearDown must come first: it restores FrameTick, so that
        // SetUp saves the real value again and not this test's.
        TearDown();
        SetUp();
        Start();
        for (int i : c.group) ClickPerson(i);
        Go();
        ASSERT_TRUE(game->Crossing);
        EXPECT_FALSE(game->Failed);  // nobody counts as moved before the first step
        Frames(60);
        EXPECT_TRUE(game->Failed);
        EXPECT_EQ((*game).*c.rule, 1);
        const uint32_t failed = game->FailTime;
        // Clicks do nothing any more; the raft still docks.
        Go();
        while (FrameTick + 20 - failed <= 3000 && counter.ends == 0) Frame();
        // The loop above stops where one more frame would pass 3000 ms since the failure, so the
        // game must still be running here and the next frame must end it.
        EXPECT_EQ(counter.ends, 0);
        Frame();
        EXPECT_EQ(counter.ends, 1);
        EXPECT_EQ(MiniGameResult, 0);
    }
}

TEST_F(PassRiver, ClicksBoardAndLeaveOnlyOnTheRaftsBankAndGoNeedsARower) {
    // The press that leaves the introduction already boards the robber.
    ClickPerson(1);
    EXPECT_EQ(game->Started, 1);
    EXPECT_EQ(game->People[1].OnRaft, 1);
    EXPECT_EQ(game->People[1].Seat, 1);
    Go();
    EXPECT_EQ(game->NoRower, 1);
    EXPECT_EQ(game->Crossing, 0);
    ClickPerson(3);
    EXPECT_EQ(game->People[3].Seat, 2);
    ClickPerson(4);  // the raft is full
    EXPECT_EQ(game->People[4].OnRaft, 0);
    ClickPerson(1);  // gets off again, freeing seat 1
    EXPECT_EQ(game->People[1].OnRaft, 0);
    EXPECT_EQ(game->People[1].X, 163);
    EXPECT_EQ(game->Seat1Taken, 0);
    ClickPerson(0);
    // Seat 2 is still held by the disciple, so the hero gets the freed seat 1 and not the next
    // number up.
    EXPECT_EQ(game->People[0].Seat, 1);
    ClickPerson(3);  // the disciple gets off, the robber boards beside the hero
    ClickPerson(1);
    Go();
    EXPECT_EQ(game->NoRower, 0);
    ASSERT_EQ(game->Crossing, 1);
    const int32_t x = game->RaftX;
    ClickPerson(2);  // ignored while crossing
    EXPECT_EQ(game->People[2].OnRaft, 0);
    Frame();
    UntilDocked();
    EXPECT_EQ(game->RaftX, 391);
    EXPECT_GT(game->RaftX, x);
    EXPECT_FALSE(game->Failed);
    ClickPerson(2);  // on the other bank: nothing
    EXPECT_EQ(game->People[2].OnRaft, 0);
    ClickPerson(1);
    EXPECT_EQ(game->People[1].OnRaft, 0);
    EXPECT_EQ(game->People[1].FacesRight, 1);
    EXPECT_EQ(game->People[1].X, 650);
    // The robber is then alone on the right, which breaks no rule, so the trip back must dock
    // without a failure.
    Go();  // the hero rows back alone
    Frame();
    UntilDocked();
    EXPECT_EQ(game->RaftX, 127);
    EXPECT_FALSE(game->Failed);
}

TEST_F(PassRiver, TheClockStartsAtTheFirstClickAndRunsOutAfter120Seconds) {
    Frames(10'000);  // the introduction does not count
    Start();
    // Start already used one frame, so this reaches 119,980 ms after the click. The next 100 ms
    // carry the clock past 120 seconds.
    Frames(119'960);
    EXPECT_FALSE(game->Failed);
    Frames(100);
    EXPECT_TRUE(game->Failed);
    // No rule was broken, which tells a failure by the clock from one by the bank flags.
    EXPECT_EQ(game->RuleChecked, 0);
    Frames(3100);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST(PassRiverGoButton, TheSimplifiedDisplayDrawsTheUiPictureAndTheOtherTheArchivesButton) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    fixtures::WriteMrg(dir / "pic" / "DaskGame4.mrg", fixtures::PassRiverSpriteEntries());
    const int32_t savedType = ChineseType;
    const uint32_t savedTick = FrameTick;
    // Pure blue and pure green as 16-bit 5-6-5 pixels, so a single pixel tells which source the
    // button came from.
    constexpr uint16_t UiBlue = 0x001F, ArchiveGreen = 0x07E0;
    struct Case {
        const char* name;
        int32_t chineseType;
        bool cacheHolds;
        uint16_t colour;
    };
    const Case cases[] = {
        {"simplified, from the UI pictures", 0, true, UiBlue},
        {"traditional, from the archive", 1, true, ArchiveGreen},
        {"simplified without the UI picture: the archive's", 0, false, ArchiveGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChineseType = c.chineseType;
        Tzor_CachePicDB::UiArchives ui;
        // When the picture is to be missing, the archive still holds the same bytes under another
        // name, so it is the lookup by name that fails and not the loading of the archive.
        ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(
            c.cacheHolds ? fixtures::PassRiverUiEntries() : std::vector<fixtures::MrgEntry>{{"other", fixtures::PassRiverUiEntries()[0].bytes}}));
        // The cache must exist before the game is built, since the checks right after construction
        // already expect the button's source to be chosen.
        make<Tzor_CachePicDB>(std::move(ui), Tzor_CachePicDB::NewsArchives{});
        R game;
        EXPECT_EQ(game.GoCachePic >= 0, c.chineseType == 0 && c.cacheHolds);
        EXPECT_EQ(game.GoPic.Loaded, game.GoCachePic < 0);
        game.Started = 1;
        FrameTick = game.StartTime + 20;
        SceneFramePic.SetSize(800, 600);  // a fresh black picture
        game.Draw();
        EXPECT_EQ(SceneFramePic.PixelAt(R::GoButton.Left + 2, R::GoButton.Top + 2), c.colour);
        EXPECT_EQ(SceneFramePic.PixelAt(R::GoButton.Left + 20, R::GoButton.Top + 20), 0xFFFF);
        destroy<Tzor_CachePicDB>();
    }
    // The loop uses only EXPECT checks, which do not return, so these process-wide values are
    // restored even when a case fails.
    ChineseType = savedType;
    FrameTick = savedTick;
    SetRoots({}, {});
}

}  // namespace
