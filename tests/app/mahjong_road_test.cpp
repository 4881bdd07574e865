// The mahjong table in the real client against the practice server: "/mahjong" seats the player at a
// hall table with three bots, the table's game starts and one scripted hand is played; the table keeps
// what the server played and the server reads the client's exact pass, flower and ready requests.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/global.h"
#include "features/tablegames/rald_mj.h"
#include "featurewin/dask_casino.h"
#include "net/zor_comm.h"
#include "world/table_players.h"
#include "world/zor_scene.h"

namespace {

struct MahjongRoad : GameRoad {
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(roadpeer::Raw({2, 1, 0}, line)); }
};

TEST_F(MahjongRoad, AScriptedHandLeavesTheServersTableAndEveryAnswerIsRead) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    const size_t before = Routed(184);
    Say("/mahjong");
    PracticeMahjong& server184 = server.Mahjong();
    ASSERT_TRUE(RunUntil([&] { return Routed(184) >= before + 18 && server184.expected.empty(); }));
    EXPECT_EQ(server184.mismatches, 0);
    ASSERT_EQ(server184.read.size(), 5u);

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
    EXPECT_EQ(mj->dice, (std::array<uint8_t, 3>{2, 4, 6}));
    EXPECT_EQ(mj->scores, (std::array<int32_t, 4>{10, 20, 30, 40}));
    EXPECT_EQ(mj->scoresB, (std::array<int32_t, 4>{5, 0, -10, 5}));
    EXPECT_EQ(mj->taiList, std::vector<std::string>{"37"});
    EXPECT_EQ(mj->handState, 2);
    EXPECT_TRUE(mj->waitingNextHand);
}

}  // namespace
