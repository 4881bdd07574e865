/*
 * Keeps the table of headquarters pieces used in zone battles and answers the battle's questions
 * about them. BattleSetUpZoneRecords fills the records from the layout and writes movement costs
 * into the deployment cells; the functions after it rely on that for damage, triggers, tower
 * shots, target search and marks. Scans of the table stop at ZrCount, and a code of 0 marks an
 * entry without a piece. Most functions in the last part find the current fight themselves and
 * first write back what the drawing changed through one shared record view, so both sides work on
 * the same state.
 */
#include "battle/zone_records.h"

#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_frame.h"
#include "battle/cell_grid.h"
#include "battle/fixed_cells.h"
#include "battle/hit_lists.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/target_flags.h"
#include "battle/unit_motion.h"
#include "battle/zones.h"
#include "features/vosk_kbuildingnpc.h"
#include "player/npc_data.h"
#include "world/housing_services.h"
#include "world/zor_scene.h"

namespace {

// A record's life is kept on a scale of 35, whatever the maximum life of the unit that stands for
// it.
constexpr int32_t FullLife = 35;
// The two values are equal but belong to different fields: Destroyed is a record's state,
// HitPlaying its activity.
constexpr uint8_t Destroyed = 2, HitPlaying = 2;
// BattleZoneAreaTest treats a cost above 98 as closed, so BlockedCost has to stay above that limit
// and the others below it.
constexpr uint8_t BlockedCost = 99, OpenCost = 1, PieceCost = 30;
constexpr size_t NpcDeployByte = 51;

bool ZrIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Uses battleKind, whereas TKesh_Fight::IsZoneBattle passes setup.mode to the same test.
bool ZrZoneBattle(const TKesh_Fight& f) { return BattleIsZoneBattle(f.battleKind, f.setup.battleNumber); }

// The records in use, within the table.
int32_t ZrCount(const TKesh_Fight& f) { return std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots); }

// For callers that cannot go on without a record: a bad index throws, while most other functions
// here answer it with false or do nothing.
SiegeBuilding& ZrAt(TKesh_Fight& f, int32_t z) {
    if (z < 0 || z >= SiegeBuildingSlots) throw RangeError("zone record " + std::to_string(z));
    return f.siegeBuildings[static_cast<size_t>(z)];
}

// The anchor is the corner with the highest row and column, and the footprint runs back from it.
// An anchor at row 20 with 3 rows covers rows 18 to 20. A count of 0 covers nothing. The lower
// bounds are computed in 64 bits, so an extreme anchor cannot overflow.
bool ZrCovers(const SiegeBuilding& b, int32_t row, int32_t column) {
    return row <= b.anchorRow && int64_t{row} >= int64_t{b.anchorRow} - b.rowCount + 1 && column <= b.anchorColumn &&
           int64_t{column} >= int64_t{b.anchorColumn} - b.columnCount + 1;
}

bool ZrCostsThirty(int32_t kind) {
    return SiegeIsUnitBuilding(kind) || ZrIn(kind, 45023, 45029) || ZrIn(kind, 45001, 45020);
}

// Returns 0 for missing data, a bad index or a record shorter than 52 bytes. The set-up takes 0 as
// "blocked", so a piece without usable data closes its cells unless it is destroyed.
uint8_t ZrNpcDeployByte(const Tzor_NpcData* npcs, int32_t index) {
    if (!npcs || index < 0 || static_cast<size_t>(index) >= npcs->base.size()) return 0;
    const std::string& record = npcs->base[static_cast<size_t>(index)];
    return record.size() > NpcDeployByte ? static_cast<uint8_t>(record[NpcDeployByte]) : 0;
}

// Walks the footprint cells of a record that lie on the battlefield: (i, j) counted back from the anchor.
template <class F>
void ZrEachFootprintCell(const SiegeBuilding& b, F&& visit) {
    for (int32_t i = 0; i < b.rowCount; ++i)
        for (int32_t j = 0; j < b.columnCount; ++j) {
            const int32_t r = b.anchorRow - i, c = b.anchorColumn - j;
            // A piece may reach over the edge of the field; only the cells outside are left out,
            // and the rest are still visited.
            if (r < 0 || c < 0 || r > TKesh_Fight::HighestCell || c > TKesh_Fight::HighestCell) continue;
            visit(r, c, i, j);
        }
}

void ZrSetCost(TKesh_Fight& f, int32_t row, int32_t column, uint8_t cost) {
    if (TKesh_Fight::DeployCell* d = f.Deploy(row, column)) d->moveCost = cost;
}

// The merged table entry j, or null outside it.
const Human* ZrMerged(const TKesh_Fight& f, int32_t j) {
    if (j < 0 || static_cast<size_t>(j) >= f.merged.size()) return nullptr;
    return &f.merged[static_cast<size_t>(j)];
}

int32_t ZrRandom(TKesh_Fight& f, int32_t n) { return static_cast<int32_t>(f.random.Draw(static_cast<uint32_t>(n))); }

}  // namespace

bool BattleIsTowerKind(int32_t kind) { return kind == 45006 || kind == 45007 || ZrIn(kind, 45023, 45027); }
bool BattleIsTriggerKind(int32_t kind) { return ZrIn(kind, 46001, 46999); }

// A kind that is not listed has height 4. BattleRefreshZoneSeeThrough uses the height as the
// number of diagonal steps behind the anchor that the piece can cover.
uint8_t BattleZoneHeightOfKind(int32_t kind) {
    struct Height {
        int32_t kind;
        uint8_t height;
    };
    static constexpr Height Heights[] = {{45001, 6},  {45002, 4},  {45006, 8},  {45007, 9},  {45010, 7},
                                         {45019, 10}, {45020, 14}, {45023, 14}, {45024, 13}, {45025, 19},
                                         {45026, 19}, {45027, 19}, {45028, 9},  {45029, 6}};
    for (const Height& h : Heights)
        if (h.kind == kind) return h.height;
    return 4;
}

uint8_t BattleZoneHeight(const TKesh_Fight& fight, int32_t record) {
    if (record < 0 || record >= SiegeBuildingSlots) return BattleZoneHeightOfKind(0);
    return BattleZoneHeightOfKind(fight.siegeBuildings[static_cast<size_t>(record)].kind);
}

// Prepares the records for a battle. With setup types 5 and 6 the kind, code, state, life and
// owner already in the table are kept, and only position, size, height, frame and cell costs come
// from the layout; otherwise the layout supplies everything. The function needs the battle kind,
// the fighters and the units to be in place, because it reads all three.
void BattleSetUpZoneRecords(TKesh_Fight& f, const ZoneSetUpContext& context) {
    if (!ZrZoneBattle(f)) return;
    // The count is built anew below, so a repeated set-up does not add the same towers twice.
    f.towerCount = 0;
    const bool fromMessages = f.setup.typeByte == 5 || f.setup.typeByte == 6;
    const int32_t layoutCount =
        context.layout ? std::min(context.layout->RecordCount(), SiegeBuildingSlots) : 0;
    if (!fromMessages) {
        // Records left from a longer list of the last battle are not this headquarters'.
        for (int32_t z = layoutCount; z < ZrCount(f); ++z) f.siegeBuildings[static_cast<size_t>(z)].present = 0;
        f.siegeBuildingCount = layoutCount;
    }
    const uint8_t mode = f.battleKind;
    // Without a layout layoutCount is 0, so the loop body, which follows the layout pointer, never
    // runs with a null one.
    const int32_t count = std::min(ZrCount(f), layoutCount);
    for (int32_t z = 0; z < count; ++z) {
        const HeadquartersPiece& piece = context.layout->working[static_cast<size_t>(z)];
        if (piece.code == 0) continue;
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (!fromMessages) {
            b.present = 1;
            b.kind = piece.kind;
            b.code = piece.code;
            b.state = piece.state;
            b.buildingId = SiegeIdOf(z, b.code);
            b.dataIndex = context.npcs ? context.npcs->FindNpcDataIndex(b.kind) : 0;
            b.hits = FullLife;
            b.ownerCamp = 1;
            // Kinds 41391 to 41399 are represented by the first unit. Record and unit receive the
            // same building id, made from the siege slot instead of the table index, and the
            // unit's ownerIndex is the link by which BattleDamageZoneRecord later finds its
            // record.
            if (ZrIn(b.kind, 41391, 41399) && f.usedUnits >= 1) {
                Human& unit = f.units[0];
                f.siegeUnitKind = static_cast<uint16_t>(unit.kind);
                b.buildingId = SiegeIdOf(f.siegeSlot, b.code);
                unit.ownerId = b.buildingId;
                unit.ownerIndex = f.siegeSlot;
            }
        }
        // Destroyed towers are left out. The total lowers the chance of each shot in
        // BattleTowersShoot.
        if (BattleIsTowerKind(b.kind) && b.state != Destroyed) ++f.towerCount;
        b.anchorRow = piece.row;
        b.anchorColumn = piece.column;
        b.rowCount = piece.rowSpan;
        b.columnCount = piece.columnSpan;
        if ((mode == 5 || mode == 15) &&
            ((b.kind == 44005 && context.buildingSlot3) || (b.kind == 44007 && context.buildingSlot4))) {
            // The anchor moves forward together with the size, so the far edge stays in place. A
            // piece on rows 18 to 20 has anchor 20 and 3 rows; it becomes anchor 21 with 4 rows
            // and covers 18 to 21.
            ++b.rowCount;
            ++b.columnCount;
            ++b.anchorRow;
            ++b.anchorColumn;
        }
        b.height = BattleZoneHeight(f, z);
        // The seed is reduced to one byte after any enlargement: code 10 at row 20, column 40
        // gives 10 + 20 + 80 = 110.
        b.frame = f.RandomValue(static_cast<uint8_t>((b.code + b.anchorRow + 2 * b.anchorColumn) % 256), 3);
        const uint8_t npcByte = ZrNpcDeployByte(context.npcs, b.dataIndex);
        const bool safeRow = BattleIsInSafeZone(f, b.anchorRow);
        const uint8_t ownCamp = f.fighters[0].camp;
        ZrEachFootprintCell(b, [&](int32_t r, int32_t c, int32_t, int32_t j) {
            // Each rule below overrides the ones before, so their order decides. A missing deploy
            // byte closes even a cell just set to 30 or 1, and the destroyed state comes last
            // because a ruin must be passable in every case.
            uint8_t cost = npcByte;
            if (ZrCostsThirty(b.kind)) cost = PieceCost;
            if (b.kind == 45010 && safeRow) cost = OpenCost;
            // For the own camp, the second and third columns counted back from the anchor are
            // open; the other columns keep the piece's normal cost.
            if ((b.kind == 45019 || b.kind == 45020) && b.ownerCamp == ownCamp && (j == 1 || j == 2)) cost = OpenCost;
            if (npcByte == 0) cost = BlockedCost;
            if (b.state == Destroyed) cost = OpenCost;
            ZrSetCost(f, r, c, cost);
        });
    }
}

// Carries the life of a building's unit over to its record. Units of other kinds, and those
// without a link, are ignored. When the share reaches 0 the record becomes a ruin and the siege is
// over, which also makes the command checks refuse attacks.
void BattleDamageZoneRecord(TKesh_Fight& f, TVosk_KBuildingNPC* layout, int32_t unit, int32_t life) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) return;
    const Human& u = f.units[static_cast<size_t>(unit)];
    if (!SiegeIsUnitBuilding(u.kind) || u.ownerIndex == -1) return;
    // The unit's link comes from the server: a record outside the table is not this battle's.
    if (u.ownerIndex < 0 || u.ownerIndex >= SiegeBuildingSlots) return;
    SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(u.ownerIndex)];
    // With a maximum of 3500 one point stands for 100 life, so 1000 life gives 10. The divisor is
    // at least 1, which keeps a maximum below 35 from causing a division by zero.
    int32_t share = life / std::max(1, u.maxLife / FullLife);
    // A remainder too small for a whole point still counts as 1: of 3500, 50 life gives 50 / 100 =
    // 0 and is raised to 1. Otherwise a living building would be treated as destroyed.
    if (share == 0 && life > 0) share = 1;
    // The rounded divisor can miss the full value: for a maximum of 100 it is 100 / 35 = 2, and
    // 100 / 2 would give 50 instead of 35.
    if (life == u.maxLife) share = FullLife;
    b.hits = share;
    if (share > 0) return;
    b.state = Destroyed;
    f.siegeOver = 1;
    // The cells were closed or costly when the battle was set up, so they have to be opened here
    // for the ruin to be walked over.
    ZrEachFootprintCell(b, [&](int32_t r, int32_t c, int32_t, int32_t) { ZrSetCost(f, r, c, OpenCost); });
    if (layout) layout->SetItemState(u.ownerIndex, Destroyed);
    f.rangeRefresh = 1;
    f.outcomeRequest = 1;
}

// True only for the anchor cell itself, not for the rest of the footprint, and only while that
// cell is usable and not blocked.
bool BattleZoneAreaTest(TKesh_Fight& f, int32_t record, int32_t row, int32_t column) {
    if (record < 0 || record >= SiegeBuildingSlots) return false;
    const TKesh_Fight::DeployCell* d = f.Deploy(row, column);
    if (!d || !d->usable || d->moveCost > 98) return false;
    const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(record)];
    return b.anchorRow == row && b.anchorColumn == column;
}

// Returns the covering records in ascending order, up to ZoneCellListLimit. Destroyed ones are
// included, so a caller that cares must test the state itself.
std::vector<int32_t> BattleZoneRecordsOnCell(const TKesh_Fight& f, int32_t row, int32_t column) {
    std::vector<int32_t> list;
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count && static_cast<int32_t>(list.size()) < ZoneCellListLimit; ++z) {
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (b.present && b.code != 0 && ZrCovers(b, row, column)) list.push_back(z);
    }
    return list;
}

// Sets off the trigger pieces under a cell that someone of the given camp has reached. Only the
// computing client decides this and sends command 241 with the record's index. Pieces of the same
// camp and those whose state is no longer 0 do not react.
void BattleTriggerZones(TKesh_Fight& f, int32_t row, int32_t column, uint8_t camp) {
    if (!f.computingClient || !ZrZoneBattle(f)) return;
    for (int32_t z : BattleZoneRecordsOnCell(f, row, column)) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (!BattleIsTriggerKind(b.kind) || b.ownerCamp == camp || b.state != 0) continue;
        b.flashCounter = 0;
        TheHousingServices().SetSiegeFlash(0);
        b.activity = HitPlaying;
        BattleSendCommand(241, 3, z);
    }
}

// Gives each idle tower a chance to shoot. As with the triggers, only the computing client draws
// and sends the result, here as command 243.
void BattleTowersShoot(TKesh_Fight& f) {
    if (!f.computingClient || (f.battleKind != 5 && f.battleKind != 15)) return;
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count; ++z) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        // An activity other than 0 means the record is still busy, for example with its last shot,
        // so it does not start another.
        if (b.code == 0 || !BattleIsTowerKind(b.kind) || b.activity != 0) continue;
        // The more towers stand, the rarer each one shoots: with 25 the draw is over 25 / 10 + 8 =
        // 10 and must give 0; with fewer than 10 towers it is over 8.
        if (ZrRandom(f, std::max(f.towerCount, 0) / 10 + 8) != 0) continue;
        const int32_t t = BattleTowerChooseTarget(f, z);
        // The choice is noted even when it is -1 and no shot follows.
        f.lastTowerTarget = t;
        if (t < 0 || t > 255) continue;
        const Human* target = ZrMerged(f, t);
        if (!target) continue;
        // The record keeps the target's cell, not the target, and it is written before the command
        // goes out, as the command names only the tower.
        b.targetRow = target->row;
        b.targetColumn = target->column;
        b.activity = HitPlaying;
        BattleSendCommand(243, 3, z);
    }
}

// Looks for the nearest enemy in reach but gives up candidates at random, so the result may be a
// farther one, or -1 although enemies are near. Fighters that are defeated, in the buffer zone or
// of the tower's own camp are left out. The number of random draws depends on the candidates met,
// so reordering the tests changes the later draws of the battle.
int32_t BattleTowerChooseTarget(TKesh_Fight& f, int32_t record) {
    const SiegeBuilding& b = ZrAt(f, record);
    int32_t reach = 10;
    if (b.kind == 45023 || b.kind == 45024) reach = 6;
    else if (b.kind == 45025) reach = 8;
    else if (b.kind == 45026 || b.kind == 45027) reach = 7;
    const int32_t fromRow = b.anchorRow - 1, fromColumn = b.anchorColumn - 1;
    int32_t best = -1, bestDistance = 0;
    for (size_t j = 0; j < f.merged.size(); ++j) {
        const Human& h = f.merged[j];
        if (!h.inUse || h.defeated || BattleIsInBufferZone(f, h.row) || h.camp == b.ownerCamp) continue;
        const int32_t d = BattleCellDistance(fromRow, fromColumn, h.row, h.column);
        if (d > reach) continue;
        // A tie keeps the earlier entry. After a candidate was dropped best is -1 again, so the
        // next one in reach is taken whatever its distance.
        if (best != -1 && bestDistance <= d) continue;
        best = static_cast<int32_t>(j);
        bestDistance = d;
        if (ZrRandom(f, 3) == 0) return best;
        // Close candidates face more chances of being dropped. At distance 6, e is 3 and all three
        // draws apply; at distance 9, e is 6 and the first and the last apply; at distance 10, e
        // is 7 and only the first does.
        const int32_t e = std::max(d - 3, 3);
        if (ZrRandom(f, e) < 2) best = -1;
        if (e <= 4 && ZrRandom(f, 4) < 2) best = -1;
        if (e <= 6 && ZrRandom(f, 5) < 2) best = -1;
    }
    return best;
}

// Finds the enemy record a unit should attack, or -1. The distance is set to the unit's search
// radius and then shrinks to that of the record found. The function also changes the unit: it can
// clear a stale target index and set the target table, but it leaves storing the new index to the
// caller.
int32_t BattleNearestEnemyZone(TKesh_Fight& f, int32_t unit, int32_t& distance) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) throw RangeError("unit " + std::to_string(unit));
    Human& u = f.units[static_cast<size_t>(unit)];
    distance = u.behaviour[0];
    int32_t r = -1;
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count; ++z) {
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (!b.present || b.code == 0 || b.state == Destroyed || BattleIsInSafeZone(f, b.anchorRow) || b.ownerCamp == u.camp ||
            BattleIsTriggerKind(b.kind))
            continue;
        const int32_t d = BattleCellDistance(u.row, u.column, b.anchorRow, b.anchorColumn);
        // Because of the "or equal", a record exactly at the radius still counts, and of two at
        // the same distance the later one wins.
        if (d <= distance) {
            distance = d;
            r = z;
        }
    }
    // The record being fought: its index came with the unit's target and is checked like any other.
    const bool targetsRecord = u.targetTable == 3 && u.targetIndex != -1;
    const SiegeBuilding* target = targetsRecord && u.targetIndex >= 0 && u.targetIndex < SiegeBuildingSlots
                                      ? &f.siegeBuildings[static_cast<size_t>(u.targetIndex)]
                                      : nullptr;
    // With nothing else in range the unit stays with its present target, and the distance remains
    // the search radius.
    if (r == -1 && target && target->present && target->state != Destroyed) r = u.targetIndex;
    // When the present target is a ruin or its index is invalid, the unit loses it and gets no new
    // record in this call, even if one was found above.
    if (targetsRecord && (!target || target->state == Destroyed)) {
        r = -1;
        u.targetIndex = -1;
    }
    // The unit's behaviour can rule out the attack altogether, or when the distance exceeds its
    // own limit in entry 10.
    if (u.behaviour[8] == 0 || u.behaviour[10] < distance) r = -1;
    if (r != -1) u.targetTable = 3;
    return r;
}

bool BattleIsOwnZoneOnCell(const TKesh_Fight& f, int32_t row, int32_t column, uint8_t camp) {
    for (int32_t z : BattleZoneRecordsOnCell(f, row, column)) {
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (b.state != Destroyed && b.ownerCamp == camp && !BattleIsTriggerKind(b.kind)) return true;
    }
    return false;
}

// Writes the mark for every record in use, so those the pointer has left are reset in the same
// pass.
void BattleMarkZonesUnderPointer(TKesh_Fight& f) {
    if (!ZrZoneBattle(f)) return;
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count; ++z) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        b.underPointer = b.code != 0 && ZrCovers(b, f.hoverRow, f.hoverColumn) ? 1 : 0;
    }
}

// Marks the pieces around the main building. Its position is kept in the screen between calls:
// pieces that stand before it in the table are compared with the position from an earlier pass,
// which is why the step counts as done only after the building has been met twice. The end of the
// siege stops the loop.
void BattleMarkMainBuildingArea(TKesh_Fight& f, TKesh& screen) {
    if (f.battleKind != 5 && f.battleKind != 15) return;
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count && !f.siegeOver; ++z) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (b.code == 0) continue;
        if (SiegeIsUnitBuilding(b.kind) && b.anchorRow != 0 && b.anchorColumn != 0) {
            screen.zoneColumn = b.anchorColumn;
            screen.zoneRow = b.anchorRow;
            screen.zoneCounter = static_cast<uint8_t>(std::min(screen.zoneCounter + 1, 2));
        }
        // With the building's anchor at row 20, column 30, pieces with anchors from row 20 to 25
        // and column 30 to 35 are marked. The mark is only set here, never cleared.
        if (screen.zoneColumn != 0 && screen.zoneRow != 0 && ZrIn(b.anchorColumn - screen.zoneColumn, 0, 5) &&
            ZrIn(b.anchorRow - screen.zoneRow, 0, 5))
            b.nearMainBuilding = 1;
    }
    if (screen.zoneCounter == 2) screen.zoneStepDone = 1;
}

// Decides afresh for each record whether it should be drawn see-through because something of
// interest lies behind it.
void BattleRefreshZoneSeeThrough(TKesh_Fight& f) {
    if (!ZrZoneBattle(f)) return;
    static constexpr int32_t SeeThroughKinds[] = {45001, 45002, 45006, 45007, 45010, 45011, 45019, 45020};
    const Human& own = f.fighters[0];
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count; ++z) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        b.seeThrough = 0;
        if (b.code == 0) continue;
        const bool kindSeen = ZrIn(b.kind, 45023, 45029) ||
                              std::find(std::begin(SeeThroughKinds), std::end(SeeThroughKinds), b.kind) !=
                                  std::end(SeeThroughKinds);
        if (!kindSeen) continue;
        // Follows the piece's height diagonally backwards. An anchor at (20, 20) with height 4
        // checks the cells (20, 20) to (16, 16), and the loop ends at the first hit.
        for (int32_t i = 0; i <= b.height && !b.seeThrough; ++i) {
            const int32_t r = b.anchorRow - i, c = b.anchorColumn - i;
            bool hides = ZrIn(own.row, r - b.rowCount, r) && ZrIn(own.column, c - b.columnCount, c);
            // Beyond the edge of the field there is no cell, and only the own fighter's position
            // decides.
            if (const BattleCell* cell = f.CellAt(r, c)) {
                hides = hides || cell->moveMark || cell->item != 0;
                // Target and area marks count only while the battle has zoneTarget set.
                hides = hides || (f.zoneTarget && (cell->targetMark || cell->areaMark));
            }
            if (hides) b.seeThrough = 1;
        }
    }
}

// While command 2, 3 or 27 is being chosen and the own fighter is idle, enemy records on a marked
// target cell gain the mark, and nothing is cleared, so calls for several cells add up. Any other
// command, or a fighter already acting, clears the marks of all records.
void BattleMarkTargetedZones(TKesh_Fight& f, int32_t row, int32_t column) {
    if (!ZrZoneBattle(f)) return;
    const Human& own = f.fighters[0];
    const uint8_t command = f.validatingCommand;
    if ((command == 2 || command == 3 || command == 27) && own.actionState == 0) {
        const BattleCell* cell = f.CellAt(row, column);
        if (!cell || !cell->targetMark) return;
        for (int32_t z : BattleZoneRecordsOnCell(f, row, column)) {
            SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
            if (b.ownerCamp != own.camp && !BattleIsInSafeZone(f, b.anchorRow)) b.targeted = 1;
        }
        return;
    }
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count; ++z) f.siegeBuildings[static_cast<size_t>(z)].targeted = 0;
}

bool BattleIsAreaItemCell(TKesh_Fight& f, int32_t row, int32_t column) {
    const uint8_t mode = f.battleKind;
    const bool applies = mode == 11 || mode == 13 || mode == 15 || (mode == 12 && ZrIn(f.setup.battleNumber, 9601, 9603));
    if (!applies) return false;
    const BattleCell* cell = f.CellAt(row, column);
    return cell && cell->areaMark && cell->item == 40941;
}

// Only sets marks, cell by cell. BattleClearZonesInArea has to run before a new area is marked, or
// the old records stay in it.
void BattleMarkZonesInArea(TKesh_Fight& f, int32_t row, int32_t column) {
    if (f.battleKind != 5 && f.battleKind != 15) return;
    const BattleCell* cell = f.CellAt(row, column);
    if (!cell || !cell->areaMark) return;
    const uint8_t ownCamp = f.fighters[0].camp;
    for (int32_t z : BattleZoneRecordsOnCell(f, row, column)) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
        if (b.ownerCamp != ownCamp && !BattleIsInSafeZone(f, b.anchorRow)) b.inArea = 1;
    }
}

void BattleClearZonesInArea(TKesh_Fight& f) {
    if (f.battleKind != 5 && f.battleKind != 15) return;
    const int32_t count = ZrCount(f);
    for (int32_t z = 0; z < count; ++z) f.siegeBuildings[static_cast<size_t>(z)].inArea = 0;
}

namespace {

int32_t ZrOwnMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

void ZrNotice(const std::string& text) {
    if (!text.empty()) notices::Notice(text);
}

// The drawing works on the copy in view, while loaded holds the values at the last flush;
// comparing the two shows what the drawing changed. A zone of -1 means no record is on loan.
struct ZrView {
    BattleZoneState view, loaded;
    int32_t zone = -1;
};
ZrView& TheZrView() {
    static ZrView v;
    return v;
}

// Runs `step` on the battle state, after the drawing's view of a record is written back.
template <class F>
auto ZrWithFight(F&& step) {
    BattleZoneViewFlush();
    auto* fight = find<TKesh_Fight>();
    using R = decltype(step(*fight));
    // Without a battle the caller gets the empty value of the step's result: false, 0 or an empty
    // list. This needs a real type, so steps with nothing to report return a dummy 0.
    if (!fight) return R{};
    return step(*fight);
}

}  // namespace

// The view stays the record's after a flush: the drawing may hold it across a step that flushes (a hit
// list sent between reading the hit byte and clearing it), and what it changes after that is written at
// the next flush. Only the fields the drawing changed since the last flush are written.
void BattleZoneViewFlush() {
    ZrView& v = TheZrView();
    if (v.zone < 0) return;
    const int32_t z = v.zone;
    auto* fight = find<TKesh_Fight>();
    if (!fight || z >= SiegeBuildingSlots) {
        v.zone = -1;
        return;
    }
    SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(z)];
    // Comparing with the loaded values protects changes made by the battle: if the drawing left
    // life at 20 while a hit set the record to 15, the 15 stays.
    if (v.view.hit != v.loaded.hit) b.activity = v.view.hit;
    if (v.view.flash != v.loaded.flash) b.flashCounter = v.view.flash;
    if (v.view.state != v.loaded.state) b.state = v.view.state;
    if (v.view.life != v.loaded.life) b.hits = v.view.life;
    v.loaded = v.view;
}

// There is a single view for all records. A call for another record refills the same object, so a
// pointer from an earlier call then shows the new record. The flush comes first, or changes to the
// previous record would be lost.
BattleZoneState* BattleZoneRecordView(int32_t zone) {
    BattleZoneViewFlush();
    auto* fight = find<TKesh_Fight>();
    if (!fight || zone < 0 || zone >= SiegeBuildingSlots) return nullptr;
    const SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(zone)];
    ZrView& v = TheZrView();
    v.view = BattleZoneState{b.present, b.kind,     b.anchorRow,  b.anchorColumn, b.height,
                             b.state,   b.hits,     b.activity,   b.targetRow,    b.targetColumn,
                             b.flashCounter};
    v.loaded = v.view;
    v.zone = zone;
    return &v.view;
}

int32_t BattleZoneRecordsInUse() {
    return ZrWithFight([](TKesh_Fight& f) { return ZrCount(f); });
}

bool BattleZoneRecordAreaTest(int32_t zone, int32_t row, int32_t column) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleZoneAreaTest(f, zone, row, column); });
}

// The presence flag is copied, not tested, so true means only that the index is valid; the caller
// has to look at the flag.
bool BattleZoneForHitList(int32_t zone, HitListZone& out) {
    return ZrWithFight([&](TKesh_Fight& f) {
        if (zone < 0 || zone >= SiegeBuildingSlots) return false;
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(zone)];
        out = HitListZone{b.present, b.kind,     b.buildingId, b.code,     b.anchorRow, b.anchorColumn,
                          b.state,   b.targeted, b.ownerCamp,  b.activity, b.targetRow, b.targetColumn};
        return true;
    });
}

bool BattleZoneTouched(int32_t row, int32_t column) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsAreaItemCell(f, row, column); });
}

// Stricter than BattleZoneForHitList: an absent record or one with code 0 gives false and leaves
// the link untouched.
bool BattleZoneLinkOf(int32_t record, BattleZoneLink& link) {
    return ZrWithFight([&](TKesh_Fight& f) {
        if (record < 0 || record >= SiegeBuildingSlots) return false;
        const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(record)];
        if (!b.present || b.code == 0) return false;
        link.kind = b.kind;
        link.inArea = b.inArea;
        return true;
    });
}

std::vector<BattleZoneCover> BattleZoneCovers() {
    return ZrWithFight([](TKesh_Fight& f) {
        std::vector<BattleZoneCover> covers;
        const int32_t count = ZrCount(f);
        covers.reserve(static_cast<size_t>(count));
        for (int32_t z = 0; z < count; ++z) {
            const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
            // Entries with code 0 are kept, so a position in the list is also the record's index.
            covers.push_back({b.code, b.anchorRow, b.anchorColumn, b.rowCount, b.columnCount});
        }
        return covers;
    });
}

// Gathers the layout, the NPC data and the two building slots before the set-up runs. The slots
// are asked for only in battle kinds 5 and 15, the same kinds in which the set-up enlarges pieces.
void BattleZoneSetUp() {
    ZrWithFight([](TKesh_Fight& f) {
        ZoneSetUpContext context;
        context.layout = find<TVosk_KBuildingNPC>();
        context.npcs = find<Tzor_NpcData>();
        if (f.battleKind == 5 || f.battleKind == 15) {
            context.buildingSlot3 = TheHousingServices().BeastBuildingSlot(3).present;
            context.buildingSlot4 = TheHousingServices().BeastBuildingSlot(4).present;
        }
        BattleSetUpZoneRecords(f, context);
        return 0;
    });
}

void BattleZoneSetUpBlockedCells() {
    ZrWithFight([](TKesh_Fight& f) { return BattleMarkBlockedCells(f), 0; });
}

void BattleZoneBuildingLife(int32_t unit, int32_t life) {
    ZrWithFight([&](TKesh_Fight& f) { return BattleDamageZoneRecord(f, find<TVosk_KBuildingNPC>(), unit, life), 0; });
}

void BattleZoneCellArrival(int32_t row, int32_t column, uint8_t camp) {
    ZrWithFight([&](TKesh_Fight& f) { return BattleTriggerZones(f, row, column, camp), 0; });
}

bool BattleZoneOwnOnCell(int32_t row, int32_t column, uint8_t camp) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsOwnZoneOnCell(f, row, column, camp); });
}

// The area value selects the cell test. A value outside the cases, like the absence of a battle,
// counts as not barred.
bool BattleZoneInBarredArea(BattleBarredArea area, int32_t row, int32_t column) {
    return ZrWithFight([&](TKesh_Fight& f) {
        switch (area) {
        case BattleBarredArea::SiegeFirst: return BattleIsObstacleCell(f, row, column);
        case BattleBarredArea::SiegeSecond: return BattleIsBarrierCell(f, row, column);
        case BattleBarredArea::TeamBattle: return BattleIsMapWallCell(f, ZrOwnMap(), row, column);
        case BattleBarredArea::Headquarters: return BattleIsSiegeBlockedCell(f, row, column);
        }
        return false;
    });
}

bool BattleZoneInBufferRow(int32_t row) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsInBufferZone(f, row); });
}

bool BattleZoneInSafeRow(int32_t row) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsInSafeZone(f, row); });
}

bool BattleZoneExitCell(int32_t row, int32_t column) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsExitCell(f, row, column); });
}

bool BattleZoneSpecialCell(int32_t row, int32_t column, uint8_t form) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsSpecialCell(&f, row, column, f.battleKind, form); });
}

bool BattleZoneSiegeBlocked(int32_t row, int32_t column) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsSiegeBlockedCell(f, row, column); });
}

bool BattleZoneGate(int32_t row, int32_t column) {
    return ZrWithFight([&](TKesh_Fight& f) { return BattleIsGateCell(f, ZrOwnMap(), row, column); });
}

void BattleZoneRefreshSeeThrough() {
    ZrWithFight([](TKesh_Fight& f) { return BattleRefreshZoneSeeThrough(f), 0; });
}

// Works on the fight it is given and does not flush the record view, unlike the wrappers above. An
// empty text shows no notice.
void BattleZoneNoteSafeZoneAttack(TKesh_Fight& fight, int32_t row) { ZrNotice(BattleNoteSafeZoneAttack(fight, row)); }

void BattleZoneNoteLeave(TKesh_Fight& fight, int32_t row, int32_t column) {
    for (const std::string& note : BattleNoteZoneLeave(fight, row, column)) ZrNotice(note);
}
