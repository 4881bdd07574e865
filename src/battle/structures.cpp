/*
 * Builds the siege battlefield's structure table from the battle scene and answers questions about
 * it: which structure covers a cell, which ones carry hover, range or area marks, and which one a
 * unit should go for. Set-up runs first: it reads each scene element, turns its picture name into
 * a class, its foot point into a cell, and blocks the ground it stands on. The lookups and marks
 * then work from the stored rectangles, and a table index is also the scene element's index. A
 * second group of functions handles the special units, whose hit shape, starting cell and goal
 * come from constant tables and fixed offsets.
 */
#include "battle/structures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "base/global.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/npc_data.h"
#include "world/interior.h"

namespace {

// The battleKind in which the marks, the cell lookup and the special units' placement and goal
// take effect; in any other they return without touching the fight.
constexpr uint8_t SiegeMode = 8;
constexpr uint8_t StructureDestroyed = 2;
constexpr int32_t SceneElementLayer = 3;
// Profile bytes of a unit's behaviour copy.
constexpr size_t SightRangeByte = 0, AggressiveByte = 8, ChaseRangeByte = 10;
constexpr int32_t KindFortress = 50021, KindEngine = 50022, KindTower = 50023, KindGate = 50024;
// These three numbers must stay consecutive: the body test and the goal step recognise a special
// unit by the range KindBeast..KindGiant.
constexpr int32_t KindBeast = 50001, KindSerpent = 50002, KindGiant = 50003;

// The leading entries of the table the structure count makes valid, never beyond the table.
int32_t StValidCount(const TKesh_Fight& fight) {
    // The clamp also turns a negative count into 0, so loops over the result need no index check
    // of their own.
    return std::clamp(fight.structureCount, 0, BattleStructureCapacity);
}

bool StCovers(const BattleStructure& s, int32_t row, int32_t column) {
    return row >= s.row - s.rowsCovered + 1 && row <= s.row && column >= s.column - s.columnsCovered + 1 &&
           column <= s.column;
}

// Null for an index outside the units table, so each caller tests the result before reading the
// unit.
Human* StUnit(TKesh_Fight& fight, int32_t unit) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) return nullptr;
    return &fight.units[static_cast<size_t>(unit)];
}

// The element's name read as a decimal number, modulo 1000; a name that is no number is class 0, which
// makes no structure.
int32_t StClassCode(const std::string& name) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be digits, with at most a leading minus: "1201" gives 201, while "107a"
    // or a number too large for 64 bits gives 0. A negative name keeps its sign and falls below
    // the classes the set-up accepts.
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return 0;
    return static_cast<int32_t>(value % 1000);
}

// Class 202, for example, gets kind 0: it is still a structure that covers cells, but has no NPC
// record to look up.
int32_t StKindOf(int32_t classCode) {
    if (classCode == 107) return KindFortress;
    if (classCode == 203 || classCode == 205) return KindEngine;
    if (classCode == 201) return KindTower;
    if (classCode >= 101 && classCode <= 106) return KindGate;
    return 0;
}

// Where a structure's cells lie on the three siege maps: a fixed corner cell and its rectangle. A row or
// column of -1 keeps the converted one.
struct StPlacement {
    int32_t map, classCode, row, column, rowsCovered, columnsCovered;
};
constexpr int32_t Converted = -1;
// Each pair of map and class stands here once, so the search can stop at the first match. The
// sizes are written rows first, then columns.
constexpr StPlacement StPlacements[] = {
    {990000, 101, 33, 31, 2, 3},
    {990000, 102, 33, 36, 1, 3},
    {990000, 103, 34, 41, 2, 2},
    {990000, 104, 23, 31, 1, 3},
    {990000, 105, 23, 36, 1, 3},
    {990000, 106, 23, 39, 2, 2},
    {990000, 107, Converted, 32, 3, 2},  // row 40 or 20, by the converted row
    {990100, 104, 25, 29, 1, 3},
    {990100, 105, 25, 34, 1, 3},
    {990100, 106, 25, 37, 2, 2},
    {990100, 107, Converted, Converted, 3, 2},
    {990200, 101, 44, 44, 2, 3},
    {990200, 102, 44, 49, 2, 3},
    {990200, 103, 45, 54, 2, 3},
    {990200, 104, 54, 44, 1, 3},
    {990200, 105, 54, 48, 1, 3},
    {990200, 106, 54, 52, 2, 2},
    {990200, 107, Converted, Converted, 3, 2},
};

// The cell passed in is the one converted from the picture; a matching table row replaces it.
// Without a match, classes from 200 up block just their own cell, and lower classes keep the
// converted cell with no covered cells, so they block nothing.
void StPlace(TKesh_Fight& fight, int32_t index, int32_t classCode, int32_t row, int32_t column) {
    const int32_t map = fight.setup.map;
    for (const StPlacement& p : StPlacements) {
        if (p.map != map || p.classCode != classCode) continue;
        int32_t r = p.row == Converted ? row : p.row;
        // The converted row only decides between two fixed rows: 27 gives 40, 26 gives 20.
        if (map == 990000 && classCode == 107) r = row > 26 ? 40 : 20;
        const int32_t c = p.column == Converted ? column : p.column;
        // The callee takes columns before rows, the reverse of the table's order.
        BattleBlockStructureCells(fight, index, r, c, p.columnsCovered, p.rowsCovered);
        return;
    }
    if (classCode >= 200) BattleBlockStructureCells(fight, index, row, column, 1, 1);
}

// The cells of a special unit's body that can be hit: offsets from the unit's cell (negative = smaller
// row or column numbers), for the listed units-table indices (no mask: any index) and poses.
struct StBodyRow {
    int32_t kind;
    // Sixteen bits cover indices 0..15; a part with a higher index matches no masked row.
    uint16_t units;  // bit i: units-table index i; 0 any index
    int32_t rowFrom, rowTo, columnFrom, columnTo;
    int32_t poseFrom, poseTo;
};
constexpr uint16_t AnyUnit = 0;
constexpr uint16_t Unit0 = 1u << 0, Unit1 = 1u << 1;
// Together with Unit0, Unit1 and Units358 this names each index 0..8 exactly once, so every part
// of kind 50002 belongs to one group.
constexpr uint16_t Units2467 = (1u << 2) | (1u << 4) | (1u << 6) | (1u << 7);
constexpr uint16_t Units358 = (1u << 3) | (1u << 5) | (1u << 8);
constexpr int32_t AnyPose = 255;
// A cell is hit when any one row matches, so overlapping rows simply add up to a larger shape. All
// bounds are inclusive. A giant at row 40, column 30 can be hit in every pose from 0 to 255 on
// rows 23..26, columns 15..18.
constexpr StBodyRow StBodyRows[] = {
    {KindBeast, AnyUnit, -20, -14, -11, -8, 2, 4},
    {KindBeast, AnyUnit, -21, -17, -12, -10, 2, 2},
    {KindBeast, AnyUnit, -18, -17, -7, -7, 2, 2},
    {KindBeast, AnyUnit, -18, -16, -7, -6, 3, 3},
    {KindBeast, AnyUnit, -15, -14, -6, -5, 3, 3},
    {KindGiant, AnyUnit, -17, -14, -15, -12, 0, AnyPose},
    {KindGiant, AnyUnit, -18, -14, -7, -5, 0, 1},
    {KindGiant, AnyUnit, -18, -17, -13, -12, 0, 1},
    {KindGiant, AnyUnit, -17, -16, -11, -10, 3, 3},
    {KindGiant, AnyUnit, -16, -15, -10, -9, 3, 3},
    {KindGiant, AnyUnit, -16, -14, -6, -3, 4, 6},
    {KindSerpent, Unit0, 8, 8, 5, 9, 0, AnyPose},
    {KindSerpent, Unit1, -14, -14, -12, -10, 2, AnyPose},
    {KindSerpent, Units2467, -17, -15, -15, -13, 0, 0},
    {KindSerpent, Units2467, -16, -14, -14, -12, 0, 0},
    {KindSerpent, Units2467, -15, -14, -11, -11, 0, 0},
    {KindSerpent, Units2467, -14, -14, -10, -10, 0, 0},
    {KindSerpent, Units2467, -17, -14, -12, -9, 3, 3},
    {KindSerpent, Units2467, -16, -15, -8, -7, 3, 3},
    {KindSerpent, Units358, 8, 8, 2, 3, 3, AnyPose},
    {KindSerpent, Units358, 9, 10, 3, 4, 3, AnyPose},
    {KindSerpent, Units358, 10, 11, 4, 5, 3, AnyPose},
    {KindSerpent, Units358, 12, 13, 5, 6, 3, AnyPose},
};

// The starting cells of the special units on the two maps that field them: the row and the column, the
// column counted from the unit's index where `plusIndex` is set.
struct StStart {
    int32_t row, column;
    bool plusIndex;
};
struct StStartRow {
    bool serpent;     // kind 50002 (with its part indices) or kinds 50001 and 50003
    uint16_t units;   // kind 50002's parts; unused for the others
    StStart map990200, map990300;
};
// Read in order, first match wins. Part 3 of kind 50002 on map 990200 starts at row 35, column 40
// + 3 = 43.
constexpr StStartRow StStarts[] = {
    {false, AnyUnit, {68, 49, true}, {53, 50, true}},
    {true, Unit0, {35, 37, false}, {27, 34, false}},
    {true, Unit1, {68, 52, false}, {53, 48, false}},
    {true, Units358, {35, 40, true}, {27, 34, true}},
    {true, Units2467, {68, 49, true}, {53, 46, true}},
};

bool StUnitListed(uint16_t units, int32_t index) {
    if (units == AnyUnit) return true;
    // The range test comes before the shift because shifting by a negative or too large amount is
    // undefined.
    return index >= 0 && index < 16 && (units >> index) & 1u;
}

}  // namespace

bool BattleGetSceneElement(TKesh_Fight& fight, int32_t index, BattleSceneElement& element) {
    auto* scene = find<TQuen_SceneHandle>();
    if (!scene) return false;
    const int32_t count = scene->Count(SceneElementLayer);
    // Stored before the index is checked, so a scene with no elements still sets the count to 0.
    // Without a scene the count keeps its old value.
    if (index == 0) fight.structureCount = std::min(count, BattleStructureCapacity);
    if (index < 0 || index >= std::min<int32_t>(count, TQuen_SceneHandle::LayerCapacity)) return false;
    std::string name;
    int32_t x = 0, y = 0, ignored = 0;
    // The element is drawn at its scene position shifted by the field origin (and the view).
    scene->GetElementInfo(-fight.fieldOriginX, -fight.fieldOriginY, index, x, y, name, ignored);
    const TElmHandle& picture = scene->Element(SceneElementLayer, index);
    element.x = x;
    element.y = y;
    element.classCode = StClassCode(name);
    element.width = picture.frameWidth;
    element.height = picture.frameHeight;
    return true;
}

void BattleSetUpStructures(TKesh_Fight& fight) {
    // A battle state reused for the next battle must not keep the last battle's structures.
    fight.structures = {};
    // Must be cleared before element 0 is read: if no scene is loaded that read leaves the count
    // alone, and the loop below would run on the last battle's number.
    fight.structureCount = 0;
    BattleSceneElement first;
    // Called for its side effect, the structure count; the element itself is read again in the
    // loop.
    BattleGetSceneElement(fight, 0, first);
    const int32_t count = StValidCount(fight);
    for (int32_t i = 0; i < count; ++i) {
        BattleSceneElement e;
        // The scene holds fewer element pictures than the table has entries: the rest stay out of use.
        if (!BattleGetSceneElement(fight, i, e)) break;
        // A skipped element leaves its entry unused instead of closing the gap, which keeps table
        // indices equal to scene indices.
        if (e.classCode < 100 || e.classCode >= 300) continue;
        BattleStructure& s = fight.structures[static_cast<size_t>(i)];
        s.inUse = 1;
        const int32_t w = e.width, h = e.height;
        // The foot point depends on the class. For a picture 100 wide and 80 high, class 201 gives
        // (50, 57), class 107 (40, 37), class 205 (44, 45) and the others (44, 65).
        s.anchorX = e.classCode == 201 ? w / 2 : e.classCode == 107 ? w / 2 - 10 : (w - 12) / 2;
        s.anchorY = e.classCode == 201 ? h - 23 : e.classCode == 205 ? h - 35 : e.classCode == 107 ? h - 43 : h - 15;
        int32_t row = 0, column = 0;
        std::tie(row, column) = TKesh::ScreenToCell(e.x + s.anchorX + fight.viewX, e.y + s.anchorY + fight.viewY,
                                                   fight.viewX, fight.viewY, fight.fieldWidth, fight.fieldHeight, fight.highestCell);
        // Stored before StPlace, which may overwrite it; a class without a placement keeps this
        // cell.
        s.row = row;
        s.column = column;
        s.classCode = e.classCode;
        s.kind = static_cast<uint16_t>(StKindOf(e.classCode));
        // The index makes the id unique: an engine at index 3 gets 50022 + 300000 + 200000000 =
        // 200350022.
        s.id = s.kind + i * 100000 + 200000000;
        const auto* npcs = find<Tzor_NpcData>();
        s.npcRecord = npcs && s.kind != 0 ? npcs->FindNpcDataIndex(s.kind) : 0;
        StPlace(fight, i, e.classCode, row, column);
    }
}

void BattleBlockStructureCells(TKesh_Fight& fight, int32_t index, int32_t row, int32_t column, int32_t columnsCovered,
                               int32_t rowsCovered) {
    if (index < 0 || index >= BattleStructureCapacity) return;
    BattleStructure& s = fight.structures[static_cast<size_t>(index)];
    s.row = row;
    s.column = column;
    s.columnsCovered = columnsCovered;
    s.rowsCovered = rowsCovered;
    // The rectangle is already stored here, so a destroyed structure is still found by cell while
    // its ground stays as it was.
    if (s.state == StructureDestroyed) return;
    // Only the part of the rectangle on the terrain grid is blocked: a structure drawn past the field's
    // edge has no cells there to block.
    const int64_t rowFrom = std::max<int64_t>(int64_t{row} - rowsCovered + 1, 0);
    // Worked in 64 bits and cut at 0: column 1 with 3 columns would start at -1 and starts at 0. A
    // rectangle wholly off the grid leaves the loops empty.
    const int64_t columnFrom = std::max<int64_t>(int64_t{column} - columnsCovered + 1, 0);
    const int64_t rowTo = std::min<int64_t>(row, TKesh_Fight::HighestCell);
    const int64_t columnTo = std::min<int64_t>(column, TKesh_Fight::HighestCell);
    for (int64_t r = rowFrom; r <= rowTo; ++r)
        for (int64_t c = columnFrom; c <= columnTo; ++c)
            if (auto* d = fight.Deploy(static_cast<int32_t>(r), static_cast<int32_t>(c))) d->moveCost = 99;
}

void BattleMarkStructuresUnderHover(TKesh_Fight& fight) {
    if (fight.battleKind != SiegeMode) return;
    const int32_t count = StValidCount(fight);
    for (int32_t i = 0; i < count; ++i) {
        BattleStructure& s = fight.structures[static_cast<size_t>(i)];
        if (!s.inUse) continue;
        // Written on every call, so the mark also goes away when the pointer leaves. Overlapping
        // structures can all be marked, unlike the single result of BattleFindStructureAt.
        s.coversHover = StCovers(s, fight.hoverRow, fight.hoverColumn) ? 1 : 0;
    }
}

int32_t BattleFindStructureAt(TKesh_Fight& fight, int32_t row, int32_t column) {
    if (fight.battleKind != SiegeMode) return -1;
    int32_t found = -1;
    const int32_t count = StValidCount(fight);
    for (int32_t i = 0; i < count; ++i) {
        const BattleStructure& s = fight.structures[static_cast<size_t>(i)];
        // No early exit: a later match replaces an earlier one. The state is not looked at, so
        // destroyed structures are found too.
        if (s.inUse && StCovers(s, row, column)) found = i;
    }
    return found;
}

void BattleMarkAttackableStructure(TKesh_Fight& fight, int32_t row, int32_t column) {
    if (fight.battleKind != SiegeMode) return;
    const uint8_t command = fight.selectedCommand;
    // Any other command, or an own fighter in the middle of an action, wipes all marks. Otherwise
    // a call handles one cell and only adds a mark, so marks build up over successive cells.
    if ((command != 2 && command != 3 && command != 27) || fight.fighters[0].actionState != 0) {
        const int32_t count = StValidCount(fight);
        for (int32_t i = 0; i < count; ++i) fight.structures[static_cast<size_t>(i)].attackable = 0;
        return;
    }
    const BattleCell* cell = fight.CellAt(row, column);
    if (!cell || cell->targetMark == 0) return;
    const int32_t found = BattleFindStructureAt(fight, row, column);
    if (found < 0) return;
    BattleStructure& s = fight.structures[static_cast<size_t>(found)];
    if (s.camp != fight.fighters[0].camp) s.attackable = 1;
}

void BattleMarkStructureInArea(TKesh_Fight& fight, int32_t row, int32_t column) {
    if (fight.battleKind != SiegeMode) return;
    const BattleCell* cell = fight.CellAt(row, column);
    if (!cell || cell->areaMark == 0) return;
    const int32_t found = BattleFindStructureAt(fight, row, column);
    if (found < 0) return;
    BattleStructure& s = fight.structures[static_cast<size_t>(found)];
    // Only ever sets the mark; BattleClearStructureAreaMarks takes it back.
    if (s.camp != fight.fighters[0].camp) s.inArea = 1;
}

void BattleClearStructureAreaMarks(TKesh_Fight& fight) {
    if (fight.battleKind != SiegeMode) return;
    const int32_t count = StValidCount(fight);
    for (int32_t i = 0; i < count; ++i) fight.structures[static_cast<size_t>(i)].inArea = 0;
}

int32_t BattleChooseStructureTarget(TKesh_Fight& fight, int32_t unit, int32_t& distance) {
    Human* u = StUnit(fight, unit);
    if (!u) {
        distance = 0;
        return -1;
    }
    // Starting from the sight range makes it the limit of the search. The comparison below
    // includes equality, so a structure exactly at that range counts, and of two at distance 4 the
    // higher index wins.
    int32_t best = u->behaviour[SightRangeByte];
    int32_t choice = -1;
    const int32_t count = StValidCount(fight);
    for (int32_t i = 0; i < count; ++i) {
        const BattleStructure& s = fight.structures[static_cast<size_t>(i)];
        if (!s.inUse || s.state == StructureDestroyed || s.camp == u->camp) continue;
        const int64_t dist = std::abs(int64_t{u->row} - s.row) + std::abs(int64_t{u->column} - s.column);
        if (dist <= best) {
            best = static_cast<int32_t>(dist);
            choice = i;
        }
    }
    // With nothing in sight this is the sight range itself, and it is not recalculated if the
    // current target is kept below.
    distance = best;
    const bool structureTarget = u->targetIndex != -1 && u->targetTable == 4;
    // A structure target outside the table abandons the choice.
    if (structureTarget && (u->targetIndex < 0 || u->targetIndex >= BattleStructureCapacity)) return -1;
    const BattleStructure* current = structureTarget ? &fight.structures[static_cast<size_t>(u->targetIndex)] : nullptr;
    // With nothing in sight, a unit holds on to its standing target unless the draw gives 0.
    if (choice == -1 && current && current->inUse && current->state != StructureDestroyed && fight.random.Draw(9) > 0)
        choice = u->targetIndex;
    // A destroyed target is released and ends the choice for this call, even if another structure
    // was found above.
    if (current && current->state == StructureDestroyed) {
        u->targetIndex = -1;
        choice = -1;
    }
    // A unit with a chase range of 5 and a distance of 6 gets -1, though the distance is still
    // reported.
    if (u->behaviour[AggressiveByte] == 0 || u->behaviour[ChaseRangeByte] < distance) choice = -1;
    // Only the target table is switched here; storing the returned index is left to the caller.
    if (choice != -1) u->targetTable = 4;
    return choice;
}

bool BattleIsBodyCell(TKesh_Fight& fight, int32_t unit, int32_t row, int32_t column) {
    const Human* u = StUnit(fight, unit);
    if (!u) return false;
    const int32_t kind = u->kind;
    if (kind < KindBeast || kind > KindGiant) return true;
    // Offsets from the unit's cell, negative towards smaller rows and columns, as the body table
    // writes them.
    const int64_t dr = int64_t{row} - u->row, dc = int64_t{column} - u->column;
    for (const StBodyRow& b : StBodyRows) {
        if (b.kind != kind || !StUnitListed(b.units, unit)) continue;
        if (dr < b.rowFrom || dr > b.rowTo || dc < b.columnFrom || dc > b.columnTo) continue;
        if (u->pose < b.poseFrom || u->pose > b.poseTo) continue;
        return true;
    }
    return false;
}

bool BattleIsMarkedBodyCell(TKesh_Fight& fight, int32_t unit, int32_t row, int32_t column) {
    if (row > fight.highestCell || column > fight.highestCell) return false;
    const BattleCell* cell = fight.CellAt(row, column);
    if (!cell || cell->areaMark == 0) return false;
    return BattleIsBodyCell(fight, unit, row, column);
}

bool BattleInForwardFootprint(TKesh_Fight& fight, int32_t unit, int32_t row, int32_t column) {
    const Human* u = StUnit(fight, unit);
    if (!u || u->kind != KindSerpent || (unit != 0 && unit != 3)) return false;
    // Width runs along rows and height along columns, both ends included: a footprintWidth of 2
    // spans three rows.
    return row >= u->row && row <= u->row + u->footprintWidth && column >= u->column &&
           column <= u->column + u->footprintHeight;
}

void BattlePlaceSpecialUnit(TKesh_Fight& fight, int32_t unit) {
    if (fight.battleKind != SiegeMode) return;
    Human* u = StUnit(fight, unit);
    if (!u) return;
    const int32_t map = fight.setup.map;
    if (map != 990200 && map != 990300) return;
    const bool serpent = u->kind == KindSerpent;
    if (!serpent && u->kind != KindBeast && u->kind != KindGiant) return;
    for (const StStartRow& s : StStarts) {
        // A part of kind 50002 with an index above 8 matches no row and keeps its cell.
        if (s.serpent != serpent || (serpent && !StUnitListed(s.units, unit))) continue;
        const StStart& at = map == 990200 ? s.map990200 : s.map990300;
        // Part 8 on map 990300 gets column 34 + 8 = 42.
        const int32_t column = at.column + (at.plusIndex ? unit : 0);
        // A unit index that pushes the column off the battlefield leaves the placement's cell.
        if (column > TKesh_Fight::HighestCell) return;
        u->row = static_cast<uint8_t>(at.row);
        u->column = static_cast<uint8_t>(column);
        return;
    }
}

void BattleSpecialUnitGoal(TKesh_Fight& fight, int32_t unit, int32_t& row, int32_t& column) {
    if (fight.battleKind != SiegeMode) return;
    const Human* u = StUnit(fight, unit);
    if (!u || u->kind < KindBeast || u->kind > KindGiant) return;
    if (u->targetIndex == -1) {
        // Without a target the proposed column stands, but the row is held.
        row = u->row;
        return;
    }
    int32_t target = 0;
    bool known = true;
    if (u->targetTable == 1 || u->targetTable == 2) {
        // A target index outside its table leaves the proposed goal untouched, row included.
        if (u->targetIndex < 0 || u->targetIndex >= TKesh_Fight::MergedCount ||
            static_cast<size_t>(u->targetIndex) >= fight.merged.size())
            return;
        target = fight.merged[static_cast<size_t>(u->targetIndex)].column;
    } else if (u->targetTable == 4) {
        if (u->targetIndex < 0 || u->targetIndex >= BattleStructureCapacity) return;
        target = fight.structures[static_cast<size_t>(u->targetIndex)].column;
    } else {
        // For any other target table the column stays as proposed, and the row is still held
        // below.
        known = false;
    }
    if (known) {
        // For a target in column 20 the beast goes to 28 and the giant to 23. Kind 50002 goes to
        // 28 from row 38 on and to 12 above row 37; at row 37 itself, or when the target's column
        // is 7 or less and subtracting 8 would go below 0, the proposed column stays.
        if (u->kind == KindBeast) column = target + 8;
        else if (u->kind == KindGiant) column = target + 3;
        else if (u->row >= 38) column = target + 8;
        else if (u->row < 37 && target > 7) column = target - 8;
    }
    // Special units hold their row, so the goal moves them only sideways.
    row = u->row;
}
