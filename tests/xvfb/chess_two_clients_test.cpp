// Two players on the practice server play Chinese chess, the first in a real window: the hall command of
// the command panel opens the chess hall, a click on an empty table walks the set-up pop-up, the second
// player joins from its own link and the owner starts. In the window the player drags pieces: a horse's
// step that is no L is refused and nothing goes out, the cannon jumps the screen and takes a horse; the
// second player answers with a move and resigns; the client refuses another game and both leave. Alone,
// a player seats the server's own player with "/chess bot" and plays it, or joins the table the server's
// player keeps open on the hall's second page without any chat line; the pieces are checked where the
// screen shows them.
#include "hall_road.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/bytes.h"
#include "games/tablegames/mirv_chessman.h"
#include "hud/zor_controlform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

// The number the hall and the protocol use for Chinese chess. The table helpers take it, the third
// test compares it with hall->gameKind, and it is the second byte of the leave notice the second
// player waits for.
constexpr int CcChess = 2;

// Points run from 1 to 90 in rows of nine, so a difference of 9 is one row straight up or down the
// board. Pieces 1 to 16 belong to the first side and 17 to 32 to the second.
struct ChessTwoClients : HallRoad {
    // The middle of a point's drop box, where a drag presses and releases. PointSquare starts 7
    // right and 8 down and spans 29 x 31, so its middle is 7 + 14 = 21 across and, in Py, 8 + 15 =
    // 23 down.
    static int32_t Px(int32_t point) { return Tmirv_ChessMan::PointX(point) + 21; }
    static int32_t Py(int32_t point) { return Tmirv_ChessMan::PointY(point) + 23; }
    static Tmirv_ChessMan* Game() { return find<Tmirv_ChessMan>(); }
    // The screen's pixels of a point's piece square (the piece's 29 x 31 drop box).
    static std::vector<uint16_t> PointSquare(int32_t point) {
        const platform::PixelView v = platform::BackSurface().View();
        const int32_t left = Tmirv_ChessMan::PointX(point) + 7, top = Tmirv_ChessMan::PointY(point) + 8;
        std::vector<uint16_t> out;
        // Clipping to the screen keeps the reads inside the surface. A box cut by an edge gives
        // fewer than its 29 * 31 = 899 pixels, and one wholly outside gives an empty vector.
        for (int32_t y = std::max(top, 0); y < std::min(top + 31, v.height); ++y)
            for (int32_t x = std::max(left, 0); x < std::min(left + 29, v.width); ++x) out.push_back(v.Row(y)[x]);
        return out;
    }
    // The share of pixels that differ, from 0 to 1. Of a full 899-pixel square, 180 changed pixels
    // give just over 0.2.
    static double Changed(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        // Squares that are empty or of different size count as unchanged. This also keeps the
        // division below from dividing by zero.
        if (a.empty() || a.size() != b.size()) return 0;
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return double(n) / double(a.size());
    }
    // Sends one chat line in steps that play later, when the test calls Run. The line is therefore
    // captured by value: the caller's string may be gone by then.
    void Say(const std::string& line) {
        ClickLive("the chat line for " + line, [] {
            const UiRect r = the<Tzor_ControlForm>().chatEditor->ScreenRect();
            return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        });
        Do("type " + line, [line] { PushText(line.c_str()); });
        // Enter waits until the editor holds the whole line, since the pushed text is handled in a
        // later frame and an early return key would send less than was typed.
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(ChessTwoClients, APlayerAloneSeatsTheServersPlayerAndItsAnswerShowsOnTheBoard) {
    maxFrames = 8000;
    InGame();
    OpenTableOne(CcChess, 1, "Chinese chess", "10");
    Say("/chess bot");
    // tables[0] is table 1 and seats[1] its second seat. The start button is pressed once that
    // seat is filled and the start is on offer.
    Then("the server's player on the second seat, start offered", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->tables[0].seats[1] != 0 && hall->startBlink;
    });
    PressStart();
    Then("the board, the own turn", [] {
        const Tmirv_ChessMan* g = Game();
        return g && !find<TDask_Casino>() && g->MyTurn == 1 && g->OwnSideOne == 1;
    });
    // Every point as drawn before the first move, and where every piece stood.
    auto before = std::make_shared<std::array<std::vector<uint16_t>, 91>>();
    // Indexed by piece id, 1 to 32, with entry 0 unused; the 91 squares likewise leave entry 0
    // free. Both arrays are shared pointers because one queued step fills them and a later one
    // reads them.
    auto points = std::make_shared<std::array<uint8_t, 33>>();
    // Must be queued before the drag: every later comparison measures against this picture and
    // these positions.
    Do("the board before the move", [before, points] {
        for (int32_t p = 1; p <= 90; ++p) (*before)[size_t(p)] = PointSquare(p);
        for (int32_t id = 1; id <= 32; ++id) (*points)[size_t(id)] = Game()->PieceAt(id).Point;
    });
    Drag("the cannon over the screen onto the horse", Px(65), Py(65), Px(2), Py(2));
    Then("the horse taken and the server's player answered", [this] {
        const Tmirv_ChessMan* g = Game();
        // MyTurn was already 1 before the drag, so the opponent's move count is what shows that
        // the answer has come. The logged bytes are hex: 98 3c is 152, 60 (a move), then table 1,
        // piece 0a = 10, from 41 = 65, to 2, taking 18 = 24.
        return g && g->PieceAt(24).Captured == 1 && g->PieceAt(10).Point == 2 && g->MyTurn == 1 &&
               g->OpponentMoveCount == 1 && ServerLogged("chess 60 read: 98 3c 01 0a 41 02 18");
    });
    Do("both moves drawn on their points", [before, points] {
        const Tmirv_ChessMan& g = *Game();
        EXPECT_GT(Changed((*before)[65], PointSquare(65)), 0.2) << "the cannon still shows where it stood";
        EXPECT_GT(Changed((*before)[2], PointSquare(2)), 0.2) << "the horse still shows under the cannon";
        int32_t moved = 0;
        for (int32_t id = 1; id <= 32; ++id) {
            const auto& piece = g.PieceAt(id);
            // The player's own cannon, id 10, is checked above, and the taken horse has no new
            // point to look at. Any other piece whose point differs from the snapshot counts as
            // moved.
            if (id == 10 || piece.Captured || piece.Point == (*points)[size_t(id)]) continue;
            ++moved;
            EXPECT_GT(Changed((*before)[piece.Point], PointSquare(piece.Point)), 0.2)
                << "the server's piece " << id << " is not drawn on " << int(piece.Point);
            EXPECT_GT(Changed((*before)[(*points)[size_t(id)]], PointSquare((*points)[size_t(id)])), 0.2)
                << "the server's piece " << id << " still shows where it stood";
        }
        // Without this count the loop would pass unnoticed if no piece had moved, as its
        // expectations run just for moved pieces.
        EXPECT_EQ(moved, 1) << "one piece of the server's moved";
        // The points no piece stood on before or after look as they did.
        std::array<bool, 91> held{};
        for (int32_t id = 1; id <= 32; ++id) {
            // The old point is marked for captured pieces too, since the square they left is
            // expected to change. The new point counts just for pieces still on the board.
            held[(*points)[size_t(id)]] = true;
            if (!g.PieceAt(id).Captured) held[g.PieceAt(id).Point] = true;
        }
        int32_t quietChanged = 0;
        // A quiet point may differ by up to a tenth: of 899 pixels, 89 changed still pass and 90
        // do not.
        for (int32_t p = 1; p <= 90; ++p) quietChanged += !held[size_t(p)] && Changed((*before)[size_t(p)], PointSquare(p)) > 0.1;
        EXPECT_EQ(quietChanged, 0) << "empty points changed";
        const platform::PixelView v = platform::BackSurface().View();
        // The picture goes under the working directory for a person to look at; no expectation
        // reads it.
        std::filesystem::create_directories("xvfb-shots");
        platform::WritePng565(std::filesystem::path("xvfb-shots") / "chess_against_the_server.png", v.pixels, v.width,
                              v.height, v.pitch);
    });
    EXPECT_EQ(Run(), 0);
}

// The second player has no window here: its moves are raw messages queued on its own link, so the
// test decides exactly when it answers, resigns and leaves.
TEST_F(ChessTwoClients, ACaptureARefusedDropAResignationAndBothLeave) {
    maxFrames = 12000;
    InGame();
    SecondPlayerInWorld();
    OpenTableOne(CcChess, 1, "Chinese chess", "10");
    SecondJoinsAndStart(CcChess);
    Then("the chess table on the first side, the game started", [this] {
        const Tmirv_ChessMan* g = Game();
        return g && !find<TDask_Casino>() && g->OwnSideOne == 1 && g->MyTurn == 1 && g->table == 1 &&
               ServerLogged("chess game starts at table 1");
    });

    // A horse's step that is no L: the piece goes back and nothing is sent.
    Drag("the horse to a point it cannot reach", Px(83), Py(83), Px(74), Py(74));
    // From 83 to 74 is 9 points, one row straight ahead. That nothing was sent is checked after
    // Run, against the server's log.
    Then("the horse back on its point, still the own turn", [] {
        const Tmirv_ChessMan* g = Game();
        return g && g->PieceAt(8).Point == 83 && g->PieceAt(8).Dragging == 0 && g->MyTurn == 1;
    });
    // The cannon jumps the opponent's cannon and takes the horse on 2.
    Drag("the cannon over the screen onto the horse", Px(65), Py(65), Px(2), Py(2));
    // With a scripted opponent the turn stays away until the test answers, so MyTurn == 0 can be
    // waited for. The second player is told piece 10, from 65, to 2, taking 24, in the same point
    // numbers as the window uses.
    Then("the horse taken on both boards", [this] {
        const Tmirv_ChessMan* g = Game();
        return g && g->PieceAt(24).Captured == 1 && g->PieceAt(10).Point == 2 && g->MyTurn == 0 &&
               SecondGot(bytes::Of({70, 10, 65, 2, 24}));
    });
    // Message 152, 60 as the client sends it: table 1, piece 25, from 8 to 27, taking nothing (0).
    // The step of 19 points is two rows and one column, a proper L.
    Do("the second player's horse answers", [this] { second.link.QueueMessage(Raw({152, 60, 1, 25, 8, 27, 0})); });
    Then("the answer on the board, the own turn again", [] {
        const Tmirv_ChessMan* g = Game();
        // OwnMoveCount == 1 also shows that the refused horse step was not counted as a move.
        return g && g->PieceAt(25).Point == 27 && g->MyTurn == 1 && g->OwnMoveCount == 1 && g->OpponentMoveCount == 1;
    });
    Do("the second player resigns", [this] { second.link.QueueMessage(Raw({152, 63, 1, 1})); });
    Then("the result shown and another game asked", [] {
        const Tmirv_ChessMan* g = Game();
        return g && g->GameOver == 1 && g->ResultTexts[7] == 1 && g->PlayAgainPending == 1;
    });
    // The click goes to a fixed place on the screen, so the question has to be up first; the step
    // before waits for PlayAgainPending.
    Click("no more games", 580, 310);
    // The closed board shows the client's side of leaving, and the log line shows that the server
    // read it.
    Then("the client left the table", [this] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return !Game() && scene && scene->sceneKind != 3 && ServerLogged("table leave read: table 1");
    });
    Do("the second player leaves too", [this] {
        second.link.QueueMessage(Raw({152, 190, 1, 3}));
        second.link.QueueMessage(Raw({152, 22, 5, 0}));
    });
    Then("the second player heard the client leave", [this] {
        std::string leave = bytes::Of({198, CcChess});
        const auto all = second.OfType(184);
        // Just the first two bytes are compared, so whatever follows them does not matter. A
        // shorter message simply fails to match.
        return std::any_of(all.begin(), all.end(), [&](const std::string& b) { return b.compare(0, 2, leave) == 0; });
    });
    EXPECT_EQ(Run(), 0);
    // The horse's step would have read piece 08, from 53 = 83, to 4a = 74. Looking after Run
    // covers the whole game, not just the moment of the drop.
    EXPECT_FALSE(ServerLogged("chess 60 read: 98 3c 01 08 53 4a")) << "the refused drop sent nothing";
    EXPECT_TRUE(ServerLogged("chess 60 read: 98 3c 01 0a 41 02 18"));
    // Here 41 is the message number 65, not the point 65 of the move above. The text behind it
    // gathers the server's chess and table lines and is built just when the expectation fails.
    EXPECT_TRUE(ServerLogged("chess 65 read: 98 41 01 02")) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("chess") != std::string::npos || l.find("table") != std::string::npos) all += l + "\n";
        return all;
    }();
}

TEST_F(ChessTwoClients, APlayerAloneJoinsTheServersTableAndPlaysTheSecondSide) {
    maxFrames = 8000;
    InGame();
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", PanelLeft + 33 + 50 * 2 + 20, PanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    // Cells lie 40 pixels apart and count from 0, so this is the sixth cell of the third row; the
    // 18 lands inside the cell.
    Click("the hall command", PanelLeft + 85 + 40 * 5 + 18, PanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("Chinese chess, row 2", 150, 90 + 25 * 1 + 7);
    Then("the chess hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == CcChess && !find<TDask_CasinoMenu>();
    });
    // The place is worked out from the hall's position when the click is made. The 0 stands in for
    // a missing hall, so the lambda never reads through a null pointer.
    ClickLive("the next page", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 495 + 10, (hall ? hall->top : 0) + 186 + 15};
    });
    Then("page 2 with the server's player waiting at table 16", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->page == 2 && hall->tables[15].status == 2 && hall->tables[15].seats[0] != 0 &&
               hall->tables[15].seats[1] == 0;
    });
    // The tables array runs across pages, so table 16 is entry 15, whereas PlaceAt takes a place
    // on the shown page, here 8. The click lands 10 pixels inside the corner of its hit box.
    ClickLive("table 16", [] {
        const auto* hall = find<TDask_Casino>();
        const UiRect r = casinohall::PlaceAt(8).hit;
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + r.left + 10, (hall ? hall->top : 0) + r.top + 10};
    });
    Then("the join offered", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->currentTable == 16 && hall->joinBlink;
    });
    ClickLive("join", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 54 + 24, (hall ? hall->top : 0) + 428 + 10};
    });
    // The first side opens, so the server's player has to move before the turn comes here. A last
    // moved piece numbered 16 or lower, and marked, shows that it has.
    Then("the board as the second side, after the server's opening move", [] {
        const Tmirv_ChessMan* g = Game();
        return g && !find<TDask_Casino>() && g->OwnSideOne == 0 && g->MyTurn == 1 && g->LastMovedPiece <= 16 &&
               g->PieceAt(g->LastMovedPiece).Marked == 1;
    });
    // Taken after the opening move, so the later differences come from the soldier's step and the
    // server's answer alone.
    auto before = std::make_shared<std::array<std::vector<uint16_t>, 91>>();
    auto points = std::make_shared<std::array<uint8_t, 33>>();
    Do("the board before the own move", [before, points] {
        for (int32_t p = 1; p <= 90; ++p) (*before)[size_t(p)] = PointSquare(p);
        for (int32_t id = 1; id <= 32; ++id) (*points)[size_t(id)] = Game()->PieceAt(id).Point;
    });
    // The middle soldier one step forward: no single move of the other side can reach that point.
    Drag("the middle soldier forward", Px(59), Py(59), Px(50), Py(50));
    // The second side sees the board turned round, and a point p goes out as 91 - p: 59 becomes 32
    // = hex 20 and 50 becomes 41 = hex 29. Before them stand table 10 = 16 and piece 1e = 30; the
    // last 00 means nothing was taken.
    Then("the soldier moved, sent mirrored, and the server's player answered", [this] {
        const Tmirv_ChessMan* g = Game();
        return g && g->PieceAt(30).Point == 50 && g->MyTurn == 1 && ServerLogged("chess 60 read: 98 3c 10 1e 20 29 00");
    });
    Do("both moves drawn on their points", [before, points] {
        const Tmirv_ChessMan& g = *Game();
        EXPECT_GT(Changed((*before)[59], PointSquare(59)), 0.2) << "the soldier still shows where it stood";
        EXPECT_GT(Changed((*before)[50], PointSquare(50)), 0.2) << "the soldier is not drawn where it went";
        int32_t moved = 0;
        // The server plays the first side here, so its pieces are 1 to 16 and the player's
        // soldier, 30, needs no exception.
        for (int32_t id = 1; id <= 16; ++id) {
            const auto& piece = g.PieceAt(id);
            if (piece.Captured || piece.Point == (*points)[size_t(id)]) continue;
            ++moved;
            EXPECT_GT(Changed((*before)[piece.Point], PointSquare(piece.Point)), 0.2)
                << "the server's piece " << id << " is not drawn on " << int(piece.Point);
            EXPECT_GT(Changed((*before)[(*points)[size_t(id)]], PointSquare((*points)[size_t(id)])), 0.2)
                << "the server's piece " << id << " still shows where it stood";
        }
        EXPECT_EQ(moved, 1) << "one piece of the server's moved";
        std::array<bool, 91> held{};
        // All 32 pieces are marked, not just the server's, so the soldier's old and new points, 59
        // and 50, are left out of the quiet check too.
        for (int32_t id = 1; id <= 32; ++id) {
            held[(*points)[size_t(id)]] = true;
            if (!g.PieceAt(id).Captured) held[g.PieceAt(id).Point] = true;
        }
        int32_t quietChanged = 0;
        for (int32_t p = 1; p <= 90; ++p) quietChanged += !held[size_t(p)] && Changed((*before)[size_t(p)], PointSquare(p)) > 0.1;
        EXPECT_EQ(quietChanged, 0) << "empty points changed";
        const platform::PixelView v = platform::BackSurface().View();
        std::filesystem::create_directories("xvfb-shots");
        platform::WritePng565(std::filesystem::path("xvfb-shots") / "chess_at_the_servers_table.png", v.pixels, v.width,
                              v.height, v.pitch);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("chess game starts at table 16"));
    // Shows that the game came about by joining the open table: no line of the server's log may
    // hold the chat command the first test uses.
    for (const std::string& line : serverLog) EXPECT_EQ(line.find("/chess bot"), std::string::npos) << line;
}

}  // namespace
