// A new player plays chess-piece mahjong in the board-game hall against the practice server's seats, in a
// real window: the hall command, the kind, an empty table and the set-up pop-up (public, no description,
// chips, the first stake level, 10 s a turn), the start button; the wash and the deal run, then on every
// own turn the player clicks the get button and discards the new tile with a click on it (a winning tile
// claims by itself); the result or drawn-game sheet comes, and its again button waits for the next deal.
#include "hall_road.h"


#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_game.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int CmChessMj = 5;

struct ChessMjRoad : HallRoad {
    int32_t draws = 0, discards = 0;
    uint8_t actedOn = 0;  // 1 drew, 2 discarded, within the current own turn

    void SetUp() override {
        HallRoad::SetUp();
        eachFrame = [this] { PlayOwnTurn(); };
    }
    void PlayOwnTurn() {
        if (PlayQueuedTurnInput()) return;
        const TBolk_ChessMJ* t = find<TBolk_ChessMJ>();
        if (!t || t->State != TBolk_ChessMJ::Playing || !t->MyTurn || t->ClaimSent) {
            if (t && !t->MyTurn) actedOn = 0;
            return;
        }
        const TBolk_ChessMjSlot& fifth = t->Seats[0].Slot5;
        if (fifth.Tile == 0 && actedOn == 0) {
            actedOn = 1;
            ++draws;
            QueueTurnClick(t->X + 247 + 35, t->Y + 438 + 17);
        } else if (fifth.Tile != 0 && actedOn != 2) {
            actedOn = 2;
            ++discards;
            QueueTurnClick(fifth.Place.left + 20, fifth.Place.top + 24);
        }
    }
};

TEST_F(ChessMjRoad, ANewPlayerPlaysADealAgainstTheServersSeatsAndStaysForTheNext) {
    maxFrames = 12000;
    InGame();
    OpenFourSeatTableOneAndStart(CmChessMj, 3, "chess-piece mahjong", 10, "10");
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
    EXPECT_TRUE(ServerLogged("chess-piece mahjong table 1 begins"));
    EXPECT_GT(draws, 0);
    EXPECT_TRUE(ServerLogged("chess-piece mahjong request 98 b8 01 02")) << "a draw from the wall";
    EXPECT_TRUE(ServerLogged("chess-piece mahjong request 98 b8 01 06")) << "a discard answered";
    EXPECT_TRUE(ServerLogged("chess-piece mahjong request 98 ba 01 02")) << "again";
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
