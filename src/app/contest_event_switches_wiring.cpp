/*
 * Fills the battle code's slots with lambdas that look up the control panel, the command panel or
 * the role on each call, so a missing one gives a neutral answer instead of a stale pointer. Most
 * only read; one clears the king's aura, and two end the role's timed effect once its time is up
 * and report that with true. Unwiring empties the same slots one by one.
 */
#include "app/contest_wiring.h"

#include "base/frametick.h"
#include "base/global.h"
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

constexpr uint32_t RunEffectMs = 90'000;

// The result points into the role, so use it at once and do not keep it. Null covers both a
// missing role and an inactive effect.
const Tzor_Role::TimedEffect* ActiveEffect() {
    const auto* role = find<Tzor_Role>();
    return role && role->timedEffect.active ? &role->timedEffect : nullptr;
}

}  // namespace

// The battle reads the panels' event state and the role's timed effects, which the server's event
// messages set.
void WireContestEventSwitches() {
    TKesh_Fight::CommandValidationHooks& validation = TKesh_Fight::ValidationHooks();
    validation.panelEventFlag = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel && panel->battleEventFlag == 1;
    };
    // The peace button asks for the stance after the command panel's label kind.
    validation.panelStance = [] {
        const auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->battleLabelKind : uint8_t{0};
    };
    TheCommandButtonHooks().warPanelFlag = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel && panel->warCommandFlag != 0;
    };
    FigureUnitSources& figures = TheFigureUnitSources();
    figures.kingAura = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? FigureUnitSources::KingAura{panel->kingAuraSide, panel->kingAuraTick} : FigureUnitSources::KingAura{};
    };
    figures.clearKingAura = [] {
        if (auto* panel = find<Tzor_ControlForm>()) {
            panel->kingAuraSide = 0;
            panel->kingAuraTick = 0;
        }
    };
    TheActionGaugeHooks().quickGauge = [] {
        const auto* role = find<Tzor_Role>();
        // The difference is read as signed so that the test survives a wrap of the tick counter.
        // With the end at 1500, tick 1000 gives -500 and the gauge is still quick; tick 1500 gives
        // 0 and it is over.
        return role && role->quickGauge && static_cast<int32_t>(FrameTick - role->quickGaugeEnd) < 0;
    };
    TheOwnStepHooks().expireRunEffect = [] {
        const Tzor_Role::TimedEffect* e = ActiveEffect();
        // Effects of another kind are left running. One of kind 8 that started at tick 10'000 ends
        // at the first call from tick 100'000 on.
        if (!e || e->kind != 8 || FrameTick - e->start < RunEffectMs) return false;
        the<Tzor_Role>().EndTimedEffect();
        return true;
    };
    TheScoreBoardHooks().takeTimedEffectEnd = [] {
        const Tzor_Role::TimedEffect* e = ActiveEffect();
        // An effect with 0 seconds has no end time here and is left alone. One of 30 seconds ends
        // once 30'000 ticks have passed.
        if (!e || e->seconds == 0 || FrameTick - e->start < e->seconds * 1000u) return false;
        the<Tzor_Role>().EndTimedEffect();
        return true;
    };
}

void UnwireContestEventSwitches() {
    TKesh_Fight::CommandValidationHooks& validation = TKesh_Fight::ValidationHooks();
    validation.panelEventFlag = nullptr;
    validation.panelStance = nullptr;
    TheCommandButtonHooks().warPanelFlag = nullptr;
    TheFigureUnitSources().kingAura = nullptr;
    TheFigureUnitSources().clearKingAura = nullptr;
    TheActionGaugeHooks().quickGauge = nullptr;
    TheOwnStepHooks().expireRunEffect = nullptr;
    TheScoreBoardHooks().takeTimedEffectEnd = nullptr;
}
