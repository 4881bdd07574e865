// The board-game hall in the real client beside a raw second link, against the practice server: the client
// chooses the chess hall and opens a table through the set-up pop-up, the second player joins, the owner
// starts, the hall closes and a move of the second player reaches both boards; the first seat's reset
// stands the second player up, ends the client's game and leaves the table open with one player.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/global.h"
#include "games/tablegames/mirv_chessman.h"
#include "ui/zor_edit.h"
#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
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

    // The client chooses the chess hall in the pop-up and opens table 5 through the set-up steps.
    TDask_CasinoMenu::Open(1).Choose(2);
    ASSERT_TRUE(RunUntil([&] { return find<TDask_Casino>() != nullptr; }));
    TDask_Casino& hall = the<TDask_Casino>();
    EXPECT_EQ(hall.gameKind, 2);
    const UiRect place5 = casinohall::PlaceAt(5).hit;
    hall.MouseDown(0, hall.left + place5.left + 5, hall.top + place5.top + 5);
    ASSERT_NE(find<TDask_CasinoMenu>(), nullptr);
    the<TDask_CasinoMenu>().Choose(1);   // public
    the<TDask_CasinoMenu>().OkClick();   // no description
    the<TDask_CasinoMenu>().Choose(1);   // chips
    the<TDask_CasinoMenu>().editor->SetText("0");
    the<TDask_CasinoMenu>().OkClick();   // stake
    ASSERT_EQ(the<TDask_CasinoMenu>().mode, 6);
    the<TDask_CasinoMenu>().editor->SetText("10");
    the<TDask_CasinoMenu>().OkClick();   // time: the stake and the open go out
    ASSERT_TRUE(RunUntil([&] { return hall.joinedTable == 5; }));
    EXPECT_EQ(hall.tables[4].seats, (std::array<int32_t, 4>{own, 0, 0, 0}));

    // The second player enters, joins and is seated; a second opening of the same table is refused.
    second.link.QueueMessage(Raw({152, 22, 2, 1}));  // the second player chooses the chess hall
    ASSERT_TRUE(RunUntil([&] {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) {
            return l.find("#" + std::to_string(other) + " hall page") != std::string::npos;
        });
    }));
    SecondSays("/hall join 5");
    ASSERT_TRUE(RunUntil([&] { return hall.tables[4].seats[1] == other && hall.startBlink; }));
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({36, 1})); }));
    ASSERT_TRUE(RunUntil([&] { return !hall.players.empty(); }));
    SecondSays("/hall open 5");
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({33, 0, 0}) + I32(own) + bytes::Of({0})); }));

    // The owner starts the game: the hall closes and the client plays the first side of a chess table.
    hall.StartClick();
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ChessMan>() != nullptr; })) << [&] {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }();
    EXPECT_EQ(find<TDask_Casino>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().miniGameId, 37);
    Tmirv_ChessMan& chess = the<Tmirv_ChessMan>();
    EXPECT_EQ(chess.OwnSideOne, 1);
    EXPECT_EQ(chess.table, 5);

    // The second player's move reaches both seats with the same bytes; a malformed one is relayed to no one.
    SecondSays("/chess move 5 10 19");
    ASSERT_TRUE(RunUntil([&] { return chess.LastMovedPiece == 5; }));
    EXPECT_EQ(chess.PieceAt(5).Point, 19);
    ASSERT_TRUE(RunUntil([&] { return SecondGot(bytes::Of({70, 5, 10, 19})); }));
    EXPECT_TRUE(Logged("chess move relayed: b8 46 05 0a 13"));
    SecondSays("/chess move 5 10 91");
    ASSERT_TRUE(RunUntil([&] { return Logged("chess request move not read"); }));
    EXPECT_EQ(server.ChessRelay().log.size(), 1u);

    // Only the first seat may reset; the reset stands the second player up, which ends the client's game.
    SecondSays("/hall reset");
    ASSERT_TRUE(RunUntil([&] { return Logged("hall reset refused"); }));
    Say("/hall reset");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ChessMan>() == nullptr; }));
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    const PracticeHall::Table* served = server.Hall().FindTable(5);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->seats, (std::array<int32_t, 4>{own, 0, 0, 0}));
    EXPECT_EQ(served->state, 1);
    EXPECT_TRUE(SecondGot(bytes::Of({38, 2, 5}) + I32(other)));
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& b : second.OfType(184))
            if (b.size() > 4 && b.compare(0, 4, bytes::Of({35, 1, 2, 5})) == 0) return true;
        return false;
    }));
}

}  // namespace
