/*
 * Installs callbacks in the battle, command button, figure, score board and rule hook tables, so
 * that code there can read panel, role and stage state without holding those objects. Each
 * callback looks its object up when it is called, so wiring doesn't depend on the object existing
 * yet, and a missing one gives zero, false or a default value. WireContest installs the set
 * together with the tournament windows, and UnwireContest sets the same hooks back to null.
 */
#include "events/contest_links.h"

#include "base/frametick.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/figure_units.h"
#include "battle/kesh_fight.h"
#include "battle/own_step.h"
#include "battle/score_board.h"
#include "events/tournament_links.h"
#include "events/tournament_openers.h"
#include "features/events/stage_events.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"

namespace {

constexpr uint32_t RunEffectMs = 90'000;

// Null means either no role or no active effect, so callers need one test. The pointer refers into
// the role itself, so read what is needed before ending the effect.
const Tzor_Role::TimedEffect* ContestActiveEffect() {
    const auto* role = find<Tzor_Role>();
    return role && role->timedEffect.active ? &role->timedEffect : nullptr;
}

// The label kind the battle-field messages give the command panel picks command 34's cell row.
void WireContestFieldEvents() {
    TKesh_Fight::ThePanelHooks().commandFormRow = [] {
        const auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->battleLabelKind : uint8_t{0};
    };
}

void UnwireContestFieldEvents() { TKesh_Fight::ThePanelHooks().commandFormRow = nullptr; }

// Either reduced-cost switch of the stage's event state lowers the cost of the event items.
void WireContestRewards() {
    RuleHooks().reducedCost = [] {
        const auto* events = find<StageEvents>();
        return events && (events->EventItemFlagA != 0 || events->EventItemFlagB != 0);
    };
}

void UnwireContestRewards() { RuleHooks().reducedCost = nullptr; }

}  // namespace

// The battle reads the panels' event state and the role's timed effects, which the server's event
// messages set.
static void WireContestEventSwitches() {
    TKesh_Fight::CommandValidationHooks& validation = TKesh_Fight::ValidationHooks();
    // Only the value 1 counts here, while the war flag below accepts any nonzero value.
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
    // With a start tick of 10000, a kind 8 effect survives tick 99999 and is ended at 100000. True
    // tells the caller that this very call ended it.
    TheOwnStepHooks().expireRunEffect = [] {
        const Tzor_Role::TimedEffect* e = ContestActiveEffect();
        if (!e || e->kind != 8 || FrameTick - e->start < RunEffectMs) return false;
        the<Tzor_Role>().EndTimedEffect();
        return true;
    };
    // This one ignores the kind and uses the effect's own length: 30 seconds end at 30000 ms, and
    // a length of 0 is never ended here.
    TheScoreBoardHooks().takeTimedEffectEnd = [] {
        const Tzor_Role::TimedEffect* e = ContestActiveEffect();
        if (!e || e->seconds == 0 || FrameTick - e->start < e->seconds * 1000u) return false;
        the<Tzor_Role>().EndTimedEffect();
        return true;
    };
}

// Must mirror WireContestEventSwitches: a hook added there and not cleared here would stay
// installed after UnwireContest.
static void UnwireContestEventSwitches() {
    TKesh_Fight::CommandValidationHooks& validation = TKesh_Fight::ValidationHooks();
    validation.panelEventFlag = nullptr;
    validation.panelStance = nullptr;
    TheCommandButtonHooks().warPanelFlag = nullptr;
    TheFigureUnitSources().kingAura = nullptr;
    TheFigureUnitSources().clearKingAura = nullptr;
    TheOwnStepHooks().expireRunEffect = nullptr;
    TheScoreBoardHooks().takeTimedEffectEnd = nullptr;
}

void WireContest() {
    AttachTournamentWindows();
    WireTournamentWindows();
    WireContestFieldEvents();
    WireContestEventSwitches();
    WireContestRewards();
}

void UnwireContest() {
    DetachTournamentWindows();
    UnwireTournamentWindows();
    UnwireContestFieldEvents();
    UnwireContestEventSwitches();
    UnwireContestRewards();
}
