#pragma once
// Steps over the unusable stretches of a deployment row: the per-frame cell walks visit every row of
// the field, and most of a field is unusable.
#include <cstdint>
#include <cstring>

#include "battle/kesh_fight.h"

// The first usable cell of a deployment row at or after `from`, or `end` when none is before it. The row
// is tested eight cells (32 bytes, the usable flag at byte 0 of each) at a time before the cells are
// looked at one by one.
inline int32_t BattleNextUsableCell(const TKesh_Fight::DeployCell* row, int32_t from, int32_t end) {
    static_assert(sizeof(TKesh_Fight::DeployCell) == 4, "four bytes per deployment cell, the usable flag first");
    constexpr uint64_t UsableBytes = 0x000000FF000000FFull;  // byte 0 of both cells of a little-endian word
    int32_t j = from;
    for (; j + 8 <= end; j += 8) {
        uint64_t w[4];
        std::memcpy(w, row + j, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & UsableBytes) != 0) break;
    }
    while (j < end && row[j].usable == 0) ++j;
    return j;
}
