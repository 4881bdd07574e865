// The board-game hall in the real client beside a raw second link, against the practice server: both join
// a chess table, the game starts, a move of the second player reaches both boards, and the first seat's
// reset stands the second player up, ends the client's game and leaves the table open with one player.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/global.h"
#include "features/tablegames/mirv_chessman.h"
#include "featurewin/dask_casino.h"
#include "net/zor_comm.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct ChessHallRoad : GameRoad {
    SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
    void SecondSays(const std::string& line) { second.link.QueueMessage(Raw({2, 1, 0}, line)); }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The second link received this type-184 body.
    bool SecondGot(const std::string& body) const {
        const auto all = second.OfType(184);
        return std::find(all.begin(), all.end(), body) != all.end();
    }
    static std::string I32(int32_t v) {
        std::string s;
        bytes::PutI32(s, v);
        return s;
    }
};

TEST_F(ChessHallRoad, BothJoinAMoveIsRelayedAndTheFirstSeatResetsTheTable) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));
    const int32_t own = the<Tzor_ManManager>().ownId;
    const int32_t other = second.ownId;
    ASSERT_NE(own, 0);

    // The client enters the hall and opens table 5; its answer opens the hall's pop-up.
    Say("/hall");
    ASSERT_TRUE(RunUntil([&] { return find<TDask_Casino>() != nullptr; }));
    Say("/hall open 5");
    ASSERT_TRUE(RunUntil([&] { return find<TDask_CasinoMenu>() != nullptr && the<TDask_Casino>().FindTable(5); }));
    TDask_Casino& hall = the<TDask_Casino>();
    EXPECT_EQ(hall.FindTable(5)->seats, (std::array<int32_t, 4>{own, 0, 0, 0}));

    // The second player enters, joins and is granted seat 2; a second opening of the same table fails.
    SecondSays("/hall");
    SecondSays("/hall join 5");
    ASSERT_TRUE(RunUntil([&] { return hall.FindTable(5)->seats[1] == other; }));
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({36, 2})); }));
    EXPECT_NE(std::find(hall.players.begin(), hall.players.end(), other), hall.players.end());
    SecondSays("/hall open 5");
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({33, 0, 0}) + I32(other) + bytes::Of({0})); }));

    // The first seat starts the game: the client plays the first side of a chess table.
    Say("/hall start");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ChessMan>() != nullptr; })) << [&] {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }();
    EXPECT_EQ(the<Tzor_SceneCtrl>().miniGameId, 37);
    Tmirv_ChessMan& chess = the<Tmirv_ChessMan>();
    EXPECT_TRUE(chess.firstSide);
    EXPECT_EQ(chess.table, 5);

    // The second player's move reaches both seats with the same bytes; a malformed one is relayed to no one.
    SecondSays("/chess move 5 10 19");
    ASSERT_TRUE(RunUntil([&] { return chess.moved; }));
    EXPECT_EQ(chess.selectedPiece, 5);
    EXPECT_EQ(chess.PieceAt(5).point, 19);
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({70, 5, 10, 19})); }));
    EXPECT_TRUE(Logged("chess move relayed: b8 46 05 0a 13"));
    SecondSays("/chess move 5 10 91");
    ASSERT_TRUE(RunUntil([&] { return Logged("chess request move not read"); }));
    EXPECT_EQ(server.ChessRelay().log.size(), 1u);

    // Only the first seat may reset; the reset stands the second player up, which ends the client's game.
    SecondSays("/hall reset");
    ASSERT_TRUE(RunUntil([&] { return Logged("hall reset refused"); }));
    EXPECT_EQ(hall.FindTable(5)->seats[1], other);
    Say("/hall reset");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ChessMan>() == nullptr; }));
    // The stand-up, the closing and the reopening may arrive in different frames.
    ASSERT_TRUE(RunUntil([&] { return hall.FindTable(5) && hall.FindTable(5)->state == 1; }));
    EXPECT_EQ(hall.FindTable(5)->seats, (std::array<int32_t, 4>{own, 0, 0, 0}));
    EXPECT_EQ(hall.FindTable(5)->state, 1);
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    const PracticeHall::Table* served = server.Hall().FindTable(5);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->seats, (std::array<int32_t, 4>{own, 0, 0, 0}));
    EXPECT_EQ(served->state, 1);
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({35, 1, 5}) + I32(own)); }));
    EXPECT_TRUE(SecondGot(bytes::Of({38, 2, 5}) + I32(other)));
}

}  // namespace
