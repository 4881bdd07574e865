#pragma once
// The battle messages (types 198, 210..251 and 253) while a battle runs: the one entry through which they
// reach the battle state. Every message first marks the merged tables stale and clears the moved and
// outcome flags (the handler that moves, adds or hurts someone raises them again), then goes to the
// handler of its type. A message that runs past its body or names a slot no table holds ends there;
// what it changed before stays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TKesh_Fight;
struct Human;

// Outside a battle the message is dropped without a trace, the common flags included.
void BattleHandleMessage(uint8_t type, const std::string& body);

// The fighter or unit the id names, or null when none in use carries it. Fighters (ids below
// 100,000,000) are scanned from slot `firstFighter` over the combatants in use, the lower slot winning;
// a unit id names its own slot, and a slot outside the units table is a RangeError.
Human* FindCombatantById(TKesh_Fight& fight, int32_t id, int32_t firstFighter = 0);
inline constexpr int32_t FirstUnitId = 100'000'000;
// A unit id's slot in the units table (not checked).
inline int64_t UnitSlotOfId(int64_t id) { return (id % FirstUnitId) / 100'000; }

// The fields of a battle message body, at a 0-based offset: a 4- or 2-byte field takes the bytes the body holds,
// lowest first, and reads the missing ones as 0; a single byte past the end is a RangeError (the message
// ends there).
int32_t BattleFieldInt32(std::string_view body, size_t at);
int16_t BattleFieldInt16(std::string_view body, size_t at);
uint8_t BattleFieldByte(std::string_view body, size_t at);
