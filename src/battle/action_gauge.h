#pragma once
// The action gauge, the action animation and the automatic repetition of the own command: what they
// reach above the battle engine goes through these slots, which app/ wires.
#include <cstdint>

#include "base/hook.h"

class TKesh_Fight;
struct Human;

struct ActionGaugeHooks {
    // True while the gauges must wait: the link cannot send. Unwired it answers false.
    Hook<bool()> gaugeHeld{"ActionGaugeHooks.gaugeHeld"};
    // The role's quick-gauge effect, set for a limited time by a server message: the own delay is 1 ms.
    Hook<bool()> quickGauge{"ActionGaugeHooks.quickGauge"};
    // The client's repeat option: a finished command is remembered for automatic repetition.
    Hook<bool()> repeatOption{"ActionGaugeHooks.repeatOption"};
};
ActionGaugeHooks& TheActionGaugeHooks();

// The milliseconds one gauge point of the own fighter, and of units-table entry `unit`, waits beyond the
// record's interval under its statuses and action (the first rule that applies). The own form copies the
// tournament slow value into status 5 in modes 11, 13 and 15. RangeError for a unit outside the table.
int32_t BattleOwnGaugeDelay(TKesh_Fight& fight);
int32_t BattleUnitGaugeDelay(const TKesh_Fight& fight, int32_t unit);
