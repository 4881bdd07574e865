// Two players at a Go or five-in-a-row table on the practice server, the first in a real window: from the
// hall the first opens the table, the second joins from its own link, the start hands the client the
// table. At Go the client closes the rules, plays by clicks on the board and captures a stone, the second
// player resigns, the client declines another game and both leave the table; at five in a row the
// client's fifth stone wins, blinks, and the question follows. The server's log holds the exact requests.
#include "hall_road.h"

#include <algorithm>
#include <memory>

#include "base/bytes.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"

namespace {

using roadpeer::Raw;

constexpr int GcGo = 1, GcFive = 4;

struct GoTwoClients : HallRoad {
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
        const TB_SGameMsgForm* box = SGameMsgForm();
        return (find<TB_GoGame>() || find<TB_GoBang>()) && box && box->Visible && box->Tag == tag;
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
    SecondPlayerInWorld();
    OpenTableOne(GcGo, 0, "Go", "10");
    SecondJoinsAndStart(GcGo);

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
        EXPECT_TRUE(ServerLogged(request)) << request;
}

}  // namespace

namespace {

TEST_F(GoTwoClients, AtFiveInARowTheClientsFifthStoneWinsAndItLeaves) {
    maxFrames = 9000;
    InGame();
    SecondPlayerInWorld();
    OpenTableOne(GcFive, 2, "five-in-a-row", "30");
    SecondJoinsAndStart(GcFive);
    Then("the client's turn as black", [] {
        const auto* five = find<TB_GoBang>();
        return five && five->Active == 1 && five->OwnColour == 1 && five->TurnTimers[0].Running &&
               five->SecondsLeft(0) > 25;
    });
    for (int y = 5; y < 10; ++y) {
        ClickPoint("the client plays 5," + std::to_string(y), 5, y);
        if (y == 9) break;
        Then("the turn passes at once", [y] {
            const auto* five = find<TB_GoBang>();
            return five && five->At(5, y).stone == 1 && five->TurnTimers[1].Running;
        });
        Do("the second player plays 0," + std::to_string(y),
           [this, y] { second.link.QueueMessage(Raw({152, 110, 1, 2, 2, 0, y})); });
        Then("the client's turn again", [y] {
            const auto* five = find<TB_GoBang>();
            return five && five->At(0, y).stone == 2 && five->TurnTimers[0].Running;
        });
    }
    Then("the win announced and the five blinking", [] {
        const auto* five = find<TB_GoBang>();
        return five && five->ResultPending == 1 && five->Winner == 0 &&
               std::any_of(five->BlinkTimers.begin(), five->BlinkTimers.end(), [](const auto& t) { return t != nullptr; });
    });
    Then("asked to play again after the wait", [] { return BoxShows(TB_GoBang::AskAgain); });
    BoxClick("no more games", false);
    Then("the table left", [] { return !find<TB_GoBang>(); });
    Then("the second player hears the client left", [this] { return SecondGot(bytes::Of({113, 1, 5})); });
    EXPECT_EQ(Run(), 0);

    EXPECT_TRUE(SecondGot(bytes::Of({112, 1}))) << "the server's own judgement of the five";
    for (const char* request : {"board table request 98 6e 01 01 01 05 09", "board table request 98 71 01 01 01 05 09 00: five confirmed",
                                "board table request 98 70 01 02", "table leave read: table 1"})
        EXPECT_TRUE(ServerLogged(request)) << request;
}

}  // namespace
