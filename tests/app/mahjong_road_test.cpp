// The mahjong table in the real client against the practice server: "/mahjong step" seats the player at
// a hall table with three bots, starts the table's game and plays one scripted hand a message at a time;
// after each message the table holds what the server played, and the server has read the client's exact
// pass, flower and ready requests owed by then.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/global.h"
#include "features/tablegames/rald_mj.h"
#include "featurewin/dask_casino.h"
#include "hud/panel_looks.h"
#include "net/zor_comm.h"
#include "world/table_players.h"
#include "world/zor_scene.h"

namespace {

struct MahjongRoad : GameRoad {
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(roadpeer::Raw({2, 1, 0}, line)); }
};

TEST_F(MahjongRoad, AScriptedHandLeavesTheServersTableAfterEveryMessageAndEveryAnswerIsRead) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    PracticeMahjong& server184 = server.Mahjong();
    const size_t before = Routed(184);
    // The player chose the mahjong hall; the script plays only the server's side, so the join the player
    // asked for is set on the hall once the table list has opened it.
    ThePanelLooks().boardGameChoice = 3;
    // One message of the hand at a time: after each the table is the server's, and the requests the
    // client owes by then have reached the server with their exact bytes.
    for (size_t step = 0;; ++step) {
        Say("/mahjong step");
        ASSERT_TRUE(RunUntil([&] { return Routed(184) >= before + step + 1; })) << "message " << step;
        if (auto* hall = find<TDask_Casino>(); hall && step == 0) hall->joinedTable = PracticeMahjong::Table;
        ASSERT_EQ(server184.states.size(), server184.steps.size());
        const PracticeMahjong::TableState& want = server184.states[step];
        ASSERT_TRUE(RunUntil([&] { return server184.read.size() >= want.replies; })) << "message " << step;
        EXPECT_EQ(server184.read.size(), want.replies) << "message " << step;
        TRALD_Mj* mj = find<TRALD_Mj>();
        ASSERT_EQ(mj != nullptr, want.table) << "message " << step;
        if (mj) {
            EXPECT_EQ(mj->hand, want.hand) << "message " << step;
            for (int32_t view = 1; view <= 4; ++view)
                EXPECT_EQ(mj->ExposedList(view), want.exposed[static_cast<size_t>(view - 1)])
                    << "message " << step << ", view " << view;
            EXPECT_EQ(mj->DiscardCount(), want.discards) << "message " << step;
            EXPECT_EQ(mj->scores, want.scores) << "message " << step;
            EXPECT_EQ(mj->scoresB, want.scoresB) << "message " << step;
            EXPECT_EQ(mj->dice, want.dice) << "message " << step;
            EXPECT_EQ(mj->handState, want.handState) << "message " << step;
            EXPECT_EQ(mj->waitingNextHand, want.waitingNextHand) << "message " << step;
        }
        if (server184.stepped == server184.steps.size()) break;
    }
    EXPECT_EQ(server184.mismatches, 0);
    EXPECT_TRUE(server184.expected.empty());
    // The exact pass, flower and ready bytes, in the order the hand asked for them.
    const std::vector<std::string> replies = {
        roadpeer::Raw({152, 52, 3, 1, 2}), roadpeer::Raw({152, 52, 3, 1, 2}), roadpeer::Raw({152, 43, 3, 1, 2, 45}),
        roadpeer::Raw({152, 52, 3, 1, 2}), roadpeer::Raw({152, 51, 3, 1, 2})};
    EXPECT_EQ(server184.read, replies);

    // The hall's table went to the scene and started the mahjong table with the player in seat 2.
    TRALD_Mj* mj = find<TRALD_Mj>();
    ASSERT_NE(mj, nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().miniGameId, 38);
    EXPECT_EQ(MiniGamePlayers().size(), 4u);
    EXPECT_EQ(mj->ownSeat, PracticeMahjong::OwnSeat);
    EXPECT_EQ(mj->table, PracticeMahjong::Table);
    // The table as the server played it: the dealt hand with the flower's replacement, without the
    // discarded 31; seat 1's pung of 19; the own flower; the drawn end and the ready flag.
    EXPECT_EQ(mj->hand, (std::vector<std::string>{"01", "02", "03", "05", "05", "07", "09", "12", "13", "14", "21",
                                                  "22", "23"}));
    EXPECT_EQ(mj->ExposedList(4), (std::vector<std::string>{"19", "19", "19"}));
    EXPECT_EQ(mj->ExposedList(1), std::vector<std::string>{"45"});
    EXPECT_EQ(mj->DiscardCount(), 3u);  // 33, 5 and 31; the 19 was taken back
    EXPECT_EQ(mj->taiList, std::vector<std::string>{"37"});
}

}  // namespace
