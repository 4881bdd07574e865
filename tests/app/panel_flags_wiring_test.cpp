// The battle reads the panels' battle flags and the role's timed effects through the real wiring.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "base/frametick.h"
#include "battle/action_gauge.h"
#include "battle/command_buttons.h"
#include "battle/figure_units.h"
#include "battle/kesh_fight.h"
#include "battle/own_step.h"
#include "battle/score_board.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"

namespace {

using PanelFlagsWiring = HallRoad;

TEST_F(PanelFlagsWiring, TheBattleReadsThePanelsFlagsAndTheRolesTimedEffects) {
    ASSERT_TRUE(EnterHall());
    auto& panel = the<Tzor_ControlForm>();
    auto& commands = the<Tzor_CommandForm>();
    auto& role = the<Tzor_Role>();

    panel.battleEventFlag = 1;
    panel.warCommandFlag = 2;
    commands.battleLabelKind = 2;
    EXPECT_TRUE(TKesh_Fight::ValidationHooks().panelEventFlag());
    EXPECT_EQ(TKesh_Fight::ValidationHooks().panelStance(), 2);
    EXPECT_TRUE(TheCommandButtonHooks().warPanelFlag());

    panel.kingAuraSide = 2;
    panel.kingAuraTick = 777;
    EXPECT_EQ(TheFigureUnitSources().kingAura().side, 2);
    TheFigureUnitSources().clearKingAura();
    EXPECT_EQ(panel.kingAuraSide, 0);
    EXPECT_EQ(TheFigureUnitSources().kingAura().tick, 0u);

    // The run of mode 15 (kind 8) ends 90 s after it started; another kind stays.
    role.timedEffect = {true, 8, 1000, 0};
    FrameTick = 1000 + 89'999;
    EXPECT_FALSE(TheOwnStepHooks().expireRunEffect());
    FrameTick = 1000 + 90'000;
    EXPECT_TRUE(TheOwnStepHooks().expireRunEffect());
    EXPECT_FALSE(role.timedEffect.active);
    role.timedEffect = {true, 3, 1000, 0};
    EXPECT_FALSE(TheOwnStepHooks().expireRunEffect());

    // A timed effect with a duration runs out once, when its seconds are over.
    role.timedEffect = {true, 3, 1000, 5};
    FrameTick = 5999;
    EXPECT_FALSE(TheScoreBoardHooks().takeTimedEffectEnd());
    FrameTick = 6000;
    EXPECT_TRUE(TheScoreBoardHooks().takeTimedEffectEnd());
    EXPECT_FALSE(TheScoreBoardHooks().takeTimedEffectEnd());
}

}  // namespace
