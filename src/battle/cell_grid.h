#pragma once
// The battlefield's cell record, the remains ring entry and what the grid and unit-table code reaches
// above its layer. The grid itself and the operations on it are members of the battle state.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <string>
#include <vector>

#include "base/hook.h"

class TKesh_Fight;

// One cell of the battlefield grid (rows and columns -1..250). A plain record without initialisers: the
// grid hands out zero-filled cells; write BattleCell{} for one of your own.
struct BattleCell {
    // The highlight marks of the range highlight, drawn by the cell overlay: the move range, the cells
    // that may be aimed at (the attack range), the area the command would hit, and the formation mark.
    uint8_t moveMark, targetMark, areaMark, formationMark;
    // The formation whose pattern covers the cell: its identifier, camp, the members it still needs and its
    // family; and the two weapon slots (10 when clear).
    int32_t formationId;
    uint8_t formationCamp, membersNeeded;
    uint16_t formationFamily;
    uint8_t weaponSlotA, weaponSlotB;
    // How strongly each camp occupies the cell is kept beside the grid (BattleCellGrid::OccupancyOf).
    uint16_t totalOccupancy;   // camps 0..highest camp, set by BattleAddCellOccupancy
    uint16_t othersOccupancy;  // the total less the filling camp's own counter
    uint16_t moveStep;         // scratch of the move fill; 99 = out of reach
    uint16_t reachStep;        // scratch of the reach fills
    int32_t screenX, screenY;  // recomputed every frame from the base position and the view
    uint8_t onScreen;
    int32_t baseX, baseY;  // position on the battlefield picture before scrolling
    uint8_t objectVariant, objectKind;  // kind 0: no field object
    uint16_t sceneUnit;
    uint8_t sceneUnitCamp;
    uint16_t item, itemCamp;  // the item lying on the cell and the dropper's camp
    std::array<uint8_t, 3> itemBytes;
    std::array<int32_t, 4> effects;  // effect counters 1..4 at index 0..3
};
static_assert(std::is_trivial_v<BattleCell>, "the grid's cells come zero-filled from calloc");

// How strongly each camp 0..254 occupies a cell; saturating at 0 and 65,535.
using CampOccupancy = std::array<uint16_t, 255>;

// The battlefield's 252 x 252 cells in one zero-filled block, freed with the battle state, and the camps'
// occupancy counters of each cell in a second one. Both blocks are taken zero-filled from the system,
// which supplies their pages as cells are first written, so a battle state costs little until its
// battlefield is laid out. The counters are apart because they are nine tenths of a cell's bytes and
// only the cells under a footprint ever get one: the walks that write every cell of the battlefield each
// frame (its screen position) then touch a few megabytes, not forty.
class BattleCellGrid {
public:
    static constexpr size_t Side = 252;
    BattleCellGrid()
        : cells_(static_cast<BattleCell*>(std::calloc(Side * Side, sizeof(BattleCell)))),
          occupancy_(static_cast<CampOccupancy*>(std::calloc(Side * Side, sizeof(CampOccupancy)))) {
        if (!cells_ || !occupancy_) throw std::bad_alloc();
    }
    static constexpr size_t size() { return Side * Side; }
    BattleCell& operator[](size_t i) { return cells_.get()[i]; }
    const BattleCell& operator[](size_t i) const { return cells_.get()[i]; }
    BattleCell* begin() { return cells_.get(); }
    BattleCell* end() { return cells_.get() + size(); }
    const BattleCell* begin() const { return cells_.get(); }
    const BattleCell* end() const { return cells_.get() + size(); }
    BattleCell& back() { return cells_.get()[size() - 1]; }
    // The counters of a cell of this grid.
    CampOccupancy& OccupancyOf(const BattleCell& cell) { return occupancy_.get()[&cell - cells_.get()]; }
    const CampOccupancy& OccupancyOf(const BattleCell& cell) const { return occupancy_.get()[&cell - cells_.get()]; }

private:
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<BattleCell, Free> cells_;
    std::unique_ptr<CampOccupancy, Free> occupancy_;
};

// One entry of the remains ring: where a participant fell and how its remains are drawn.
struct KeshRemains {
    uint8_t column = 0, row = 0, kind = 0, seed = 0;
};

// The cells a zone record covers: rows row - rowSpan + 1 .. row, columns column - columnSpan + 1 ..
// column. A record with value 0 covers nothing.
struct BattleZoneCover {
    uint16_t value = 0, row = 0, column = 0;
    int32_t rowSpan = 0, columnSpan = 0;
};


// Sums the cell's counters of camps 0..the highest camp into its total; for a camp other than 255 also
// what the other camps weigh, which the move fill adds to the cell's move step. Nothing outside the grid.
void BattleAddCellOccupancy(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp);
// |row1 - row2| + |column1 - column2|.
int32_t BattleCellDistance(int32_t row1, int32_t column1, int32_t row2, int32_t column2);
