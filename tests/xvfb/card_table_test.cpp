// A new player plays the card game of the board-game hall against the practice server's seats, in a real
// window: the hall command of the command panel, the card kind, a click on an empty table and the set-up
// pop-up (public, no description, chips, the first stake level, 20 s a turn); the server's players sit
// down, the start button opens the card table; the wash, the cut card and the deal run, then the player
// takes every turn by clicking: the lowest card it may play (the 3 of clubs while held, a higher single
// on a single) and the play button, otherwise the pass button; the result sheet comes, and its again button starts the next deal.
#include "xvfb_road.h"

#include <deque>
#include <functional>

#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "features/tablegames/bolk_game.h"
#include "features/tablegames/bolk_poker.h"
#include "hud/zor_commandform.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t CtPanelLeft = 150, CtPanelTop = 30;
constexpr int CtCards = 6;

struct CardTableRoad : XvfbRoad {
    std::deque<std::function<void()>> inputs;  // pointer events of the player's own turn, one every few frames
    int32_t pause = 0;
    bool acted = false;
    int32_t plays = 0, passes = 0;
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
    // The player's turn as a new player takes it.
    void PlayOwnTurn() {
        if (pause > 0) return void(--pause);
        if (!inputs.empty()) {
            auto input = std::move(inputs.front());
            inputs.pop_front();
            input();
            pause = 3;
            return;
        }
        const TBolk_Poker* t = find<TBolk_Poker>();
        if (!t || t->State != TBolk_Poker::Playing) return;
        if (!t->MyTurn) {
            acted = false;
            return;
        }
        if (acted) return;
        acted = true;
        // The lowest card that may be played: on a free lead the 3 of clubs while held, else the smallest
        // play value with the lower suit; on a single the smallest higher single; on anything else none.
        const auto higher = [t](uint8_t c) {
            if (t->TableType == 0) return true;
            if (t->TableType != 1) return false;
            const uint8_t v = PokerValueOf(PokerRankOf(c));
            return v > t->TableRank || (v == t->TableRank && PokerSuitOf(c) > t->TableSuit);
        };
        size_t pick = 0;
        for (size_t j = 1; j <= 13; ++j) {
            const uint8_t c = t->Seats[0].Cards[j].Code;
            if (c == 0 || !higher(c)) continue;
            const uint8_t p = pick ? t->Seats[0].Cards[pick].Code : 0;
            if (c == 3) {
                pick = j;
                break;
            }
            if (!pick || PokerValueOf(PokerRankOf(c)) < PokerValueOf(PokerRankOf(p)) ||
                (PokerValueOf(PokerRankOf(c)) == PokerValueOf(PokerRankOf(p)) && PokerSuitOf(c) < PokerSuitOf(p)))
                pick = j;
        }
        if (!pick) {
            ++passes;
            QueueClick(t->X + 224 + 20, t->Y + 438 + 15);
            return;
        }
        if (!pick) return;
        ++plays;
        const UiRect place = t->Seats[0].Cards[pick].Place;
        QueueClick(place.left + 8, place.top + 60);
        QueueClick(t->X + 164 + 20, t->Y + 438 + 15);
    }
};

TEST_F(CardTableRoad, ANewPlayerPlaysADealAgainstTheServersSeatsAndStartsAnother) {
    maxFrames = 12000;
    InGame();
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", CtPanelLeft + 33 + 50 * 2 + 20, CtPanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    Click("the hall command", CtPanelLeft + 85 + 40 * 5 + 18, CtPanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("the card game, the fifth row", 150, 90 + 25 * 4 + 7);
    Then("the card hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == CtCards && !find<TDask_CasinoMenu>();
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
    Then("the time", [] { return MenuIn(12); });
    Do("type the time", [] { PushText("20"); });
    MenuClick("the time: OK", 67 + 24, 127 + 10);
    Then("the server's players seated and start offered", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->joinedTable == 1 && hall->startBlink;
    });
    ClickLive("start", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 190 + 24, (hall ? hall->top : 0) + 428 + 10};
    });
    Then("the card table", [] { return find<TBolk_Poker>() && !find<TDask_Casino>(); });
    Then("seated first with three others", [] {
        const auto* t = find<TBolk_Poker>();
        return t && t->Seats[0].PlayerId == the<Tzor_ManManager>().ownId && t->Seats[1].PlayerId != 0 &&
               !t->Seats[1].Name.empty();
    });
    Then("the cut card and the own thirteen cards", [] {
        const auto* t = find<TBolk_Poker>();
        return t && t->State == TBolk_Poker::CutShown && t->OwnCodes().size() == 13;
    });
    Then("the deal dealt and play begun", [] {
        const auto* t = find<TBolk_Poker>();
        return t && t->State == TBolk_Poker::Playing && t->Undealt == 0;
    });
    Then("the deal played out to the result sheet", [] {
        const auto* t = find<TBolk_Poker>();
        return t && t->State == TBolk_Poker::Results && PScoreSheet && PScoreSheet->Shown;
    });
    Then("the winner named on the sheet", [] { return PScoreSheet && !PScoreSheet->Lines[0].Text.empty(); });
    ClickLive("again", [] {
        const auto* t = find<TBolk_Poker>();
        return std::pair<int32_t, int32_t>{(t ? t->X : 0) + 82 + 100 + 20, (t ? t->Y : 0) + 108 + 225 + 15};
    });
    Then("the next deal's cards", [] {
        const auto* t = find<TBolk_Poker>();
        return t && !PScoreSheet->Shown && t->State == TBolk_Poker::CutShown && t->OwnCodes().size() == 13;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_GT(plays, 0) << passes << " passes";
    const auto logged = [this](const std::string& what) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(logged("card table 1 begins"));
    EXPECT_TRUE(logged("card table request 98 bf 01 02")) << "again";
    // Every play and pass the client sent was one the server's own rules accept.
    EXPECT_FALSE(std::any_of(serverLog.begin(), serverLog.end(), [](const std::string& l) {
        return l.find("card table request") != std::string::npos && l.find("refused") != std::string::npos;
    })) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("card table") != std::string::npos) all += l + "\n";
        return all;
    }();
}

}  // namespace
