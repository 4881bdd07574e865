// A received roster (220 or 221, by its first byte, the type byte as the server sends it) on a fresh
// battle state: the reader gets the body after the type byte, as the intake hands it on. Any bytes either
// fill the tables or end with a range error, and never write past a table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_rosters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
    TKesh_Fight& fight = make<TKesh_Fight>();
    if (size > 0) fight.battleKind = static_cast<uint8_t>(data[size - 1] % 32);
    try {
        if (size > 0 && data[0] == 221) BattleReadCampRoster(body);
        else BattleReadRoster(body);
    } catch (const RangeError&) {
    }
    if (fight.usedFighters > TKesh_Fight::FighterCount || fight.usedUnits > TKesh_Fight::UnitCount) __builtin_trap();
    destroy<TKesh_Fight>();
    return 0;
}
