// The Chinese chess table: dragging own pieces (legal moves sent, captures, refused drops), the side-2
// player's mirrored points, the check report, the buttons and question boxes, the clocks' time-outs and
// the timed banners and leave.
#include <gtest/gtest.h>

#include "games/tablegames/mirv_chessman.h"
#include "minigames/table_game_fixture.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t ChOwn = 41, ChOther = 42;

struct ChessTable : TableGameTest {
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    std::unique_ptr<Tmirv_ChessMan> game;

    ChessTable() {
        men->ownId = ChOwn;
        TableGameHandOver() = {10, 1};
    }
    ~ChessTable() override {
        game.reset();
        MiniGamePlayers().clear();
        TableGameHandOver() = {};
    }
    Tmirv_ChessMan& Seated(bool sideOne) {
        MiniGamePlayers() = sideOne ? std::vector<int32_t>{ChOwn, ChOther} : std::vector<int32_t>{ChOther, ChOwn};
        game = std::make_unique<Tmirv_ChessMan>();
        Sent();
        return *game;
    }
    static int32_t Cx(int32_t point) { return Tmirv_ChessMan::PointX(point) + 20; }
    static int32_t Cy(int32_t point) { return Tmirv_ChessMan::PointY(point) + 20; }
    // Press on the point, move to the other, release there (points in the own numbering).
    void Drag(int32_t from, int32_t to) {
        game->MouseDown(Left(Cx(from), Cy(from)));
        game->MouseMove(Left(Cx(to), Cy(to)));
        game->MouseUp(Left(Cx(to), Cy(to)));
    }
    // An own piece moved on the board and in its record, as a test position.
    void Put(int32_t id, int32_t to) {
        game->Board().Put(game->PieceAt(id).Point, 0, false);
        game->Board().Put(to, mirvchess::SideOfPiece(id), false);
        game->PlacePiece(id, static_cast<uint8_t>(to));
    }
};

TEST_F(ChessTable, ALegalDragIsSentAndACaptureTakesThePieceOff) {
    Tmirv_ChessMan& g = Seated(true);
    ASSERT_EQ(g.MyTurn, 1);
    // The cannon on 65 jumps the opponent's cannon on 20 and takes the horse on 2.
    Drag(65, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 60, 7, 10, 65, 2, 24})}));
    EXPECT_EQ(g.PieceAt(10).Point, 2);
    EXPECT_EQ(g.PieceAt(10).x, Tmirv_ChessMan::PointX(2));
    EXPECT_EQ(g.PieceAt(24).Captured, 1);
    EXPECT_EQ(g.PieceAt(24).Point, 0);
    EXPECT_EQ(g.PieceAt(24).x, -100);
    EXPECT_EQ(g.Board().At(2).Side, 1);
    EXPECT_EQ(g.Board().At(65).Side, 0);
    EXPECT_EQ(g.MyTurn, 0);
    EXPECT_EQ(g.CapturedPiece, 0);

    // Not the own turn: no piece is picked up.
    Drag(83, 64);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g.PieceAt(8).Point, 83);
}

TEST_F(ChessTable, RefusedDropsSendNothingAndLeaveThePieceWhereItWas) {
    Tmirv_ChessMan& g = Seated(true);
    Drag(83, 74);  // a horse's step that is no L
    Drag(83, 65);  // onto the own cannon
    Drag(84, 48);  // the elephant on 84 leaps only to 64 or 68
    g.MouseDown(Left(Cx(82), Cy(82)));
    g.MouseUp(Left(100, 300));  // off the board
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g.PieceAt(8).Point, 83);
    EXPECT_EQ(g.PieceAt(4).Point, 84);
    EXPECT_EQ(g.PieceAt(6).Point, 82);
    EXPECT_EQ(g.PieceAt(6).Dragging, 0);
    EXPECT_EQ(g.PieceAt(6).Marked, 1);
    EXPECT_EQ(g.MyTurn, 1);
}

TEST_F(ChessTable, TheSecondSideSeesItsPiecesBelowAndMirrorsEveryPoint) {
    Tmirv_ChessMan& g = Seated(false);
    EXPECT_EQ(g.OwnSideOne, 0);
    EXPECT_EQ(g.MyTurn, 0);
    EXPECT_EQ(g.PieceAt(17).Point, 86) << "the own king at the bottom";
    EXPECT_EQ(g.PieceAt(1).Point, 5);
    // Side 1's cannon from 65 to 62 arrives at 26 -> 29 on this board.
    g.ApplyOpponentMove(10, 65, 62, 0);
    EXPECT_EQ(g.PieceAt(10).Point, 29);
    EXPECT_EQ(g.PieceAt(10).Marked, 1);
    EXPECT_EQ(g.LastMovedPiece, 10);
    EXPECT_EQ(g.MyTurn, 1);
    // The own soldier 28 (side 1's point 28, here 63) steps forward to 54: 28 -> 37 on the wire.
    Drag(63, 54);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 60, 7, 28, 28, 37, 0})}));
    // The opponent's capture removes the named piece.
    g.ApplyOpponentMove(10, 62, 37, 28);
    EXPECT_EQ(g.PieceAt(28).Captured, 1);
    EXPECT_EQ(g.PieceAt(10).Point, 54);
}

TEST_F(ChessTable, TheCheckReportNamesTheFirstCheckingPieceMirroredForSideTwo) {
    for (const bool sideOne : {true, false}) {
        Tmirv_ChessMan& g = Seated(sideOne);
        g.MyTurn = 1;
        const int32_t chariot = sideOne ? 6 : 22;
        Put(chariot, 23);  // on the opposing king's open column
        // Press and release without moving: nothing but the check goes out.
        g.MouseDown(Left(Cx(23), Cy(23)));
        g.MouseUp(Left(Cx(23), Cy(23)));
        const std::string expected = sideOne ? bytes::Of({152, 66, 7, 6, 23, 5}) : bytes::Of({152, 66, 7, 22, 68, 86});
        EXPECT_EQ(Sent(), (std::vector<std::string>{expected})) << sideOne;
        EXPECT_EQ(g.MyTurn, 1);
    }
    // No check: the release of an own piece sends nothing.
    Tmirv_ChessMan& g = Seated(true);
    g.MouseDown(Left(Cx(82), Cy(82)));
    g.MouseUp(Left(Cx(82), Cy(82)));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChessTable, ButtonsAndQuestionBoxesSendAtOnce) {
    Tmirv_ChessMan& g = Seated(true);
    g.MouseDown(Left(730, 270));  // resign
    g.MouseUp(Left(730, 270));
    g.MouseDown(Left(730, 200));  // draw offer, twice: no limit
    g.MouseDown(Left(730, 200));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 63, 7, 1}), bytes::Of({152, 61, 7}), bytes::Of({152, 61, 7})}));

    g.ShowDrawOffer();
    g.MouseDown(Left(730, 270));  // only the box reacts
    g.MouseDown(Left(490, 310));  // yes
    g.ShowDrawOffer();
    g.MouseDown(Left(570, 310));  // no
    g.AskPlayAgain();
    g.MouseDown(Left(490, 310));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 62, 7, 1}), bytes::Of({152, 62, 7, 2}), bytes::Of({152, 65, 7, 1})}));

    // After a result the buttons are dead; refusing to play again leaves the table in mini-game mode.
    g.ApplyResult(ChOther, 3);
    EXPECT_EQ(g.ResultTexts[7], 1);
    g.MouseDown(Left(730, 270));
    EXPECT_TRUE(Sent().empty());
    scene->sceneKind = 3;
    g.AskPlayAgain();
    g.MouseDown(Left(570, 310));
    std::vector<std::string> expected{bytes::Of({152, 65, 7, 2})};
    for (const std::string& m : TableLeave(7)) expected.push_back(m);
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(ChessTable, TheOwnClockRunningOutSendsOneTimeOutAndTheOpponentsDoesNot) {
    TableGameHandOver() = {1, 1};
    Tmirv_ChessMan& g = Seated(true);
    Frames(g, 59'980);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g.RunningClockText(true), "0分0秒"_gbk);
    Frames(g, 100);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 63, 7, 2})}));
    EXPECT_EQ(g.MyTurn, 0);
    Frames(g, 1'000);
    EXPECT_TRUE(Sent().empty()) << "sent once";

    // The opponent's clock running out on this screen leaves the own clock alone at the next own turn.
    Tmirv_ChessMan& h = Seated(true);
    Drag(65, 2);
    Sent();
    Frames(h, 61'000);
    EXPECT_EQ(h.OpponentTimeOver, 1);
    h.ApplyOpponentMove(25, 8, 27, 0);
    h.SetClocks(10, 1, 61, 1);
    Frames(h, 1'000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(h.RunningClockText(true), "0分49秒"_gbk);
    EXPECT_EQ(h.FrozenClockText, "0分0秒"_gbk);
}

TEST_F(ChessTable, TimedBannersAndTheDelayedLeave) {
    Tmirv_ChessMan& g = Seated(true);
    g.ShowDrawAnswer(2);
    Frames(g, 4'900);
    EXPECT_EQ(g.DrawRefusedBanner, 1);
    Frames(g, 200);
    EXPECT_EQ(g.DrawRefusedBanner, 0);
    g.ShowDrawAnswer(1);
    Frames(g, 6'000);
    EXPECT_EQ(g.DrawAgreedBanner, 1) << "stays until the next game or result";
    g.ApplyResult(ChOwn, 2);
    EXPECT_EQ(g.DrawAgreedBanner, 0);
    EXPECT_EQ(g.ResultTexts[2], 1);
    Frames(g, 4'900);
    EXPECT_EQ(host.ends, 0);
    Sent();
    Frames(g, 200);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(Sent(), TableLeave(7));
    // A new game clears the result and starts from the own side's start position again.
    g.StartGame(ChOther, 5, 6);
    EXPECT_EQ(g.GameOver, 0);
    EXPECT_EQ(g.OwnSideOne, 0);
    EXPECT_EQ(g.PieceAt(17).Point, 86);
    EXPECT_EQ(g.OwnScore, 5);
}

}  // namespace
