// A new player plays chess-piece mahjong in the board-game hall against the practice server's seats, in a
// real window: the hall command, the kind, an empty table and the set-up pop-up (public, no description,
// chips, the first stake level, 10 s a turn), the start button; the wash and the deal run, then on every
// own turn the player clicks the get button and discards the new tile with a click on it (a winning tile
// claims by itself); the result or drawn-game sheet comes, and its again button waits for the next deal.
#include "xvfb_road.h"

#include <deque>
#include <functional>

#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "features/tablegames/bolk_chessmj.h"
#include "features/tablegames/bolk_game.h"
#include "hud/zor_commandform.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t CmPanelLeft = 150, CmPanelTop = 30;
constexpr int CmChessMj = 5;

struct ChessMjRoad : XvfbRoad {
    std::deque<std::function<void()>> inputs;
    int32_t pause = 0;
    int32_t draws = 0, discards = 0;
    uint8_t actedOn = 0;  // 1 drew, 2 discarded, within the current own turn
    std::vector<std::string> serverLog;

    void SetUp() override {
        XvfbRoad::SetUp();
        if (server) server->log = [this](const std::string& line) { serverLog.push_back(line); };
        eachFrame = [this] { PlayOwnTurn(); };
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
    void QueueClick(int32_t x, int32_t y) {
        inputs.push_back([x, y] { PushMove(x, y); });
        inputs.push_back([x, y] { PushButton(true, x, y); });
        inputs.push_back([x, y] { PushButton(false, x, y); });
    }
    void PlayOwnTurn() {
        if (pause > 0) return void(--pause);
        if (!inputs.empty()) {
            auto input = std::move(inputs.front());
            inputs.pop_front();
            input();
            pause = 3;
            return;
        }
        const TBolk_ChessMJ* t = find<TBolk_ChessMJ>();
        if (!t || t->State != TBolk_ChessMJ::Playing || !t->MyTurn || t->ClaimSent) {
            if (t && !t->MyTurn) actedOn = 0;
            return;
        }
        const TBolk_ChessMjSlot& fifth = t->Seats[0].Slot5;
        if (fifth.Tile == 0 && actedOn == 0) {
            actedOn = 1;
            ++draws;
            QueueClick(t->X + 247 + 35, t->Y + 438 + 17);
        } else if (fifth.Tile != 0 && actedOn != 2) {
            actedOn = 2;
            ++discards;
            QueueClick(fifth.Place.left + 20, fifth.Place.top + 24);
        }
    }
};

TEST_F(ChessMjRoad, ANewPlayerPlaysADealAgainstTheServersSeatsAndStaysForTheNext) {
    maxFrames = 12000;
    InGame();
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", CmPanelLeft + 33 + 50 * 2 + 20, CmPanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    Click("the hall command", CmPanelLeft + 85 + 40 * 5 + 18, CmPanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("chess-piece mahjong, the fourth row", 150, 90 + 25 * 3 + 7);
    Then("the chess-piece mahjong hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == CmChessMj && !find<TDask_CasinoMenu>();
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
    Then("the stake level", [] { return MenuIn(11); });
    MenuClick("the first level", 150, 90 + 7);
    Then("the time", [] { return MenuIn(10); });
    Do("type the time", [] { PushText("10"); });
    MenuClick("the time: OK", 67 + 24, 127 + 10);
    Then("the server's players seated and start offered", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->joinedTable == 1 && hall->startBlink;
    });
    ClickLive("start", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 190 + 24, (hall ? hall->top : 0) + 428 + 10};
    });
    Then("the chess-piece mahjong table", [] { return find<TBolk_ChessMJ>() && !find<TDask_Casino>(); });
    Then("the own four tiles after the deal", [] {
        const auto* t = find<TBolk_ChessMJ>();
        return t && t->State == TBolk_ChessMJ::Playing && t->OwnTiles()[0] != 0 && t->Seats[1].PlayerId != 0;
    });
    Then("the deal's end on the sheet", [] { return ScoreSheet && ScoreSheet->Shown; });
    ClickLive("again", [] {
        const auto* t = find<TBolk_ChessMJ>();
        return std::pair<int32_t, int32_t>{(t ? t->X : 0) + 82 + 100 + 20, (t ? t->Y : 0) + 108 + 225 + 15};
    });
    Then("the next deal", [] {
        const auto* t = find<TBolk_ChessMJ>();
        return t && !ScoreSheet->Shown && t->State == TBolk_ChessMJ::Playing && t->OwnTiles()[0] != 0;
    });
    EXPECT_EQ(Run(), 0);
    const auto logged = [this](const std::string& what) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(logged("chess-piece mahjong table 1 begins"));
    EXPECT_GT(draws, 0);
    EXPECT_TRUE(logged("chess-piece mahjong request 98 b8 01 02")) << "a draw from the wall";
    EXPECT_TRUE(logged("chess-piece mahjong request 98 b8 01 06")) << "a discard answered";
    EXPECT_TRUE(logged("chess-piece mahjong request 98 ba 01 02")) << "again";
    EXPECT_FALSE(std::any_of(serverLog.begin(), serverLog.end(), [](const std::string& l) {
        return l.find("chess-piece mahjong request") != std::string::npos && l.find("refused") != std::string::npos;
    })) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("mahjong") != std::string::npos) all += l + "\n";
        return all;
    }();
}

}  // namespace
