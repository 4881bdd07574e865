// The Go table on the manual frame clock: clicks on the board and the buttons as a player makes them,
// the server's messages through the 184 reader, and what goes out on the wire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "games/tablegames/b_go_game.h"
#include "games/handlers/go_messages.h"
#include "games/handlers/table_game_messages.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "minigames/table_game_fixture.h"

namespace {

constexpr int32_t OwnIdOfTest = 500, OpponentIdOfTest = 600;

// Seats follow the order of the player list: the own id comes first here, which makes the own seat
// 0. Tests that need seat 1 swap the list before they create the table.
struct GoTableTest : TableGameTest {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ManManager> men;
    CapturedNotices notes;

    GoTableTest() {
        men->ownId = OwnIdOfTest;
        MiniGamePlayers() = {OwnIdOfTest, OpponentIdOfTest};
        // The first value is the Go clock in minutes: 10 gives a clock text of 10:00, and the
        // clock test uses 1.
        TableGameHandOver() = {10, 1};
    }
    // The player list is shared state that outlives the fixture, so it is emptied for the next
    // test.
    ~GoTableTest() override { MiniGamePlayers().clear(); }

    // Points are 21 pixels apart and the added 10 aims inside the point's cell: (3, 4) becomes the
    // click 358, 139.
    static MiniGameMouse OnPoint(int32_t x, int32_t y) { return Left(285 + 21 * x + 10, 45 + 21 * y + 10); }
    // Presses a control and lets its pressed look run out, so that its click fires.
    template <class G>
    void Press(G& g, int32_t x, int32_t y) {
        g.MouseDown(Left(x, y));
        Frames(g, 300);
    }
    template <class G>
    void Answer(G& g, bool yes) {
        // This stops the helper before it dereferences a button of a closed box. The button's
        // position is passed to Press by value, so the click may close or replace the box.
        ASSERT_TRUE(g.BoxOpen());
        const TB_SGameBtn& b = yes ? *g.Box().YesButton : *g.Box().NoButton;
        Press(g, b.X + 5, b.Y + 5);
    }
    // The box's text with its wrapped lines joined again.
    template <class G>
    static std::string BoxText(G& g) {
        std::string t;
        for (const auto& line : g.Box().Lines) t += line.text;
        return t;
    }
    static void Receive(uint8_t sub, std::initializer_list<int> body) { HandleGoMessage(sub, bytes::Of(body)); }
    // A started game in mode 1 (seat 0, the own seat, plays black and moves first), the rules box closed.
    TB_GoGame& Started(TB_GoGame& g) {
        // The rules box has to go first, because an open box blocks clicks on the board.
        Press(g, g.Box().X + 80, g.Box().Y + 105);  // the rules' OK
        // The body is the mode byte, the own score and the opponent's score, each score four bytes
        // with the low byte first: here 5 and 7.
        Receive(100, {1, 5, 0, 0, 0, 7, 0, 0, 0});
        // Taking the sent messages also empties the record, so each test compares just what
        // follows the start.
        Sent();
        return g;
    }
};

TEST_F(GoTableTest, ACreatedTableShowsTheRulesAndAStartSetsSeatsColoursScoresAndClocks) {
    MiniGamePlayers() = {OpponentIdOfTest, OwnIdOfTest};
    TB_GoGame g;
    ASSERT_TRUE(g.BoxOpen());
    EXPECT_EQ(g.Box().ButtonMode, 2);
    EXPECT_EQ(BoxText(g), "胜利条件1.食子数大于对手或2.已方总棋子数>180"_gbk);
    EXPECT_EQ(g.Active, 1);
    EXPECT_EQ(g.ToMove, (std::array<uint8_t, 2>{0, 0}));

    // Mode 2 gives black and the first move to seat 1, which is the own seat after the swap above.
    // Four 0xFF bytes read as a signed number are -1.
    Receive(100, {2, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0});
    EXPECT_EQ(g.OwnSeat, 1);
    EXPECT_EQ(g.OwnColour, 1) << "mode 2: seat 1 plays black";
    EXPECT_EQ(g.ToMove, (std::array<uint8_t, 2>{0, 1}));
    EXPECT_EQ(g.ScoreText[1], "-1") << "the own score is signed";
    EXPECT_EQ(g.ScoreText[0], "3");
    EXPECT_EQ(g.MovesText[0], "25手"_gbk);
    EXPECT_EQ(g.ClockTexts[1], "10:00");
    EXPECT_EQ(g.CapturesText[0], "食子:0"_gbk);
}

TEST_F(GoTableTest, AClickPlaysOnlyAnEmptyPointOnTheOwnTurnAndWaitsForTheEcho) {
    TB_GoGame g;
    Started(g);
    g.MouseDown(Left(100, 100));  // off the board
    g.MouseDown(OnPoint(3, 4));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 80, 7, 1, 1, 3, 4})}));
    // The stone is on the board as soon as the click is sent, before the server's echo.
    EXPECT_EQ(g.At(3, 4).stone, 1);
    g.MouseDown(OnPoint(5, 5));
    EXPECT_TRUE(Sent().empty()) << "no second stone before the echo";

    // The bytes are the seat counted from 1, the colour, x, y and the seconds used in two bytes.
    // 30 seconds off 10:00 leave 9:30, and the turn goes to the other seat.
    Receive(101, {1, 1, 3, 4, 30, 0});
    EXPECT_EQ(g.ToMove, (std::array<uint8_t, 2>{0, 1}));
    EXPECT_EQ(g.ClockTexts[0], "9:30");
    // This move hands the turn back, so the next click can be refused only because the point is
    // taken.
    Receive(101, {2, 2, 5, 5, 0, 0});
    g.MouseDown(OnPoint(5, 5));
    EXPECT_TRUE(Sent().empty()) << "occupied point";
    Receive(104, {2, 2});  // the opponent asks for a draw: the box opens
    g.MouseDown(OnPoint(6, 6));
    EXPECT_TRUE(Sent().empty()) << "the box is open";
}

TEST_F(GoTableTest, TheKoPointRefusesAClickUntilTheNextMoveOrPass) {
    TB_GoGame g;
    Started(g);
    // It is the own turn and the point is empty, so the ko mark alone explains the refusal and its
    // notice.
    Receive(106, {9, 9});
    EXPECT_EQ(g.KoPoint, PackBoardPoint(9, 9));
    g.MouseDown(OnPoint(9, 9));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"此点为打劫点，下一手才能下"_gbk}));
    EXPECT_EQ(g.At(9, 9).stone, 0);

    Receive(103, {2});  // a pass by the opponent clears it and gives the turn back
    Answer(g, true);     // "对方放弃这一手"
    g.MouseDown(OnPoint(9, 9));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 80, 7, 1, 1, 9, 9})}));
}

TEST_F(GoTableTest, MovesLeftCountsDownToOneAndStartsAgainAt25) {
    TB_GoGame g;
    Started(g);
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 26; ++i) {
        // The same seat moves every time, since the reader accepts a move out of turn. The
        // remainder and quotient by 19 give 26 different points: i = 25 is (6, 1).
        Receive(101, {1, 1, i % 19, i / 19, 0, 0});
        seen.push_back(g.MovesLeft[0]);
    }
    EXPECT_EQ(seen.front(), 24);
    EXPECT_EQ(seen[23], 1);
    // The 24th move leaves 1; the 25th would leave 0 and shows 25 instead.
    EXPECT_EQ(seen[24], 25);
    EXPECT_EQ(seen[25], 24);
    EXPECT_EQ(g.MovesText[0], "24手"_gbk);
    EXPECT_EQ(g.MovesLeft[1], 25);
}

TEST_F(GoTableTest, CapturesCountByColourAndOnlyForPointsThatHeldAStone) {
    MiniGamePlayers() = {OpponentIdOfTest, OwnIdOfTest};
    TB_GoGame g;
    Started(g);  // own seat 1 plays white
    ASSERT_EQ(g.OwnColour, 2);
    Receive(101, {1, 1, 0, 0, 0, 0});
    Receive(101, {2, 2, 1, 1, 0, 0});
    Receive(101, {1, 1, 2, 2, 0, 0});
    // The body is a list of x, y pairs: black at (0, 0), white at (1, 1), black at (2, 2) and the
    // empty (18, 18), which counts for nobody.
    Receive(102, {0, 0, 1, 1, 2, 2, 18, 18});
    EXPECT_EQ(g.Captures[1], 2) << "the own seat took the two black stones";
    EXPECT_EQ(g.Captures[0], 1) << "the own white stone counts for the opponent";
    EXPECT_EQ(g.CapturesText[1], "食子:2"_gbk);
    // A coordinate above 18 ends the message; the points before it stay removed.
    Receive(101, {2, 2, 4, 4, 0, 0});
    // (4, 4) is removed and counted before 19 is read, which raises the opponent's captures from 1
    // to 2. (5, 5) is not reached.
    EXPECT_THROW(Receive(102, {4, 4, 19, 0, 5, 5}), RangeError);
    EXPECT_EQ(g.At(4, 4).stone, 0);
    EXPECT_EQ(g.Captures[0], 2);
    // A lone byte is half a pair and is rejected.
    EXPECT_THROW(Receive(102, {6}), RangeError);
}

TEST_F(GoTableTest, ThreeDrawAndAbortRequestsPerGameThenTheRefusal) {
    TB_GoGame g;
    Started(g);
    const struct {
        int32_t y;
        uint8_t kind;
        // Brace initialisation of this plain struct keeps a temporary bound to the reference alive
        // as long as the array. Giving the struct a constructor would end that.
        const std::string& refusal;
    } buttons[] = {{195, 2, "求和的次数已超过三次，无法再使用"_gbk}, {291, 3, "中断的次数已超过三次，无法再使用"_gbk}};
    for (const auto& b : buttons) {
        for (int32_t i = 0; i < 3; ++i) {
            Press(g, 720, b.y + 10);
            Answer(g, true);
        }
        // The last byte is 0 for a request; agreeing to the opponent's request sends 1 there.
        EXPECT_EQ(Sent(), std::vector<std::string>(3, bytes::Of({152, 82, 7, 1, b.kind, 0})));
        Press(g, 720, b.y + 10);
        ASSERT_TRUE(g.BoxOpen());
        // A box of mode 0 is closed by a click on the box itself, so Answer, which needs a yes or
        // no button, is not used. It must be closed before the next round of the loop.
        EXPECT_EQ(g.Box().ButtonMode, 0);
        EXPECT_EQ(BoxText(g), b.refusal) << int(b.kind);
        g.MouseDown(Left(g.Box().X + 5, g.Box().Y + 5));  // closes when clicked
        EXPECT_FALSE(g.BoxOpen());
        EXPECT_TRUE(Sent().empty());
    }
    Receive(100, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g.DrawRequests, 0);
    EXPECT_EQ(g.AbortRequests, 0);
}

TEST_F(GoTableTest, PassAsksOnlyOnTheOwnTurnAndResignWorksAnyTime) {
    TB_GoGame g;
    Started(g);
    Receive(101, {1, 1, 0, 0, 0, 0});  // now the opponent's turn
    Press(g, 720, 253);
    EXPECT_FALSE(g.BoxOpen()) << "pass is refused silently";
    Press(g, 720, 157);
    Answer(g, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 82, 7, 1, 1, 0})}));
    EXPECT_EQ(g.Active, 0);
    EXPECT_EQ(g.Outcome[0], 1);

    // The first table still exists here, so the start message has to reach the table created last.
    TB_GoGame h;
    Started(h);
    // Set by hand to show that the own pass clears the ko mark too.
    h.KoSet = 1;
    Press(h, 720, 253);
    Answer(h, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 81, 7, 1})}));
    EXPECT_EQ(h.KoSet, 0);
}

TEST_F(GoTableTest, TheOwnClockRunningOutSendsTheTimeOutOnceTheOpponentsOnlyShowsZero) {
    TableGameHandOver() = {1, 1};
    TB_GoGame g;
    Started(g);
    Frames(g, 59'000);
    EXPECT_EQ(g.ClockTexts[0], "0:01");
    EXPECT_TRUE(Sent().empty());
    Frames(g, 2'000);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 82, 7, 1, 4, 0})}));
    EXPECT_EQ(g.Active, 0);
    // The stored outcome is not the kind byte that was sent: running out of time sends kind 4 and
    // stores 6.
    EXPECT_EQ(g.Outcome[0], 6);
    Frames(g, 5'000);
    EXPECT_TRUE(Sent().empty());

    TB_GoGame h;
    Started(h);
    Receive(101, {1, 1, 0, 0, 0, 0});  // the opponent's clock runs
    // At zero the opponent's clock just stops showing time. The game stays active, as its end is
    // left to the server.
    Frames(h, 61'000);
    EXPECT_EQ(h.ClockTexts[1], "0:00");
    EXPECT_EQ(h.Active, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GoTableTest, OpponentRequestsAndTheGameEndQuestions) {
    TB_GoGame g;
    Started(g);
    Receive(104, {2, 3});
    EXPECT_EQ(g.Box().Tag, TB_GoGame::OpponentAbort);
    Answer(g, true);
    // Agreeing to the abort sends the answer and at once replaces the box with the question about
    // another game.
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 82, 7, 1, 3, 1})}));
    EXPECT_EQ(g.Box().Tag, TB_GoGame::AskAgain);
    Answer(g, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 83, 7, 1})}));
    EXPECT_EQ(g.Active, 0);

    // Own draw request refused, then the opponent resigns and the end asks to play again.
    Receive(100, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    Press(g, 720, 205);
    Answer(g, true);
    Sent();
    // With a third byte the message answers the own request, and 2 means refused; two bytes would
    // be a request by the opponent.
    Receive(104, {2, 2, 2});
    EXPECT_EQ(BoxText(g), "对方不答应，游戏继续。"_gbk);
    Answer(g, true);
    Receive(104, {2, 1});
    // The resignation came with the message before; this empty one opens the question, whose text
    // starts with that reason.
    Receive(105, {});
    EXPECT_EQ(g.Box().Tag, TB_GoGame::AskAgain);
    EXPECT_EQ(BoxText(g), "对方认输了 是否愿意继续下一局"_gbk);
    Answer(g, false);
    std::vector<std::string> leave = TableLeave(7);
    // The refusal of another game goes out ahead of the leave messages, and the comparison fixes
    // that order.
    leave.insert(leave.begin(), bytes::Of({152, 83, 7, 2}));
    EXPECT_EQ(Sent(), leave);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(GoTableTest, TheOpponentLeavingSendsTheLeaveOnceAndClosingTheBoxEndsTheTable) {
    TB_GoGame g;
    Started(g);
    Receive(104, {2, 6});
    EXPECT_EQ(Sent(), TableLeave(7));
    // The leave is sent on arrival, but the host ends the table only after the box is closed.
    EXPECT_EQ(host.ends, 0);
    Answer(g, true);
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(Sent().empty()) << "not sent again when the box closes";
}

TEST_F(GoTableTest, TheReaderDropsBadBodiesAndIgnoresMessagesWithoutATable) {
    Receive(101, {1, 1, 3, 4, 0, 0});  // no table: nothing, no error
    TB_GoGame g;
    Started(g);
    const struct {
        uint8_t sub;
        std::string body;
    } bad[] = {
        {100, bytes::Of({1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},  // a negative opponent's score
        {100, bytes::Of({1, 0, 0, 0})},
        {101, bytes::Of({0, 1, 3, 4, 0, 0})},
        {101, bytes::Of({3, 1, 3, 4, 0, 0})},
        {101, bytes::Of({1, 1, 19, 4, 0, 0})},
        {101, bytes::Of({1, 1, 3, 4, 0})},
        {103, bytes::Of({0})},
        {104, bytes::Of({1})},
        {106, bytes::Of({3, 19})},
        {106, bytes::Of({3})},
    };
    for (const auto& c : bad) EXPECT_THROW(HandleGoMessage(c.sub, c.body), RangeError) << int(c.sub);
    // Several bad moves name (3, 4), one of them cut off in its seconds, so an empty point shows
    // that a body is checked before the board changes.
    EXPECT_EQ(g.At(3, 4).stone, 0);
    EXPECT_EQ(g.KoSet, 0);
    EXPECT_EQ(g.ToMove[0], 1);
    // A sub-message the reader does not know is ignored whatever its body, without an error.
    HandleGoMessage(107, "xyz");
}

TEST_F(GoTableTest, TheLeaveNoticeNamesThePlayerFromThePanelAndLeavesTheTable) {
    TB_GoGame g;
    Started(g);
    // Slot 1 is the opponent's seat; the notice takes its name from there.
    g.NameSlot[1] = "老王"_gbk;
    // 184/198 with game kind 1: kind, character id, reason.
    std::string body = bytes::Of({1});
    bytes::PutI32(body, OpponentIdOfTest);
    HandleTableHallEvent(198, body + bytes::Of({2}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"老王离开游戏"_gbk}));
    EXPECT_EQ(Sent(), TableLeave(7));
    EXPECT_EQ(host.ends, 1);
}

TEST(GoFaces, FaceBytesNameTheirPictures) {
    const struct {
        uint8_t face;
        const char* name;
    } cases[] = {{1, "man01"}, {4, "man04"}, {5, ""}, {11, "bman01"}, {128, "woman01"}, {132, "woman05"},
                 {138, "bwoman01"}, {142, "bwoman05"}, {143, ""}, {0, ""}};
    // The cases sit at the edges of the ranges: 4 is the last plain man and 5 has no picture, 142
    // is the last woman and 143 has none. The cast prints the face as a number instead of a
    // character.
    for (const auto& c : cases) EXPECT_EQ(TB_BoardTable::FaceEntryName(c.face), c.name) << int(c.face);
}

}  // namespace
