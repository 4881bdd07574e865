// The battlefield grid: footprints on the occupancy counters, a cell's summed occupancy, the on-screen
// tests, the three cell-marker lists, the fighter look-up by id and the two cell tests of the mode-15
// attack command.
#include "battle/cell_grid.h"

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"
#include "battle/kesh_fight.h"
#include "battle/zone_records.h"

namespace {

constexpr uint16_t FullWeight = 99;
// The largest value a 16-bit counter holds. Sums are formed in wider types and capped here, so a
// crowded cell stays at the maximum instead of wrapping to a small number.
constexpr int32_t CounterMax = 65535;
// Camp numbers 0..254 have a counter; 255 stands for no camp.
constexpr int32_t CampCounters = 255;

// An offset from the footprint's anchor cell and the weight put there.
struct CgVisit {
    int8_t dr, dc;
    uint8_t weight;
};

// The anchor is the corner with the highest row and column, and the shape extends towards lower
// ones: anchored at (10, 10), this one covers rows and columns 8 to 10.
constexpr CgVisit Shape3[] = {{0, 0, 99},   {-1, 0, 99},  {0, -1, 99}, {-1, -1, 99}, {-2, -1, 99},
                              {-2, 0, 99},  {-1, -2, 99}, {0, -2, 99}, {-2, -2, 99}};
constexpr CgVisit Shape4[] = {{0, 0, 99}, {-1, 0, 99}, {0, -1, 99}, {-1, -1, 99}};
// Three rows by two columns, anchored like the shapes above.
constexpr CgVisit Shape5[] = {{0, 0, 99}, {-1, 0, 99}, {0, -1, 99}, {-1, -1, 99}, {-2, -1, 99}, {-2, 0, 99}};
// A single cell weighs 99 and also puts 1 on its four direct neighbours, which the larger shapes
// do not do.
constexpr CgVisit OneCell[] = {{0, 0, 99}, {-1, 0, 1}, {0, -1, 1}, {1, 0, 1}, {0, 1, 1}};

bool CgZoneBattle(const TKesh_Fight& fight) {
    const uint8_t mode = fight.battleKind;
    const int32_t number = fight.setup.battleNumber;
    return mode == 5 || mode == 11 || mode == 13 || mode == 15 || (number >= 9601 && number <= 9603);
}

template <size_t N>
std::pair<const CgVisit*, size_t> CgSpan(const CgVisit (&v)[N]) {
    return {v, N};
}

// Removal undoes an addition only if called with the same arguments in the same kind of battle,
// because shape 5 turns into a single cell outside the battles CgZoneBattle accepts.
void CgApplyFootprint(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t shape, uint8_t camp,
                      uint8_t force, bool add) {
    if (camp >= CampCounters || force > 1) return;
    if (shape == 5 && !CgZoneBattle(fight)) shape = 0;
    auto [visits, count] = shape == 3 ? CgSpan(Shape3)
                         : shape == 4 ? CgSpan(Shape4)
                         : shape == 5 ? CgSpan(Shape5)
                                      : CgSpan(OneCell);
    for (size_t k = 0; k < count; ++k) {
        const int32_t r = row + visits[k].dr, c = column + visits[k].dc;
        // CellAt accepts index -1, the border line of the grid, so this test is what keeps
        // footprints off it.
        if (r < 0 || c < 0) continue;
        BattleCell* cell = fight.CellAt(r, c);
        // Beyond the battlefield's largest index there is no cell to weigh.
        if (!cell) continue;
        const TKesh_Fight::DeployCell* deploy = fight.Deploy(r, c);
        // Removal leaves unusable cells alone, while adding weighs them as well.
        if (!add && (!deploy || deploy->usable == 0)) continue;
        // With force 0, cells inside a camp area are left out; force 1 includes them.
        if (force == 0 && deploy && deploy->campArea != 0) continue;
        uint16_t& counter = fight.cells.OccupancyOf(*cell)[camp];
        const int32_t w = visits[k].weight;
        // Adding 99 to 65500 gives 65535, and taking 99 from 50 gives 0.
        counter = static_cast<uint16_t>(add ? std::min<int32_t>(counter + w, CounterMax)
                                            : std::max<int32_t>(counter - w, 0));
    }
}

}  // namespace

BattleCell* TKesh_Fight::CellAt(int32_t row, int32_t column) {
    if (row < -1 || row > HighestCell || column < -1 || column > HighestCell) return nullptr;
    // The +1 makes room for the border: (-1, -1) is element 0 and (0, 0) is element CellSide + 1.
    return &cells[static_cast<size_t>((row + 1) * CellSide + (column + 1))];
}

BattleCell& TKesh_Fight::Cell(int32_t row, int32_t column) {
    BattleCell* cell = CellAt(row, column);
    if (!cell) throw RangeError();
    return *cell;
}

CampOccupancy& TKesh_Fight::Occupancy(int32_t row, int32_t column) { return cells.OccupancyOf(Cell(row, column)); }

void TKesh_Fight::AddFootprint(int32_t row, int32_t column, uint8_t shape, uint8_t camp, uint8_t force) {
    CgApplyFootprint(*this, row, column, shape, camp, force, true);
}

void TKesh_Fight::RemoveFootprint(int32_t row, int32_t column, uint8_t shape, uint8_t camp, uint8_t force) {
    CgApplyFootprint(*this, row, column, shape, camp, force, false);
}

void BattleAddCellOccupancy(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp) {
    BattleCell* cell = fight.CellAt(row, column);
    if (!cell) return;
    // highestCamp can be 255, which has no counter, so the sum stops at 254.
    const int32_t last = std::min<int32_t>(fight.highestCamp, CampCounters - 1);
    const CampOccupancy& occupancy = fight.cells.OccupancyOf(*cell);
    int64_t total = 0;
    for (int32_t k = 0; k <= last; ++k) total += occupancy[static_cast<size_t>(k)];
    cell->totalOccupancy = static_cast<uint16_t>(std::min<int64_t>(total, CounterMax));
    // For a camp without a counter the total above is still refreshed, but the other two values
    // keep their old contents.
    if (camp >= CampCounters) return;
    // With counters 99, 1 and 2 the total is 102, and camp 0 sees 3 from others. A camp above
    // highestCamp is not in the total, so the difference could fall below zero without the floor.
    const int64_t others = std::max<int64_t>(total - occupancy[camp], 0);
    cell->othersOccupancy = static_cast<uint16_t>(std::min<int64_t>(others, CounterMax));
    // Adds to the step already stored, so calling this twice for a cell counts the others twice.
    cell->moveStep = static_cast<uint16_t>(std::min<int64_t>(cell->moveStep + others, CounterMax));
}

int32_t BattleCellDistance(int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
    return std::abs(row1 - row2) + std::abs(column1 - column2);
}

// Tests the screen point stored in the cell, so the caller has to refresh it after the view moves.
// The result is also kept in onScreen.
bool TKesh_Fight::MarkCellOnScreen(int32_t row, int32_t column) {
    BattleCell* cell = CellAt(row, column);
    if (!cell) return false;
    const bool on = cell->screenX >= -96 && cell->screenX <= 899 && cell->screenY >= -32 && cell->screenY <= 699;
    cell->onScreen = on ? 1 : 0;
    return on;
}

bool TKesh_Fight::IsOnScreen(int32_t x, int32_t y) { return x >= -200 && x < 1000 && y >= -200 && y < 800; }

int32_t TKesh_Fight::FindCellMarker(uint8_t list, int32_t x, int32_t y) const {
    if (list < 1 || list > MarkerLists) return -1;
    // Every entry counts, a cleared one too: (0, 0) finds the first unused entry.
    const auto& entries = markers[list - 1];
    for (int32_t i = 0; i < MarkersPerList; ++i)
        if (entries[static_cast<size_t>(i)].column == x && entries[static_cast<size_t>(i)].row == y) return i;
    return -1;
}

void TKesh_Fight::SetCellMarker(uint8_t x, uint8_t y, uint8_t list, uint16_t value, uint8_t remove) {
    if (list < 1 || list > MarkerLists) return;
    auto& entries = markers[list - 1];
    uint8_t& count = markerCounts[list - 1];
    if (remove == 0) {
        if (count >= MarkersPerList) return;  // a full list takes no further marker
        // Duplicates are not looked for: setting the same marker twice takes two entries, and a
        // removal takes out one of them.
        entries[count++] = {x, y, value, 1};
        return;
    }
    const int32_t i = FindCellMarker(list, x, y);
    // Only a live entry is taken out; a match among the cleared entries past the count (a (0, 0) marker
    // that does not exist) would otherwise move the last live marker out of the list.
    if (i < 0 || i >= count) return;
    // The last live marker fills the gap, which keeps live entries packed below the count but
    // changes their order. If the removed marker is itself the last, it is copied onto itself and
    // then cleared.
    entries[static_cast<size_t>(i)] = entries[count - 1];
    entries[count - 1] = {};
    --count;
}

int32_t TKesh_Fight::FindFighterById(int32_t id) const {
    const int32_t used = std::min<int32_t>(usedFighters, FighterCount);
    // A slot no longer in use may still hold an id, so the id counts only together with inUse.
    for (int32_t i = 0; i < used; ++i)
        if (fighters[static_cast<size_t>(i)].inUse && fighters[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

void TKesh_Fight::NoteCampNumber(uint8_t camp) {
    if (camp > highestCamp) highestCamp = camp;
}

// True for the fighter's own cell as well as the eight around it, diagonals included.
bool TKesh_Fight::IsNextToOwnFighter(uint8_t row, uint8_t column) const {
    const Human& own = fighters[0];
    return std::abs(int32_t{row} - own.row) <= 1 && std::abs(int32_t{column} - own.column) <= 1;
}

bool TKesh_Fight::AimAtZoneRecord(uint8_t row, uint8_t column) {
    return AimAtZoneRecord(row, column, BattleZoneCovers());
}

// The first covering record wins, so the order of the list decides where records overlap. When
// none covers the cell, the earlier target stays unchanged.
bool TKesh_Fight::AimAtZoneRecord(uint8_t row, uint8_t column, const std::vector<BattleZoneCover>& records) {
    for (const BattleZoneCover& z : records) {
        if (z.value == 0) continue;
        // In 64 bits: the spans come from a file and may be anything.
        const int64_t r = row, c = column;
        // A record covers cells from its own row and column towards lower ones: row 20 with a span
        // of 3 covers 18 to 20. A span of 0 or less covers nothing.
        if (r > z.row || r < int64_t{z.row} - z.rowSpan + 1) continue;
        if (c > z.column || c < int64_t{z.column} - z.columnSpan + 1) continue;
        // The target becomes the record's own cell, not the cell that was passed in.
        fighters[0].actionTargetRow = static_cast<uint8_t>(z.row);
        fighters[0].actionTargetColumn = static_cast<uint8_t>(z.column);
        return true;
    }
    return false;
}
