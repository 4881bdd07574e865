// The five-in-a-row table: the five test against run lengths counted another way, the blinking of the
// winning stones, the per-move countdowns, the own five reported, and the 184 reader's guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "games/tablegames/b_gobang.h"
#include "games/handlers/go_messages.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "minigames/table_game_fixture.h"

namespace {

// The oracle: along direction d through (x, y), how far the colour runs back and forth (each capped at
// 4, as the nine-point line is). A five exists when back + forth + 1 >= 5; its first window starts at
// the farthest point back that still leaves five before the run ends.
struct RunOracle {
    // The index is the direction number that FindFive returns and the five report sends, so the
    // order matters. The signs matter too, because they set the order of the five points:
    // direction 1 runs towards smaller x and larger y.
    static constexpr int32_t Steps[4][2] = {{0, 1}, {-1, 1}, {1, 0}, {1, 1}};
    static int32_t Run(const BoardStones& b, int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t c) {
        int32_t n = 0;
        // OnBoard is tested before the board is indexed, so a run that reaches the edge ends there
        // without reading outside the array.
        for (int32_t px = x + dx, py = y + dy; n < 4 && TB_BoardTable::OnBoard(px, py) &&
                                               b[size_t(px)][size_t(py)].stone == c;
             px += dx, py += dy)
            ++n;
        return n;
    }
    static std::optional<FiveLine> Find(const BoardStones& b, int32_t x, int32_t y, uint8_t c) {
        // Indexes the board directly, so x and y must be on it. FindFive itself also accepts a
        // point off the board and finds nothing.
        if (b[size_t(x)][size_t(y)].stone != c) return std::nullopt;
        for (uint8_t d = 0; d < 4; ++d) {
            const int32_t dx = Steps[d][0], dy = Steps[d][1];
            const int32_t back = Run(b, x, y, -dx, -dy, c), forth = Run(b, x, y, dx, dy, c);
            if (back + forth + 1 < 5) continue;
            FiveLine line{d, {}};
            // With back = 1 and forth = 3 the offsets are -1 to 3. As back is at most 4 and back +
            // forth at least 4, the window stays inside the run and contains (x, y).
            for (int32_t k = 0; k < 5; ++k) line.points[size_t(k)] = {x + dx * (k - back), y + dy * (k - back)};
            return line;
        }
        return std::nullopt;
    }
};

TEST(FindFive, AgreesWithRunLengthsOnRandomBoards) {
    // The fixed seed gives the same boards on every run, so a failing round can be repeated.
    std::mt19937 rng(20261217);
    int32_t fives = 0;
    for (int32_t round = 0; round < 400; ++round) {
        BoardStones board{};
        // Between 30 and 89 percent of the points hold a stone, split at random between the
        // colours, so both sparse and crowded boards occur.
        const uint32_t density = 30 + rng() % 60;
        for (auto& column : board)
            for (auto& p : column) p.stone = rng() % 100 < density ? uint8_t(1 + rng() % 2) : 0;
        for (int32_t x = 0; x < 19; ++x)
            for (int32_t y = 0; y < 19; ++y)
                for (uint8_t c : {1, 2}) {
                    // Both colours are tried at every point, which also covers empty points and
                    // stones of the other colour, where neither side may find a five.
                    const auto want = RunOracle::Find(board, x, y, c);
                    const auto got = FindFive(board, x, y, c);
                    ASSERT_EQ(got.has_value(), want.has_value()) << round << " " << x << "," << y;
                    if (!got) continue;
                    ++fives;
                    ASSERT_EQ(got->direction, want->direction);
                    ASSERT_EQ(got->points, want->points) << "the first window in scan order";
                }
    }
    EXPECT_GT(fives, 1000) << "the boards must hold fives for the comparison to mean anything";
}

TEST(FindFive, SixWinsAndTheEdgeBreaksALine) {
    BoardStones board{};
    for (int32_t x = 13; x < 19; ++x) board[size_t(x)][0].stone = 1;  // six along the top edge
    const auto six = FindFive(board, 18, 0, 1);
    ASSERT_TRUE(six);
    EXPECT_EQ(six->direction, 2);
    // From x = 18 the line reaches back four points, so the window is 14 to 18 and the sixth stone
    // at 13 is left out.
    EXPECT_EQ(six->points.front(), (std::pair<int32_t, int32_t>{14, 0}));
    EXPECT_TRUE(FindFive(board, 13, 0, 1)) << "six in a row, from its other end";
    BoardStones edge{};
    for (int32_t y = 0; y < 4; ++y) edge[0][size_t(y)].stone = 2;
    edge[1][18].stone = 2;  // no wrap from the top of one column to the bottom of another
    EXPECT_FALSE(FindFive(edge, 0, 0, 2));
    EXPECT_FALSE(FindFive(edge, 0, 0, 1)) << "the other colour";
    EXPECT_FALSE(FindFive(edge, 19, 0, 2)) << "off the board";
}

struct GoBangTest : TableGameTest {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ManManager> men;

    GoBangTest() {
        men->ownId = 500;
        MiniGamePlayers() = {500, 600};
        // Here the first value is the time for one move in seconds, not minutes for the whole game
        // as in Go.
        TableGameHandOver() = {60, 1};
    }
    ~GoBangTest() override { MiniGamePlayers().clear(); }
    static MiniGameMouse OnPoint(int32_t x, int32_t y) { return Left(285 + 21 * x + 10, 45 + 21 * y + 10); }
    static void Receive(uint8_t sub, std::initializer_list<int> body) { HandleGoBangMessage(sub, bytes::Of(body)); }
    void Press(TB_GoBang& g, int32_t x, int32_t y) {
        g.MouseDown(Left(x, y));
        Frames(g, 300);
    }
    void Answer(TB_GoBang& g, bool yes) {
        ASSERT_TRUE(g.BoxOpen());
        const TB_SGameBtn& b = yes ? *g.Box().YesButton : *g.Box().NoButton;
        Press(g, b.X + 5, b.Y + 5);
    }
    static std::string BoxText(TB_GoBang& g) {
        std::string t;
        for (const auto& line : g.Box().Lines) t += line.text;
        return t;
    }
};

TEST_F(GoBangTest, BeforeTheFirstGameResignAndDrawDoNothing) {
    TB_GoBang g;
    EXPECT_FALSE(g.BoxOpen()) << "no rules text";
    Press(g, 720, 196);
    Press(g, 720, 260);
    EXPECT_FALSE(g.BoxOpen());
    // No start message has arrived, so nobody has the turn and the click sends nothing.
    g.MouseDown(OnPoint(3, 3));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GoBangTest, TheOwnMovePassesTheTurnAtOnceAndItsEchoCountsNothing) {
    TB_GoBang g;
    Receive(110, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g.SecondsLeft(0), 60u);
    EXPECT_EQ(g.OwnColour, 1);
    g.MouseDown(OnPoint(3, 3));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 110, 7, 1, 1, 3, 3})}));
    // Unlike Go, the click itself moves the clock to the opponent, without waiting for the echo.
    EXPECT_TRUE(g.TurnTimers[1].Running);
    EXPECT_FALSE(g.TurnTimers[0].Running);
    Receive(111, {1, 1, 3, 3, 2, 0});
    EXPECT_EQ(g.MoveCount[0], 1);
    EXPECT_EQ(g.MovesText[0], "第1手"_gbk);
    EXPECT_TRUE(g.TurnTimers[1].Running) << "the echo does not pass the turn again";
    Receive(111, {2, 2, 4, 4, 5, 0});
    EXPECT_EQ(g.MoveCount[1], 1);
    EXPECT_TRUE(g.TurnTimers[0].Running);
    // The opponent's move used 5 of the 60 seconds.
    EXPECT_EQ(g.SecondsLeft(1), 55u) << "the server's seconds used";
}

TEST_F(GoBangTest, TheOwnFiveIsReportedWithItsDirectionAndBlinksForFiveSeconds) {
    TB_GoBang g;
    Receive(110, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    // Four stones are set directly on the board, so no message or clock is involved until the
    // click adds the fifth at (10, 9).
    for (int32_t y = 5; y < 9; ++y) g.At(10, y).stone = 1;
    g.MouseDown(OnPoint(10, 9));
    // The move goes first, then the five with its last stone and direction; the final 0 is the
    // line of constant x.
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 110, 7, 1, 1, 10, 9}),
                                                 bytes::Of({152, 113, 7, 1, 1, 10, 9, 0})}));
    EXPECT_FALSE(g.TurnTimers[0].Running || g.TurnTimers[1].Running) << "no clock until the server answers";
    // Timer slots can be null, so the running ones are counted instead of taking the size.
    ASSERT_EQ(std::count_if(g.BlinkTimers.begin(), g.BlinkTimers.end(), [](auto& t) { return t != nullptr; }), 5);
    g.StartBlink(10, 7);
    EXPECT_EQ(g.BlinkTimers.size(), 5u) << "a stone that blinks gets no second timer";

    Receive(112, {1});
    std::vector<uint8_t> shown;
    // 52 samples, 100 ms apart, run past the five seconds of blinking and also past the three
    // seconds before the question.
    for (int32_t t = 0; t < 5200; t += 100) {
        Frames(g, 100);
        shown.push_back(g.At(10, 5).visible);
    }
    // Remaining 499..400 is visible while the hundredths mod 100 are 50 or more.
    EXPECT_EQ(shown[0], 1);
    // After 600 ms about 440 hundredths remain, and 40 is below 50, so the stone is hidden. After
    // 1,100 ms about 390 remain and it shows again.
    EXPECT_EQ(shown[5], 0);
    EXPECT_EQ(shown[10], 1);
    // Five of the ten samples in each second are hidden, which makes 25 over five seconds.
    EXPECT_EQ(std::count(shown.begin(), shown.begin() + 50, 0), 25);
    EXPECT_EQ(shown.back(), 1) << "visible for good after five seconds";
    EXPECT_TRUE(std::all_of(g.BlinkTimers.begin(), g.BlinkTimers.end(), [](auto& t) { return t == nullptr; }));
    EXPECT_EQ(BoxText(g), "你赢了！是否再玩一局？"_gbk) << "asked 3 s after the win";
}

TEST_F(GoBangTest, TheOpponentsFiveStopsTheClocksAndTheQuestionWaitsThreeSeconds) {
    TB_GoBang g;
    Receive(110, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int32_t i = 0; i < 4; ++i) g.At(i + 2, i + 2).stone = 2;
    // (6, 6) completes the diagonal from (2, 2). A received move is tested for a five as well, so
    // the game stops before the result message arrives.
    Receive(111, {2, 2, 6, 6, 0, 0});
    EXPECT_EQ(g.Active, 0);
    EXPECT_FALSE(g.TurnTimers[0].Running);
    Receive(112, {2});
    // The wait starts with the result message: 2,980 ms is just short of three seconds, and the
    // next 60 ms pass it.
    Frames(g, 2980);
    EXPECT_FALSE(g.BoxOpen());
    Frames(g, 60);
    EXPECT_EQ(BoxText(g), "你输了！是否再玩一局？"_gbk);
    Answer(g, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 112, 7, 1})}));
}

TEST_F(GoBangTest, TheOwnCountdownSendsTheTimeOutOnceTheOpponentsReloads) {
    TableGameHandOver() = {5, 1};
    TB_GoBang g;
    Receive(110, {2, 0, 0, 0, 0, 0, 0, 0, 0});  // seat 1 moves first
    Frames(g, 6000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g.TurnTimers[1].Running);
    // The five seconds ran out within the six and the countdown restarted, leaving about four; the
    // bound allows for the length of a frame.
    EXPECT_GE(g.SecondsLeft(1), 3u) << "started again from the full time";
    // Seat 2 moves with colour 1, because mode 2 gives black to seat 1. This starts the own
    // countdown.
    Receive(111, {2, 1, 0, 0, 0, 0});
    Frames(g, 6000);
    // The time-out is kind 3 here, while the Go table sends kind 4. Six more seconds with the box
    // open add no second one.
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 111, 7, 1, 3, 0})}));
    EXPECT_EQ(BoxText(g), "时间到！是否再玩一局？"_gbk);
    Frames(g, 6000);
    EXPECT_TRUE(Sent().empty());
    Answer(g, false);
    std::vector<std::string> leave = TableLeave(7);
    leave.insert(leave.begin(), bytes::Of({152, 112, 7, 2}));
    EXPECT_EQ(Sent(), leave);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(GoBangTest, TheFourthDrawRequestIsRefusedAndTheOpponentLeavingWaitsForTheBox) {
    TB_GoBang g;
    Receive(110, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int32_t i = 0; i < 3; ++i) {
        Press(g, 720, 260);
        Answer(g, true);
    }
    EXPECT_EQ(Sent(), std::vector<std::string>(3, bytes::Of({152, 111, 7, 1, 2, 0})));
    Press(g, 720, 260);
    EXPECT_EQ(BoxText(g), "求和的次数已超过三次，无法再使用"_gbk);
    // The refusal has no buttons and closes when clicked, which clears the way for the next box.
    g.MouseDown(Left(g.Box().X + 5, g.Box().Y + 5));

    // Kind 5 means the opponent left. The Go table sends its leave on arrival, but this one holds
    // both the leave and the end until the box is answered.
    Receive(113, {2, 5});
    EXPECT_TRUE(Sent().empty()) << "nothing is sent until the box is closed";
    Answer(g, true);
    EXPECT_EQ(Sent(), TableLeave(7));
    EXPECT_EQ(host.ends, 1);
}

TEST_F(GoBangTest, TheReaderDropsBadBodies) {
    TB_GoBang g;
    const struct {
        uint8_t sub;
        std::string body;
    } bad[] = {
        {110, bytes::Of({1, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})},
        {111, bytes::Of({0, 1, 3, 3, 0, 0})},
        {111, bytes::Of({1, 1, 3, 25, 0, 0})},
        {112, bytes::Of({0})},
        {112, {}},
        {113, bytes::Of({2, 2})},  // the answer is required unless the kind is 5
    };
    for (const auto& c : bad) EXPECT_THROW(HandleGoBangMessage(c.sub, c.body), RangeError) << int(c.sub);
    // No start was accepted, so the table is still without a game, and the rejected moves left no
    // stone.
    EXPECT_EQ(g.Active, 0);
    EXPECT_EQ(g.At(3, 3).stone, 0);
    // The same length that fails for kind 2 is enough for kind 5, and the box opens even though no
    // game has started.
    Receive(113, {2, 5});
    EXPECT_TRUE(g.BoxOpen());
}

}  // namespace
