// Two players on the practice server play Chinese chess, the first in a real window: the hall command of
// the command panel opens the chess hall, a click on an empty table walks the set-up pop-up, the second
// player joins from its own link and the owner starts. In the window the player drags pieces: a horse's
// step that is no L is refused and nothing goes out, the cannon jumps the screen and takes a horse; the
// second player answers with a move and resigns; the client refuses another game and both leave.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "../app/second_player.h"
#include "base/bytes.h"
#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "features/tablegames/mirv_chessman.h"
#include "hud/zor_commandform.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

constexpr int32_t CcPanelLeft = 150, CcPanelTop = 30;
constexpr int CcChess = 2;

struct ChessTwoClients : XvfbRoad {
    roadpeer::SecondPlayer second;
    bool secondStarted = false;
    std::vector<std::string> serverLog;
    void SetUp() override {
        XvfbRoad::SetUp();
        eachFrame = [this] {
            if (secondStarted) second.Frame();
        };
        if (server) server->log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool SecondGot(const std::string& body) const {
        const auto all = second.OfType(184);
        return std::find(all.begin(), all.end(), body) != all.end();
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    static bool MenuIn(uint8_t mode) {
        const auto* menu = find<TDask_CasinoMenu>();
        return menu && menu->visible && menu->mode == mode;
    }
    void MenuClick(const std::string& what, int32_t x, int32_t y) {
        ClickLive(what, [x, y] {
            const auto* menu = find<TDask_CasinoMenu>();
            return std::pair<int32_t, int32_t>{(menu ? menu->left : 0) + x, (menu ? menu->top : 0) + y};
        });
    }
    static int32_t Px(int32_t point) { return Tmirv_ChessMan::PointX(point) + 21; }
    static int32_t Py(int32_t point) { return Tmirv_ChessMan::PointY(point) + 23; }
    static Tmirv_ChessMan* Game() { return find<Tmirv_ChessMan>(); }
};

TEST_F(ChessTwoClients, ACaptureARefusedDropAResignationAndBothLeave) {
    maxFrames = 12000;
    InGame();
    Do("the second player logs in", [this] {
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player in the world", [this] { return second.ownId != 0 && !second.received.empty(); });

    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", CcPanelLeft + 33 + 50 * 2 + 20, CcPanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    Click("the hall command", CcPanelLeft + 85 + 40 * 5 + 18, CcPanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("Chinese chess, the second row", 150, 90 + 25 * 1 + 7);
    Then("the chess hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == CcChess && !find<TDask_CasinoMenu>();
    });
    ClickLive("table 1", [] {
        const auto* hall = find<TDask_Casino>();
        const UiRect r = casinohall::PlaceAt(1).hit;
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + r.left + 10, (hall ? hall->top : 0) + r.top + 10};
    });
    Then("public or private", [] { return MenuIn(2); });
    MenuClick("public", 140, 65 + 8);
    Then("the description", [] { return MenuIn(4); });
    MenuClick("no description: OK", 110 + 24, 164 + 10);
    Then("the chip kind", [] { return MenuIn(9); });
    MenuClick("the game's own chips", 150, 90 + 7);
    Then("the stake", [] { return MenuIn(13); });
    Do("type the stake", [] { PushText("0"); });
    MenuClick("the stake: OK", 67 + 24, 127 + 10);
    Then("the time (minutes for chess)", [] { return MenuIn(6); });
    Do("type the time", [] { PushText("10"); });
    MenuClick("the time: OK", 67 + 24, 127 + 10);
    Then("the client seated at its open table", [] {
        const auto* hall = find<TDask_Casino>();
        const auto* men = find<Tzor_ManManager>();
        return hall && men && hall->joinedTable == 1 && hall->tables[0].seats[0] == men->ownId;
    });
    Do("the second player joins", [this] {
        second.link.QueueMessage(Raw({152, 22, CcChess, 1}));
        second.link.QueueMessage(Raw({152, 26, CcChess, 1}));
    });
    Then("the second seat taken and start offered", [this] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->tables[0].seats[1] == second.ownId && hall->startBlink;
    });
    ClickLive("start", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 190 + 24, (hall ? hall->top : 0) + 428 + 10};
    });
    Then("the chess table on the first side, the game started", [this] {
        const Tmirv_ChessMan* g = Game();
        return g && !find<TDask_Casino>() && g->OwnSideOne == 1 && g->MyTurn == 1 && g->table == 1 &&
               Logged("chess game starts at table 1");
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
        return !Game() && scene && scene->sceneKind != 3 && Logged("table leave read: table 1");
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
    EXPECT_FALSE(Logged("chess 60 read: 98 3c 01 08 53 4a")) << "the refused drop sent nothing";
    EXPECT_TRUE(Logged("chess 60 read: 98 3c 01 0a 41 02 18"));
    EXPECT_TRUE(Logged("chess 65 read: 98 41 01 02")) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("chess") != std::string::npos || l.find("table") != std::string::npos) all += l + "\n";
        return all;
    }();
}

}  // namespace
