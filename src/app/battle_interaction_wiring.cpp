// Where the battle's clicks, keys, gauge, command message and outcome meet: the replayed continuous
// action acts on its recorded cell as a click does, the team battle's command without an action ends the
// targeting as a right click does, a click on the result banner confirms the result, the own action's
// animation starts once its message went out, a spectator's exit carries its check value, and an
// outcome that ends the battle's event stops the running event script.
#include "base/global.h"
#include "battle/action_gauge.h"
#include "battle/battle_send.h"
#include "battle/command_message.h"
#include "battle/kesh_fight.h"
#include "battle/targeting.h"
#include "world/scene_events/vosk_event.h"

void WireBattleInteraction() {
    TheActionGaugeHooks().actOnHoveredCell = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->ActOnHoveredCell();
    };
    TheCommandMessageHooks().clickCell = [](int32_t x, int32_t y, uint8_t button) {
        if (auto* fight = find<TKesh_Fight>()) fight->ClickCell(x, y, button);
    };
    TargetingHooks& targeting = TheTargetingHooks();
    // The banner says "click to leave": the click is the player's confirmation, the result takes its
    // leave-now form and goes out at the next check that finds it due.
    targeting.confirmResult = [](TKesh_Fight& fight) {
        if (fight.resultCode < TKesh_Fight::ReportedOutcome) fight.leaveNow = 1;
        fight.CheckOutcome();
    };
    // The action's first phase; the animation step advances it frame by frame from here.
    targeting.startActionAnimation = [](TKesh_Fight& fight) { fight.fighters[0].actionPhase = 1; };
    TheBattleInputHooks().setOutcomeDetail = [](TKesh_Fight& fight, int32_t detail) { fight.outcomeDetail = detail; };
    TheBattleSendHooks().stopEventScript = [] {
        if (auto* events = find<TVosk_EventPack>()) events->ResetRun();
    };
}

void UnwireBattleInteraction() {
    TheActionGaugeHooks().actOnHoveredCell = nullptr;
    TheCommandMessageHooks().clickCell = nullptr;
    TheTargetingHooks().confirmResult = nullptr;
    TheTargetingHooks().startActionAnimation = nullptr;
    TheBattleInputHooks().setOutcomeDetail = nullptr;
    TheBattleSendHooks().stopEventScript = nullptr;
}
