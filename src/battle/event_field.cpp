/*
 * Rebuilds the fight's field size, origin, highest cell and deployment cells from one scene layer.
 */
#include "battle/event_field.h"

#include <algorithm>

#include "battle/field_map.h"
#include "battle/kesh_fight.h"
#include "world/interior.h"

void BattleEventSceneLayer(TKesh_Fight& fight, const InteriorArea& layer) {
    fight.fieldWidth = layer.farX - layer.anchorX + 100;
    fight.fieldHeight = layer.farY - layer.anchorY + 100;
    fight.fieldOriginX = -layer.anchorX;
    fight.fieldOriginY = -layer.anchorY;
    // A grid of size 41 gives last 41, one past its final index 40, so that extra row and column
    // take the cleared cell.
    const int32_t last = std::clamp(layer.size, 0, TKesh_Fight::HighestCell);
    fight.highestCell = static_cast<uint8_t>(last);
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c)
            if (TKesh_Fight::DeployCell* d = fight.Deploy(r, c)) *d = BattleLayerCell(layer, r, c, {0, 0, 0, 1});
}
