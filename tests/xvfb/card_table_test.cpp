// A new player plays the card game of the board-game hall against the practice server's seats, in a real
// window: the hall command of the command panel, the card kind, a click on an empty table and the set-up
// pop-up (public, no description, chips, the first stake level, 20 s a turn); the server's players sit
// down, the start button opens the card table; the wash, the cut card and the deal run, then the player
// takes every turn by clicking: the lowest card it may play (the 3 of clubs while held, a higher single
// on a single) and the play button, otherwise the pass button; the result sheet comes, and its again button starts the next deal.
#include "hall_road.h"


#include "games/tablegames/bolk_game.h"
#include "games/tablegames/bolk_poker.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int CtCards = 6;

struct CardTableRoad : HallRoad {
    bool acted = false;
    int32_t plays = 0, passes = 0;

    void SetUp() override {
        HallRoad::SetUp();
        eachFrame = [this] { PlayOwnTurn(); };
    }
    // The player's turn as a new player takes it.
    void PlayOwnTurn() {
        if (PlayQueuedTurnInput()) return;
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
            QueueTurnClick(t->X + 224 + 20, t->Y + 438 + 15);
            return;
        }
        if (!pick) return;
        ++plays;
        const UiRect place = t->Seats[0].Cards[pick].Place;
        QueueTurnClick(place.left + 8, place.top + 60);
        QueueTurnClick(t->X + 164 + 20, t->Y + 438 + 15);
    }
};

TEST_F(CardTableRoad, ANewPlayerPlaysADealAgainstTheServersSeatsAndStartsAnother) {
    maxFrames = 12000;
    InGame();
    OpenFourSeatTableOneAndStart(CtCards, 4, "the card game", 12, "20");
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
    EXPECT_TRUE(ServerLogged("card table 1 begins"));
    EXPECT_TRUE(ServerLogged("card table request 98 bf 01 02")) << "again";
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
