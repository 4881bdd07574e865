// The war chest and the kind-25 and kind-28 boards, read through the real wiring from
// the role, the battle, the stage controller and the sea base; with none of them present the slots read
// as none.
#include <gtest/gtest.h>

#include "app/event_values_wiring.h"
#include "events/event_board_links.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/event_texts.h"
#include "player/zor_role.h"
#include "handlers/routing.h"
#include "sea/sea_base.h"
#include "sea/sea_slice.h"
#include "shell/zor_stagectrl.h"
#include "world/sea_services.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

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
    EXPECT_EQ(s.leadingTeams()[2].name, "丙"_gbk);
    EXPECT_EQ(s.leadingTeams()[2].count, 40);
    EXPECT_TRUE(s.leadingTeams()[0].name.empty());
    EXPECT_EQ(s.ownTeamCount(), 7);
}

// The sea base's holy beast stands in scene 2885 as the stage NPC: the beast's level that 194/4 brings
// dresses it in that level's figure, the one the beast window draws; a level past the beast's six changes
// nothing.
TEST_F(EventValuesWiring, TheHolyBeastsLevelFromItsMessageDressesTheStageNpcOfTheSeaBase) {
    ResetSeaBaseState();
    SeaServicesSlot().Install(&TheSeaSlice());  // the world asks the sea slice's door, as the client wires it
    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 2885;
    Tzor_NPC beast;
    beast.FKind = 56666;
    beast.FShown = 1;
    beast.data.FFigure = 10001;
    beast.Step();
    EXPECT_EQ(beast.data.FFigure, 10001);  // no level yet: the NPC's own figure
    const auto level = [](uint8_t l) {
        std::string body{char(4), char(l)};
        bytes::PutI32(body, 0);
        bytes::PutI32(body, 12);
        return body;
    };
    struct Case {
        uint8_t level;
        uint16_t figure;
    };
    for (const Case c : {Case{0, 44091}, Case{3, 44088}, Case{5, 44090}, Case{6, 44090}}) {
        DispatchGuarded(194, level(c.level));
        beast.Step();
        EXPECT_EQ(beast.data.FFigure, c.figure) << int(c.level);
    }
    // Elsewhere the same kind keeps its figure.
    scene->sceneNumber = 2884;
    DispatchGuarded(194, level(1));
    beast.Step();
    EXPECT_EQ(beast.data.FFigure, 44090);
    SeaServicesSlot().Install(nullptr);
    ResetSeaBaseState();
}

}  // namespace
