// Two players on the practice server play Chinese chess, the first in a real window: the hall command of
// the command panel opens the chess hall, a click on an empty table walks the set-up pop-up, the second
// player joins from its own link and the owner starts. In the window the player drags pieces: a horse's
// step that is no L is refused and nothing goes out, the cannon jumps the screen and takes a horse; the
// second player answers with a move and resigns; the client refuses another game and both leave.
#include "hall_road.h"

#include <algorithm>
#include <memory>

#include "base/bytes.h"
#include "games/tablegames/mirv_chessman.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

constexpr int CcChess = 2;

struct ChessTwoClients : HallRoad {
    static int32_t Px(int32_t point) { return Tmirv_ChessMan::PointX(point) + 21; }
    static int32_t Py(int32_t point) { return Tmirv_ChessMan::PointY(point) + 23; }
    static Tmirv_ChessMan* Game() { return find<Tmirv_ChessMan>(); }
};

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
    Then("the horse back on its point, still the own turn", [] {
        const Tmirv_ChessMan* g = Game();
        return g && g->PieceAt(8).Point == 83 && g->PieceAt(8).Dragging == 0 && g->MyTurn == 1;
    });
    // The cannon jumps the opponent's cannon and takes the horse on 2.
    Drag("the cannon over the screen onto the horse", Px(65), Py(65), Px(2), Py(2));
    Then("the horse taken on both boards", [this] {
        const Tmirv_ChessMan* g = Game();
        return g && g->PieceAt(24).Captured == 1 && g->PieceAt(10).Point == 2 && g->MyTurn == 0 &&
               SecondGot(bytes::Of({70, 10, 65, 2, 24}));
    });
    Do("the second player's horse answers", [this] { second.link.QueueMessage(Raw({152, 60, 1, 25, 8, 27, 0})); });
    Then("the answer on the board, the own turn again", [] {
        const Tmirv_ChessMan* g = Game();
        return g && g->PieceAt(25).Point == 27 && g->MyTurn == 1 && g->OwnMoveCount == 1 && g->OpponentMoveCount == 1;
    });
    Do("the second player resigns", [this] { second.link.QueueMessage(Raw({152, 63, 1, 1})); });
    Then("the result shown and another game asked", [] {
        const Tmirv_ChessMan* g = Game();
        return g && g->GameOver == 1 && g->ResultTexts[7] == 1 && g->PlayAgainPending == 1;
    });
    Click("no more games", 580, 310);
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
        return std::any_of(all.begin(), all.end(), [&](const std::string& b) { return b.compare(0, 2, leave) == 0; });
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(ServerLogged("chess 60 read: 98 3c 01 08 53 4a")) << "the refused drop sent nothing";
    EXPECT_TRUE(ServerLogged("chess 60 read: 98 3c 01 0a 41 02 18"));
    EXPECT_TRUE(ServerLogged("chess 65 read: 98 41 01 02")) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("chess") != std::string::npos || l.find("table") != std::string::npos) all += l + "\n";
        return all;
    }();
}

}  // namespace
