#pragma once
// The action gauge, the action animation and the automatic repetition of the own command. The gauges
// wait while the link cannot send (no link, or not connected); a finished command is remembered for
// repetition when the client's repeat option is on. The role's quick-gauge effect reaches the gauge
// through the one slot below.
#include <cstdint>

#include "base/hook.h"

class TKesh_Fight;
struct Human;

// The client option that repeats a finished command by itself.
constexpr int BattleRepeatOption = 74;

struct ActionGaugeHooks {
    // The role's quick-gauge effect, set for a limited time by a server message: the own delay is 1 ms.
    Hook<bool()> quickGauge{"ActionGaugeHooks.quickGauge"};
};
ActionGaugeHooks& TheActionGaugeHooks();

// The milliseconds one gauge point of the own fighter, and of units-table entry `unit`, waits beyond the
// record's interval under its statuses and action (the first rule that applies). The own form copies the
// tournament slow value into status 5 in modes 11, 13 and 15. RangeError for a unit outside the table.
int32_t BattleOwnGaugeDelay(TKesh_Fight& fight);
int32_t BattleUnitGaugeDelay(const TKesh_Fight& fight, int32_t unit);
