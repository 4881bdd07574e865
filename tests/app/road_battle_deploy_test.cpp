// The hall's wolf battle through the real wiring as far as its first frame: the battlefield of battle
// 1000 (scene 10, battle layer 0) is laid out and the own fighter and the wolf stand on their camps'
// start cells, the own start cell reported to the server.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "devserver/practice_battle.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/interior.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t FieldSide = 21;  // cells 0..20
constexpr int32_t OwnLine = 3, WolfLine = 17, FirstColumn = 4, LastColumn = 7;

// The practice battle's field: a 320-pixel square whose camp-1 line is row 3 and camp-2 line row 17.
fixtures::WsgSceneSpec WolfField() {
    fixtures::WsgSceneSpec field = fixtures::PracticeHallSpec();
    fixtures::WsgAreaSpec area;
    area.farX = 220;
    area.farY = 220;
    area.size = FieldSide;
    area.cells.assign(FieldSide * FieldSide * 4, 0);
    for (int32_t c = FirstColumn; c <= LastColumn; ++c)
        for (auto [row, camp] : {std::pair{OwnLine, 1}, std::pair{WolfLine, 2}}) {
            const size_t at = static_cast<size_t>(c * FieldSide + row) * 4;  // column-outer
            area.cells[at] = 1;
            area.cells[at + 1] = static_cast<uint8_t>(camp);
        }
    field.areas.push_back(area);
    return field;
}

struct RoadDeploy : HallRoad {
    std::vector<fixtures::MrgEntry> Scenes() override {
        return {{"0103", fixtures::BuildWsgScene(fixtures::PracticeHallSpec())}, {"0010", fixtures::BuildWsgScene(WolfField())}};
    }
};

TEST_F(RoadDeploy, AfterTheWolfsCatchTheOwnFighterAndTheWolfStandOnTheirStartCells) {
    ASSERT_TRUE(EnterHall());
    std::vector<uint8_t> reports;
    TheBattleSendListener() = [&reports](uint8_t selector, uint8_t, int32_t) { reports.push_back(selector); };
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, PracticeWolfCatchMs / 20 + 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(RunUntil([&] { return fight->setUpDone; }, 5));
    ASSERT_EQ(find<TKesh_Fight>(), fight);
    TheBattleSendListener() = nullptr;

    EXPECT_EQ(fight->highestCell, 20);
    const Human& me = fight->fighters[0];
    EXPECT_EQ(me.inUse, 1);
    EXPECT_EQ(me.id, the<Tzor_ManManager>().ownId);
    EXPECT_EQ(me.placed, 1);
    EXPECT_EQ(me.row, OwnLine);
    // The own place in the server's roster, drawn when the roster came, picks the start cell along the line.
    const int32_t ownColumn = FirstColumn + me.listIndex % (LastColumn - FirstColumn + 1);
    EXPECT_EQ(me.column, ownColumn);
    EXPECT_EQ(me.screenX, fight->Cell(OwnLine, ownColumn).screenX - 81);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 227), 1);

    const Human& wolf = fight->units[0];
    EXPECT_EQ(wolf.inUse, 1);
    EXPECT_EQ(wolf.kind, 1000);
    EXPECT_EQ(wolf.id, 100000000 + 1000);
    EXPECT_EQ(wolf.camp, 2);
    EXPECT_EQ(wolf.placed, 1);
    EXPECT_EQ(wolf.row, WolfLine);
    EXPECT_EQ(wolf.column, FirstColumn);
    EXPECT_EQ(wolf.screenY, fight->Cell(WolfLine, FirstColumn).screenY - 91);
    EXPECT_EQ(fight->usedFighters, 1);
    // The server's roster names the set-up's wolf: one wolf.
    EXPECT_EQ(fight->usedUnits, 1);
    EXPECT_EQ(fight->unitCap, 2);
    // Each faces the other's side of the field.
    EXPECT_EQ(me.facing, TKesh_Fight::DirectionTo(fight->campPoint2.x, fight->campPoint2.y,
                                                  fight->Cell(OwnLine, ownColumn).screenX,
                                                  fight->Cell(OwnLine, ownColumn).screenY, 0));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
