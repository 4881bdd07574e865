// The war chest, the kind-25 and kind-28 boards and the event stage, read through the real wiring from
// the role, the battle and the stage controller; with none of them present the slots read as none.
#include <gtest/gtest.h>

#include "app/event_values_wiring.h"
#include "events/event_board_links.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/event_texts.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_npc.h"

namespace {

struct EventValuesWiring : ::testing::Test {
    void SetUp() override {
        WireEventTexts();
        WireEventValues();
    }
    void TearDown() override {
        UnwireEventValues();
        UnwireEventTexts();
    }
};

TEST_F(EventValuesWiring, SlotsReadTheirHoldersAndNothingWithoutThem) {
    EventTextSources& s = TheEventTextSources();
    EXPECT_EQ(TKesh_Fight::ThePanelHooks().spoilsMoney(), 0);
    EXPECT_EQ(s.battleRecordKills().killValue, 0);
    EXPECT_TRUE(s.leadingTeams()[0].name.empty());
    EXPECT_EQ(s.ownTeamCount(), 0);
    EXPECT_EQ(Tzor_NPCManager::Hooks().eventStageValue(), -1);  // leaves the stage NPC's figure alone

    Made<Tzor_Role> role;
    role->SpoilsMoney = 65535;  // the whole unsigned 16-bit range shows
    EXPECT_EQ(TKesh_Fight::ThePanelHooks().spoilsMoney(), 65535);

    Made<TKesh_Fight> fight;
    fight->recordKillValue = 12;
    fight->recordKillsFirst[4] = {"甲"_gbk, 3};
    fight->recordKillsSecond[0] = {"乙"_gbk, 5};
    const EventTextSources::KillBoard board = s.battleRecordKills();
    EXPECT_EQ(board.killValue, 12);
    EXPECT_EQ(board.first[4].name, "甲"_gbk);
    EXPECT_EQ(board.first[4].count, 3);
    EXPECT_EQ(board.second[0].count, 5);

    Made<Tzor_StageCtrl> stage;
    stage->leadingTeams[2] = {"丙"_gbk, 40};
    stage->ownTeamCount = 7;
    stage->eventStage = 5;
    EXPECT_EQ(s.leadingTeams()[2].name, "丙"_gbk);
    EXPECT_EQ(s.leadingTeams()[2].count, 40);
    EXPECT_TRUE(s.leadingTeams()[0].name.empty());
    EXPECT_EQ(s.ownTeamCount(), 7);
    EXPECT_EQ(Tzor_NPCManager::Hooks().eventStageValue(), 5);
}

}  // namespace
