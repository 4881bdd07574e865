// A received list message's text as the turn step reads it (the second listed id), with any result code
// and record index, over a battle state with a few records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/global.h"
#include "battle/kesh_fight.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static TKesh_Fight* fight = [] {
        TKesh_Fight& f = make<TKesh_Fight>();
        for (int i = 0; i < 3; ++i) {
            f.fighters[i].inUse = f.units[i].inUse = 1;
            f.fighters[i].id = f.units[i].id = i + 1;
            f.fighters[i].screenX = f.units[i].screenY = 40 * i;
        }
        f.usedFighters = f.usedUnits = 3;
        return &f;
    }();
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    fight->TurnTowardListed(data[0] % 3, data[1] % 2 ? 11 : data[1], static_cast<int8_t>(data[2]), text);
    if (fight->fighters[0].facing > 7 || fight->units[0].facing > 7) __builtin_trap();
    return 0;
}
