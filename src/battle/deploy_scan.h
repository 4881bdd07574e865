#pragma once
// Steps over the unusable stretches of a deployment row: the per-frame cell walks visit every row of
// the field, and most of a field is unusable.
#include <cstdint>
#include <cstring>

#include "battle/kesh_fight.h"

// The first usable cell of a deployment row at or after `from`, or `end` when none is before it. The row
// is tested sixteen cells (64 bytes, the usable flag at byte 0 of each) at a time, in 16-byte vector
// lanes, before the cells are looked at one by one: read as eight-byte words through a copy on the
// stack, each step waited on its own stores.
inline int32_t BattleNextUsableCell(const TKesh_Fight::DeployCell* row, int32_t from, int32_t end) {
    static_assert(sizeof(TKesh_Fight::DeployCell) == 4, "four bytes per deployment cell, the usable flag first");
    typedef uint64_t Words __attribute__((vector_size(16)));
    constexpr uint64_t UsableBytes = 0x000000FF000000FFull;  // byte 0 of both cells of a little-endian word
    const Words usable = {UsableBytes, UsableBytes};
    int32_t j = from;
    for (; j + 16 <= end; j += 16) {
        Words a, b, c, d;
        std::memcpy(&a, row + j, sizeof a);
        std::memcpy(&b, row + j + 4, sizeof b);
        std::memcpy(&c, row + j + 8, sizeof c);
        std::memcpy(&d, row + j + 12, sizeof d);
        const Words any = (a | b | c | d) & usable;
        if ((any[0] | any[1]) != 0) break;
    }
    while (j < end && row[j].usable == 0) ++j;
    return j;
}

// The first deployment row at or after `from` that holds a usable cell, or `end` when none is before it.
// Rows not written to since a walk found them without one are passed over unread; a noted row is read
// whole (all its cells, whatever part of it the battlefield uses) and its note cleared when it holds none.
inline int32_t BattleNextUsableRow(RowNotedCells<TKesh_Fight::DeployCell, TKesh_Fight::DeploySide>& map, int32_t from,
                                   int32_t end) {
    for (int32_t r = map.NextNotedRow(from, end); r < end; r = map.NextNotedRow(r + 1, end)) {
        if (BattleNextUsableCell(map.Row(r), 0, TKesh_Fight::DeploySide) < TKesh_Fight::DeploySide) return r;
        map.ClearNote(r);
    }
    return end;
}
