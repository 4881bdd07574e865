#pragma once
// A battle unit's behaviour profile: 32 bytes that tell the automatic step how far the unit looks, whether
// it walks, attacks or stands. The battle state keeps one profile per units-table slot; each unit carries
// its own copy. The layout is fixed because profile files of the rol\ archives carry the same bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TKesh_Fight;

using UnitBehaviour = std::array<uint8_t, 32>;
static_assert(sizeof(UnitBehaviour) == 32, "a profile is 32 bytes in every table and file");

// Byte positions of a profile; bytes 6, 7 and 12..31 are kept but not read.
namespace beh {
inline constexpr size_t SightRange = 0;     // a target is chosen only this many cells away or closer
inline constexpr size_t Wanders = 1;        // 1: with no target the unit takes random steps
inline constexpr size_t AttackRange = 2;    // attacks at this distance or closer, else walks
inline constexpr size_t AttackStyle = 3;    // the action state an attack starts with; 0: 2 or 3 at random
inline constexpr size_t Immobile = 4;       // 1: never walks
inline constexpr size_t Passive = 5;        // 1: never starts an attack
inline constexpr size_t Aggressive = 8;     // 0: never chooses a target
inline constexpr size_t RetaliateOnly = 9;  // 1: attacks only while hurt
inline constexpr size_t ChaseRange = 10;    // a target farther than this is dropped
inline constexpr size_t HoldGround = 11;    // 1: never walks
inline constexpr size_t Computed = 13;      // the bytes a computed profile writes: 0..12
}  // namespace beh

// The 237-byte NPC data record of position 0..10000 (all zeros where the table or the record is missing);
// RangeError for any other position.
std::string_view BattleNpcRecord(int32_t index);
// Little-endian fields of an NPC record; RangeError past its end.
uint16_t BattleNpcU16(std::string_view record, size_t at);
uint32_t BattleNpcU32(std::string_view record, size_t at);

// Rewrites profile slot n (0..249) from unit n's NPC record, kind and behaviour class and the battle's mode
// and map; bytes 13..31 stay. May also set the unit's behaviour class (modes 13, 14) and move range (kinds
// 39035..39037). The unit's own copy is not touched: callers copy the slot afterwards. False, with nothing
// written, for a slot or NPC record outside its table.
bool BattleSetUnitBehaviour(TKesh_Fight& fight, int32_t n);
