/*
 * Answers whether a cell is on a battle's fixed teleport or exit list. The cells are constant
 * arrays, joined by one table that is searched by battle number and form, so a new list needs both
 * an array and a row in that table.
 */
#include "battle/fixed_cells.h"

#include <cstddef>

#include "battle/kesh_fight.h"

namespace {

struct ScCell {
    uint8_t row, column;
};

// One list under its key of battle and form (1 teleport, 2 exit). A battle may have both, as
// 1739000 does, or one: 1739100 has no exits.
struct ScList {
    int32_t battle;
    uint8_t form;
    const ScCell* cells;
    size_t count;
};

constexpr ScCell Teleport1739000[] = {{45, 34}, {45, 33}, {44, 33}, {44, 34}, {29, 40}, {30, 41}, {31, 42}, {32, 43}};
constexpr ScCell Teleport1739100[] = {{43, 32}, {44, 33}, {45, 34}, {46, 35}, {31, 21}, {31, 22},
                                      {30, 21}, {30, 22}, {36, 43}, {35, 43}, {34, 43}, {33, 43}};
constexpr ScCell Teleport1739200[] = {{21, 14}, {22, 14}, {21, 15}, {22, 15}, {43, 32}, {44, 33}, {45, 34}, {46, 35}};
constexpr ScCell Teleport1739300[] = {{31, 21}, {31, 22}, {30, 21}, {30, 22}, {18, 27}, {17, 27},
                                      {17, 26}, {16, 26}, {28, 39}, {29, 40}, {30, 41}, {31, 42}};
constexpr ScCell Teleport1739400[] = {{11, 19}, {10, 19}, {11, 20}, {10, 20}, {22, 34}, {23, 35}, {24, 36}, {25, 37}};
constexpr ScCell Teleport1739500[] = {{16, 23}, {15, 23}, {16, 24}, {15, 24}, {42, 31}, {43, 32},
                                      {44, 33}, {45, 34}, {30, 41}, {31, 42}, {32, 43}, {33, 44}};
constexpr ScCell Teleport1739600[] = {{35, 43}, {34, 43}, {35, 44}, {34, 44}, {38, 27}, {39, 28},
                                      {40, 29}, {41, 30}, {15, 23}, {15, 24}, {14, 23}, {14, 24}};
constexpr ScCell Exit1739000[] = {{15, 16}, {15, 17}, {15, 18}, {15, 19}};
constexpr ScCell Exit1739200[] = {{30, 41}, {31, 42}, {32, 43}, {33, 44}};
constexpr ScCell Exit1739400[] = {{30, 19}, {31, 20}, {30, 20}, {29, 19}};
constexpr ScCell Exit1595100[] = {{90, 74}, {90, 75}, {90, 76}, {90, 77}, {90, 78}, {90, 79}, {90, 80}, {90, 81}};

// Takes the count from the array's type, so it cannot drift from the cells when some are added.
template <size_t N>
constexpr ScList ScOf(int32_t battle, uint8_t form, const ScCell (&cells)[N]) {
    return {battle, form, cells, N};
}

constexpr ScList Lists[] = {
    ScOf(1739000, 1, Teleport1739000), ScOf(1739100, 1, Teleport1739100), ScOf(1739200, 1, Teleport1739200),
    ScOf(1739300, 1, Teleport1739300), ScOf(1739400, 1, Teleport1739400), ScOf(1739500, 1, Teleport1739500),
    ScOf(1739600, 1, Teleport1739600), ScOf(1739000, 2, Exit1739000),     ScOf(1739200, 2, Exit1739200),
    ScOf(1739400, 2, Exit1739400),     ScOf(1595100, 2, Exit1595100),
};

}  // namespace

bool BattleIsSpecialCell(const TKesh_Fight* fight, int32_t row, int32_t column, uint8_t mode, uint8_t form) {
    if (!fight || (mode != 28 && mode != 29)) return false;
    for (const ScList& list : Lists) {
        // Both keys must match. In battle 1739000, cell (15, 16) is found with form 2 but not with
        // form 1.
        if (list.battle != fight->setup.battleNumber || list.form != form) continue;
        for (size_t i = 0; i < list.count; ++i)
            if (list.cells[i].row == row && list.cells[i].column == column) return true;
    }
    // A wider row or column, or a negative one, matches no cell, because the comparison is made on
    // full integers.
    return false;
}
