#pragma once
// The action gauge, the action animation and the automatic repetition of the own command. The gauges
// wait while the link cannot send (no link, or not connected); a finished command is remembered for
// repetition when the client's repeat option is on; the role's quick-gauge effect cuts the own delay to
// 1 ms until its end tick.
#include <cstdint>

class TKesh_Fight;
struct Human;

// The client option that repeats a finished command by itself.
constexpr int BattleRepeatOption = 74;


// The milliseconds one gauge point of the own fighter, and of units-table entry `unit`, waits beyond the
// record's interval under its statuses and action (the first rule that applies). The own form copies the
// tournament slow value into status 5 in modes 11, 13 and 15. RangeError for a unit outside the table.
int32_t BattleOwnGaugeDelay(TKesh_Fight& fight);
int32_t BattleUnitGaugeDelay(const TKesh_Fight& fight, int32_t unit);
