// Two players at a Go table on the practice server, the first in a real window: from the hall the first
// opens a Go table, the second joins from its own link, the start hands the client the table; the
// client closes the rules, plays by clicks on the board and captures a stone, the second player resigns,
// the client declines another game and both leave the table. The server's log holds the exact requests.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "../app/second_player.h"
#include "base/bytes.h"
#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "features/tablegames/b_go_game.h"
#include "hud/zor_commandform.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

constexpr int32_t GcPanelLeft = 150, GcPanelTop = 30;
constexpr int GcGo = 1;

struct GoTwoClients : XvfbRoad {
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
    bool Logged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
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
    // A click on a board point, as the player aims at it.
    void ClickPoint(const std::string& what, int32_t x, int32_t y) {
        Click(what, TB_BoardTable::HitLeft + 21 * x + 10, TB_BoardTable::HitTop + 21 * y + 10);
    }
    // A click on the board-game box's yes (or OK) or no button.
    void BoxClick(const std::string& what, bool yes) {
        ClickLive(what, [yes] {
            const TB_SGameMsgForm* box = SGameMsgForm();
            const TB_SGameBtn* b = box ? (yes ? box->YesButton.get() : box->NoButton.get()) : nullptr;
            return std::pair<int32_t, int32_t>{b ? b->X + 10 : 0, b ? b->Y + 8 : 0};
        });
    }
    static bool BoxShows(uint32_t tag) {
        const auto* go = find<TB_GoGame>();
        return go && go->BoxOpen() && SGameMsgForm()->Tag == tag;
    }
    // The second player's stone: [152][80][table][seat 2][white][x][y].
    void SecondPlays(int x, int y) {
        Do("the second player plays " + std::to_string(x) + "," + std::to_string(y),
           [this, x, y] { second.link.QueueMessage(Raw({152, 80, 1, 2, 2, x, y})); });
        Then("the client sees the white stone", [x, y] {
            const auto* go = find<TB_GoGame>();
            return go && go->At(x, y).stone == 2 && go->ToMove[go->OwnSeat] == 1;
        });
    }
    void ClientPlays(int x, int y) {
        ClickPoint("the client plays " + std::to_string(x) + "," + std::to_string(y), x, y);
        Then("the echo of the client's stone", [x, y] {
            const auto* go = find<TB_GoGame>();
            return go && go->At(x, y).stone == 1 && go->LastMove == std::pair<int32_t, int32_t>{x, y};
        });
    }
};

TEST_F(GoTwoClients, FromTheHallTheyPlayGoOneCapturesTheOtherResignsAndBothLeave) {
    maxFrames = 9000;
    InGame();
    Do("the second player logs in", [this] {
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player in the world", [this] { return second.ownId != 0 && !second.received.empty(); });

    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", GcPanelLeft + 33 + 50 * 2 + 20, GcPanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    Click("the hall command", GcPanelLeft + 85 + 40 * 5 + 18, GcPanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("Go, the first row", 150, 90 + 7);
    Then("the Go hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == GcGo && !find<TDask_CasinoMenu>();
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
    Then("the minutes", [] { return MenuIn(5); });
    Do("type the minutes", [] { PushText("10"); });
    MenuClick("the minutes: OK", 67 + 24, 127 + 10);
    Then("the client seated at its open table", [] {
        const auto* hall = find<TDask_Casino>();
        const auto* men = find<Tzor_ManManager>();
        return hall && men && hall->joinedTable == 1 && hall->tables[0].seats[0] == men->ownId;
    });
    Do("the second player joins", [this] {
        second.link.QueueMessage(Raw({152, 22, GcGo, 1}));
        second.link.QueueMessage(Raw({152, 26, GcGo, 1}));
    });
    Then("the second seat taken and start offered", [this] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->tables[0].seats[1] == second.ownId && hall->startBlink;
    });
    ClickLive("start", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 190 + 24, (hall ? hall->top : 0) + 428 + 10};
    });

    // The table opens with its rules; the server's start gives the client black and the first move.
    Then("the Go table with its rules", [] { return !find<TDask_Casino>() && BoxShows(0); });
    BoxClick("the rules: OK", true);
    Then("the client's turn as black", [] {
        const auto* go = find<TB_GoGame>();
        return go && !go->BoxOpen() && go->OwnSeat == 0 && go->OwnColour == 1 && go->ToMove[0] == 1;
    });
    ClientPlays(1, 0);
    SecondPlays(0, 0);
    ClientPlays(0, 1);
    Then("the corner stone captured", [] {
        const auto* go = find<TB_GoGame>();
        return go && go->At(0, 0).stone == 0 && go->Captures[0] == 1 && go->CapturesText[0] == "食子:1"_gbk;
    });
    Do("the second player resigns", [this] { second.link.QueueMessage(Raw({152, 82, 1, 2, 1, 0})); });
    Then("the client asked to play again", [] {
        return BoxShows(TB_GoGame::AskAgain) && find<TB_GoGame>()->Active == 0;
    });
    BoxClick("no more games", false);
    Then("the table left", [] { return !find<TB_GoGame>(); });
    Then("the second player hears the client left", [this] { return SecondGot(bytes::Of({104, 1, 6})); });
    Do("the second player leaves the table", [this] {
        second.link.QueueMessage(Raw({152, 190, 1, 3}));
        second.link.QueueMessage(Raw({152, 22, 5, 0}));
    });
    Then("both closing notices read", [this] {
        return std::count_if(serverLog.begin(), serverLog.end(),
                             [](const std::string& l) { return l.find("table closing read") != std::string::npos; }) >= 2;
    });
    EXPECT_EQ(Run(), 0);

    EXPECT_TRUE(SecondGot(bytes::Of({100, 1, 0, 0, 0, 0, 0, 0, 0, 0})));
    // The client's first stone, relayed with the seconds its seat has used (wall time on the server).
    const auto relayed = second.OfType(184);
    EXPECT_TRUE(std::any_of(relayed.begin(), relayed.end(),
                            [](const std::string& b) { return b.size() == 7 && b.substr(0, 5) == bytes::Of({101, 1, 1, 1, 0}); }));
    EXPECT_TRUE(SecondGot(bytes::Of({102, 0, 0})));
    for (const char* request : {"board table request 98 50 01 01 01 01 00", "board table request 98 50 01 02 02 00 00",
                                "board table request 98 50 01 01 01 00 01", "board table request 98 52 01 02 01 00",
                                "board table request 98 53 01 02", "table leave read: table 1"})
        EXPECT_TRUE(Logged(request)) << request;
}

}  // namespace
