#pragma once
// The walk of the battle's records between the server's messages: the step toward the next waypoint and
// the jump arc every moving record shares, the unit step of a sub-tick (movement, arrival, and for the
// units at rest their automatic step and their turn toward the nearest enemy), the choice of a unit's
// destination cell and the start of the own fighter's step to a clicked cell. The routines themselves
// are members of the battle state; what they reach above the battle engine goes through these slots.
#include <cstdint>

#include "base/hook.h"

// Which of the barred areas of the battle maps a unit may not walk into.
enum class BattleBarredArea : uint8_t {
    SiegeFirst = 1,  // mode 14, battles 430200, 460000 and 480200
    SiegeSecond,     // mode 14, battles 645500, 645600 and 819100
    TeamBattle,      // mode 19
    Headquarters,    // mode 5, battles 9606 to 9613
};

// The share of the units at rest that think in a sub-tick: each draws RandInt(used units) and thinks
// below this, so with more units than this about this many of them think.
inline constexpr int32_t UnitThinkingShare = 40;

// The lift of a jump arc of kind 1 or 2 at `remaining` of `total` pixels (0 for any other kind).
int32_t BattleArcLift(uint8_t arcKind, int32_t remaining, int32_t total);
