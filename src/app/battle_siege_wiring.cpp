// The headquarters pieces of the zone battles as the battlefield's object drawing, its depth list and the
// hit flash read them: the zone records (TKesh_Fight::siegeBuildings) in table order, one placed piece
// per record that holds a building.
#include <algorithm>
#include <vector>

#include "app/battle_siege_wiring.h"

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/cell_grid.h"
#include "battle/draw_list.h"
#include "battle/field_objects.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "battle/zones.h"

namespace {

// The records that stand as placed pieces: present, with a layout value (a value of 0 is an empty place
// of the layout), in table order.
std::vector<int32_t> BsPieceZones(const TKesh_Fight& f) {
    std::vector<int32_t> zones;
    const int32_t count = std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots);
    for (int32_t z = 0; z < count; ++z) {
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (b.present && b.code != 0) zones.push_back(z);
    }
    return zones;
}

}  // namespace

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

void WireBattleSiege() {
    TheFieldObjectHooks().zonePiece = [](int32_t zone, BattleZonePiece& piece) {
        const TKesh_Fight* f = find<TKesh_Fight>();
        return f && BattleSiegeZonePiece(*f, zone, piece);
    };
    TheBattleFrameHooks().placedPieces = [] {
        const TKesh_Fight* f = find<TKesh_Fight>();
        return f ? BsPieceZones(*f) : std::vector<int32_t>{};
    };
    // A piece stands in the depth order at its anchor cell, the footprint's front corner.
    TheDepthListHooks().placedPiecePositions = [] {
        std::vector<DepthListInput::Point> points;
        TKesh_Fight* f = find<TKesh_Fight>();
        if (!f) return points;
        for (int32_t z : BsPieceZones(*f)) {
            const SiegeBuilding& b = f->siegeBuildings[static_cast<size_t>(z)];
            const BattleCell* cell = f->CellAt(b.anchorRow, b.anchorColumn);
            points.push_back(cell ? DepthListInput::Point{cell->baseX, cell->baseY} : DepthListInput::Point{});
        }
        return points;
    };
}

void UnwireBattleSiege() {
    TheFieldObjectHooks().zonePiece = nullptr;
    TheBattleFrameHooks().placedPieces = nullptr;
    TheDepthListHooks().placedPiecePositions = nullptr;
}
