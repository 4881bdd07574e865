#pragma once
// The hit lists' selection: whom an action hits (216, 223), and what the hit lists read of the zone
// records and the battlefield objects, which their owners keep above this file (app/ wires them).
#include <cstdint>
#include <vector>

#include "base/hook.h"

class TKesh_Fight;

inline constexpr int32_t HitListZoneLimit = 1500;   // zone records 0..1500
inline constexpr int32_t HitListObjectLimit = 255;  // battlefield objects 0..255

// A zone record as the hit lists read it.
struct HitListZone {
    uint8_t present = 0;
    uint16_t kind = 0;
    int32_t id = 0;
    uint16_t active = 0;
    uint16_t areaRow = 0, areaColumn = 0;  // the two coordinates of the area test
    uint8_t state = 0;                      // 2 = gone
    uint8_t flag = 0;
    uint8_t camp = 0;
    uint8_t type = 0;
    uint8_t row = 0, column = 0;
};


// The ids an action of the own fighter (byte 0) or of units-table entry n (byte 1) hits, in the merged
// table's order, unmasked: the rules of who may be hit and of the action's range, with the hidden
// weapon 28055's rule of the last one. Changes what the walk changes (the firearm's reach and state, the
// consumed 28055). RangeError for a unit index outside the table.
std::vector<int32_t> BattleActionTargets(TKesh_Fight& fight, uint8_t byte, int32_t n);

// The cell lies in the area of the acting record's current action (table 1 the own fighter, 2 unit n).
bool BattleActionAreaTest(const TKesh_Fight& fight, int32_t row, int32_t column, int32_t table, int32_t index);
