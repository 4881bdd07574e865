#pragma once
// The outline flags of the battle's participants while the player aims a command (under the pointer, in
// the target range), and the zone-target flag of the zone battles. The operations are members of the
// battle state (RefreshTargetFlags, IsAllyCommand, UnitFootprintInRange); this header holds what they
// reach of the zone records, which the zone-record code owns.
#include <cstdint>

#include "base/hook.h"

// What the target flags read of the zone record a unit of a zone battle stands for.
struct BattleZoneLink {
    uint16_t kind = 0;
    uint8_t inArea = 0;  // the record lies under the area mark of the action being aimed
};
inline constexpr int32_t BattleZoneRecordCount = 1501;  // records 0..1500


// The zone battles: modes 5, 11, 13, 15, or battle numbers 9601..9603.
bool BattleIsZoneBattle(uint8_t mode, int32_t battleNumber);
// A zone-record kind that stands on the field as a building unit: 44003..44999 except 44008, 41391..41399.
bool BattleIsBuildingKind(int32_t kind);
