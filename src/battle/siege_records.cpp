#include "battle/siege_records.h"

#include <algorithm>

#include "battle/kesh_fight.h"

namespace {
constexpr uint8_t OpenLevel = 1;
}

void SiegeOpenFootprint(TKesh_Fight& fight, int32_t anchorRow, int32_t anchorColumn, int32_t rows, int32_t columns) {
    // Only the part of the footprint on the field: the counts come from the engine's records and may
    // reach past its edge.
    const int64_t rowFrom = std::max<int64_t>(int64_t{anchorRow} - rows + 1, 0);
    const int64_t columnFrom = std::max<int64_t>(int64_t{anchorColumn} - columns + 1, 0);
    const int64_t rowTo = std::min<int64_t>(anchorRow, TKesh_Fight::HighestCell);
    const int64_t columnTo = std::min<int64_t>(anchorColumn, TKesh_Fight::HighestCell);
    if (rowFrom > rowTo || columnFrom > columnTo) return;
    TKesh_Fight::DeployCell* cells = fight.deployment.data();
    for (int64_t r = rowFrom; r <= rowTo; ++r)
        for (int64_t c = columnFrom; c <= columnTo; ++c) cells[r * TKesh_Fight::DeploySide + c].moveCost = OpenLevel;
}
