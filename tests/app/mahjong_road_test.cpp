// The mahjong table in the real client against the practice server: "/mahjong 7" seats the player at a
// hall table with the server's three seats and starts the table's game; the player starts the deal,
// discards on every own turn (the server asks for the pass of a claim the player leaves alone) until
// the hand ends on the result board, continues into a new hand without dice, and leaves the table.
#include <gtest/gtest.h>

#include <tuple>

#include "road_fixture.h"
#include "second_player.h"

#include "base/global.h"
#include "games/tablegames/rald_mj.h"
#include "games/windows/dask_casino.h"
#include "hud/panel_looks.h"
#include "net/zor_comm.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct MahjongRoad : GameRoad {
    // The road's client has no display, so its frames draw nothing; the table runs its steps in its
    // drawing, so each frame draws the running mini-game as the scene's drawing would.
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [] {
            if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneKind == 3) scene->DrawMiniGame();
        };
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(roadpeer::Raw({2, 1, 0}, line)); }
    void Click(TRALD_Mj& mj, int32_t x, int32_t y) {
        mj.MouseMove({0, 0, x, y});
        mj.MouseDown({0, 0, x, y});
    }
    // One own move when it is the own turn to discard: the drawn tile, or else the last hand tile; once
    // for each state of the table (the discard's answer takes a frame or two).
    std::tuple<int32_t, size_t, uint8_t, std::vector<std::string>> clickedAt{-1, 0, 0, {}};
    void DiscardIfOwnTurn(TRALD_Mj& mj) {
        if (mj.Phase != 0 || mj.TurnSeat != mj.OwnSeat) return;
        const auto now = std::make_tuple(mj.DrawCount, mj.DiscardTotal(), mj.MeldCount, mj.HandLists[0]);
        if (now == clickedAt) return;
        const size_t hand = mj.HandLists[0].size();
        const size_t exposed = static_cast<size_t>(
            std::count_if(mj.MeldLists[0].begin(), mj.MeldLists[0].end(), [](const std::string& e) {
                const int v = std::stoi(e);
                return v < 41 || v > 49;
            }));
        const size_t total = hand + exposed + 3 * mj.KongLists[0].size();
        if (mj.DrawnTile != 0) Click(mj, mj.DrawnTileX + 5, 420);
        else if (total == 14 && hand > 0) Click(mj, 384 + 21 * static_cast<int32_t>(hand - 1) + 5, 420);
        else return;
        clickedAt = now;
    }
};

TEST_F(MahjongRoad, AHandAgainstTheServersSeatsReachesTheResultBoardContinuesAndLeaves) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    PracticeMahjong& server184 = server.Mahjong();
    // The player chose the mahjong hall; the chat line opens it with the player's own table.
    ThePanelLooks().boardGameChoice = 3;
    Say("/mahjong 7");
    ASSERT_TRUE(RunUntil([&] { return find<TRALD_Mj>() != nullptr; }));
    TRALD_Mj* mj = find<TRALD_Mj>();
    EXPECT_EQ(the<Tzor_SceneCtrl>().miniGameId, 38);
    EXPECT_EQ(mj->OwnSeat, 1);
    EXPECT_EQ(mj->TableNumber, PracticeMahjong::Table);

    // The first seat starts the deal with the start button; the dice show, then the hand is played.
    ASSERT_TRUE(RunUntil([&] { return mj->Phase == 1; }));
    Click(*mj, 520, 270);
    ASSERT_TRUE(RunUntil([&] { return mj->Phase == 0; }, 2000))
        << int(mj->OwnSeat) << " sent " << mj->StartSent << " rolling " << mj->DiceRolling << " read "
        << server184.read.size() << " countdown " << mj->StartCountdown;
    EXPECT_EQ(mj->DealerSeat, 1);
    EXPECT_EQ(server184.read.front(), roadpeer::Raw({152, 41, 3, 1}));

    ASSERT_TRUE(RunUntil(
        [&] {
            DiscardIfOwnTurn(*mj);
            return mj->Phase == 2;
        },
        60000));
    EXPECT_EQ(server184.refused, 0) << ::testing::PrintToString(server184.refusals) << ::testing::PrintToString(server184.read);
    EXPECT_FALSE(mj->FanList.empty());
    EXPECT_EQ(server184.games.at(the<Tzor_ManManager>().ownId).wait, PracticeMahjong::Wait::Result);

    // Continue: the next deal resets the hand and plays on without dice.
    Click(*mj, 660, 340);
    ASSERT_TRUE(RunUntil([&] { return mj->Phase == 0 && !mj->ContinueSent; }));
    EXPECT_EQ(mj->DiscardTotal(), 0u);
    // The dealer's fourteen, the flowers among them replaced.
    EXPECT_TRUE(RunUntil([&] { return mj->HandLists[0].size() == 14; }));

    // The leave button: the server ends the table and the client leaves it.
    Click(*mj, 740, 460);
    ASSERT_TRUE(RunUntil([&] { return find<TRALD_Mj>() == nullptr; }));
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    EXPECT_EQ(server184.refused, 0);
}

}  // namespace
