// The skip over unusable deployment cells that the per-frame cell walks take.
#include <gtest/gtest.h>

#include <vector>

#include "battle/deploy_scan.h"

namespace {

using Row = std::vector<TKesh_Fight::DeployCell>;

// A full row whose unusable cells carry camp, exit and cost bytes, which the skip must not take for a
// usable flag.
Row Cluttered() {
    Row row(TKesh_Fight::DeploySide);
    for (auto& d : row) d = {0, 3, 1, 9};
    return row;
}

TEST(DeployScan, FindsEachUsableCellWhereverItFallsInTheBlock) {
    const int32_t end = TKesh_Fight::DeploySide;
    for (int32_t at : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 239, 240, 247, 248, 249, 250}) {
        Row row = Cluttered();
        row[static_cast<size_t>(at)].usable = 1;
        EXPECT_EQ(BattleNextUsableCell(row.data(), 0, end), at) << at;
        EXPECT_EQ(BattleNextUsableCell(row.data(), at, end), at) << at;
        EXPECT_EQ(BattleNextUsableCell(row.data(), at + 1, end), end) << at;
        // Any non-zero flag counts, as the walks test it.
        row[static_cast<size_t>(at)].usable = 2;
        EXPECT_EQ(BattleNextUsableCell(row.data(), 0, end), at) << at;
    }
}

TEST(DeployScan, StopsAtTheEndItIsGiven) {
    Row row = Cluttered();
    row[100].usable = 1;
    EXPECT_EQ(BattleNextUsableCell(row.data(), 0, 100), 100);
    EXPECT_EQ(BattleNextUsableCell(row.data(), 0, 101), 100);
    EXPECT_EQ(BattleNextUsableCell(row.data(), 0, 3), 3);
    EXPECT_EQ(BattleNextUsableCell(row.data(), 5, 5), 5);
    // Consecutive usable cells are visited one by one.
    row[101].usable = row[102].usable = 1;
    std::vector<int32_t> seen;
    for (int32_t j = BattleNextUsableCell(row.data(), 0, 251); j < 251; j = BattleNextUsableCell(row.data(), j + 1, 251))
        seen.push_back(j);
    EXPECT_EQ(seen, (std::vector<int32_t>{100, 101, 102}));
}

}  // namespace
