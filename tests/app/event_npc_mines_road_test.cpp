// Event NPCs and battle mines through the practice server: the client, driven headless frame by frame
// through the real wiring, on a data folder that holds the event points. The server shows an event NPC
// at a point of the points file and hides it again; in a practice battle the client's own chat commands
// make the server lay mines and clear them.
#include <gtest/gtest.h>

#include "hall_road.h"
#include "second_player.h"

#include <filesystem>
#include <fstream>

#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "net/zor_comm.h"
#include "support/event_npc_points_writer.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

struct EventNpcMinesRoad : HallRoad {
    void SetUp() override {
        std::filesystem::create_directories(dir / "dat");
        std::ofstream(dir / "dat" / "EventNpcPoints.dat", std::ios::binary) << fixtures::EventNpcPointsBytes();
        form->dataRoot = dir.path();  // the client reads its points at wiring time
        HallRoad::SetUp();
    }
    bool InWorld() {
        Stage().ConnectAndLogin("tester", "secret");
        return RunUntil([&] { return Routed(49) == 1; }, 3000);
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
};

TEST_F(EventNpcMinesRoad, TheServersEventNpcStandsAtItsPointInTheNpcListUntilHidden) {
    ASSERT_TRUE(InWorld());
    const fixtures::EventNpcPoint p = fixtures::EventNpcPointAt(7);
    auto& place = the<Tzor_PlayerManager>().specialNpcPlaces[2];  // NPC 59002's place
    Say("/eventnpc 59002 7");
    ASSERT_TRUE(RunUntil([&] { return place.kind != 0; }, 100));
    EXPECT_EQ(place.kind, 59002);
    EXPECT_EQ(place.map, p.map);
    EXPECT_EQ(place.x, p.x);
    EXPECT_EQ(place.y, p.y);
    EXPECT_EQ(server.ShowEventNpc(59002, 7, false), 1);
    ASSERT_TRUE(RunUntil([&] { return place.kind == 0; }, 100));
    // A point past the file's 261 is refused by the server, not sent.
    EXPECT_EQ(server.ShowEventNpc(59002, 261), 0);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(EventNpcMinesRoad, MinesLaidAndClearedInAPracticeBattleAreTheServersCells) {
    ASSERT_TRUE(InWorld());
    // Outside a battle nobody is told.
    EXPECT_EQ(server.LayPracticeMines(9, PracticeMineCells()), 0);
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Event), 1);
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() != nullptr && Routed(220) >= 1; }, 100));
    TKesh_Fight& fight = the<TKesh_Fight>();
    Say("/mines 9");
    const size_t cells = PracticeMineCells().size();
    ASSERT_TRUE(RunUntil([&] { return fight.sideEvents.mineCount == static_cast<int32_t>(cells); }, 50));
    for (auto [row, column] : PracticeMineCells()) EXPECT_EQ(fight.Cell(row, column).item, 9) << int(row) << "," << int(column);
    Say("/clearmines");
    ASSERT_TRUE(RunUntil([&] { return fight.Cell(PracticeMineCells()[0].first, PracticeMineCells()[0].second).item == 0; }, 50));
    for (auto [row, column] : PracticeMineCells()) EXPECT_EQ(fight.Cell(row, column).item, 0);
    for (const auto& mine : fight.sideEvents.mineList) EXPECT_EQ(mine.row + mine.column, 0);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
