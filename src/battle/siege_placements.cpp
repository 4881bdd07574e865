// The headquarters pieces of the zone battles: the zone records (TKesh_Fight::siegeBuildings) in table
// order, one placed piece per record that holds a building.
#include "battle/siege_placements.h"

#include <algorithm>

#include "battle/cell_grid.h"
#include "battle/field_objects.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "battle/zones.h"

// Present, with a layout value (a value of 0 is an empty place of the layout).
std::vector<int32_t> BattlePlacedPieceZones(const TKesh_Fight& f) {
    std::vector<int32_t> zones;
    const int32_t count = std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots);
    for (int32_t z = 0; z < count; ++z) {
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (b.present && b.code != 0) zones.push_back(z);
    }
    return zones;
}

bool BattleSiegeZonePiece(const TKesh_Fight& f, int32_t zone, BattleZonePiece& piece) {
    const int32_t count = std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots);
    if (zone < 0 || zone >= count) return false;
    const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(zone)];
    if (!b.present) return false;
    piece = BattleZonePiece{};
    piece.kind = b.kind;
    piece.value = b.code;
    piece.row = b.anchorRow;
    piece.column = b.anchorColumn;
    piece.height = b.height;
    piece.frame = b.frame;
    // A fallen piece lies as its ruin, drawn from the battle pictures; a standing one is the headquarters
    // drawer's, in the look of its layout state (intact or a damage stage).
    piece.pictureFlag = b.state == 2 ? 2 : 0;
    piece.life = std::clamp(b.hits, 0, 35);
    piece.look = b.state;
    piece.state = b.state;
    piece.highlight = b.underPointer;
    piece.targetable = (b.targeted || b.inArea) ? 1 : 0;
    // The bar shows on the piece the player points at or aims at (and on every piece while Ctrl is held).
    piece.barFlag = (b.underPointer || b.targeted || b.inArea) ? 1 : 0;
    piece.inSafeZone = BattleIsInSafeZone(f, b.anchorRow);
    return true;
}

std::vector<DepthListInput::Point> BattlePlacedPiecePositions(TKesh_Fight& f) {
    std::vector<DepthListInput::Point> points;
    for (int32_t z : BattlePlacedPieceZones(f)) {
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        const BattleCell* cell = f.CellAt(b.anchorRow, b.anchorColumn);
        points.push_back(cell ? DepthListInput::Point{cell->baseX, cell->baseY} : DepthListInput::Point{});
    }
    return points;
}
