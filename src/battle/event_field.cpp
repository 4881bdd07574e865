#include "battle/event_field.h"

#include <algorithm>

#include "battle/kesh_fight.h"
#include "world/interior.h"

namespace {

// The layer stores its cells with the column outer: battle cell (row, column) is layer cell [column][row].
TKesh_Fight::DeployCell EfLayerCell(const InteriorArea& layer, int32_t row, int32_t column) {
    if (row >= layer.size || column >= layer.size) return {0, 0, 0, 1};
    const size_t at = (static_cast<size_t>(column) * static_cast<size_t>(layer.size) + static_cast<size_t>(row)) * 4;
    if (at + 4 > layer.cells.size()) return {0, 0, 0, 1};
    return {layer.cells[at], layer.cells[at + 1], layer.cells[at + 2], layer.cells[at + 3]};
}

}  // namespace

void BattleEventSceneLayer(TKesh_Fight& fight, const InteriorArea& layer) {
    fight.fieldWidth = layer.farX - layer.anchorX + 100;
    fight.fieldHeight = layer.farY - layer.anchorY + 100;
    fight.fieldOriginX = -layer.anchorX;
    fight.fieldOriginY = -layer.anchorY;
    const int32_t last = std::clamp(layer.size, 0, TKesh_Fight::HighestCell);
    fight.highestCell = static_cast<uint8_t>(last);
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c)
            if (TKesh_Fight::DeployCell* d = fight.Deploy(r, c)) *d = EfLayerCell(layer, r, c);
}
