#include "app/contest_wiring.h"

#include "base/global.h"
#include "features/events/stage_events.h"
#include "player/rule_tables.h"

void WireContestRewards() {
    // Either reduced-cost switch of the stage's event state lowers the cost of the event items.
    RuleHooks().reducedCost = [] {
        const auto* events = find<StageEvents>();
        return events && (events->EventItemFlagA != 0 || events->EventItemFlagB != 0);
    };
}

void UnwireContestRewards() { RuleHooks().reducedCost = nullptr; }
