#pragma once
// The battlefield's structures (gates, towers, siege engines) and the special units that stand for them.
//
// A structure is an element of the battle scene whose picture name carries a class code 100..299: it
// belongs to a camp, blocks the cells it stands on, can be attacked and destroyed. The table lives in the
// battle state and is filled once when the battlefield is set up. The special units (NPC kinds 50001 to
// 50005) are bodies far larger than one cell that expose only some cells, by pose, to attack.
#include <array>
#include <cstdint>

class TKesh_Fight;

// One entry of the structures table. It covers rows (row - rowsCovered + 1) .. row and columns
// (column - columnsCovered + 1) .. column: the stored cell is its corner with the largest row and column.
struct BattleStructure {
    uint8_t inUse = 0;         // 0 for a scene element that is no structure
    int32_t id = 0;            // kind + index x 100000 + 200000000
    uint16_t kind = 0;         // NPC number 50021..50024 by class code; 0 for the other classes
    int32_t npcRecord = 0;     // the kind's index in the NPC data table
    int32_t classCode = 0;     // 100..299, the element's name as a number modulo 1000
    int32_t anchorX = 0, anchorY = 0;  // the foot point within the element's picture, pixels
    int32_t row = 0, column = 0;
    int32_t columnsCovered = 0, rowsCovered = 0;
    uint8_t state = 0;  // 0 intact, 1 damaged, 2 destroyed (the battle messages set it)
    int32_t durability = 0;
    uint8_t coversHover = 0;  // the cell under the pointer lies inside the structure
    uint8_t attackable = 0;   // hostile and inside the shown attack range
    uint8_t inArea = 0;       // hostile and inside the shown effect area
    uint8_t camp = 0;
    // ---- battlefield object messages (handlers/battle_siege.cpp) ----
    uint8_t look = 0;  // the server's look byte; its meaning is the battle engine's
};
inline constexpr int32_t BattleStructureCapacity = 256;
using BattleStructureTable = std::array<BattleStructure, BattleStructureCapacity>;

// One element of the battle scene as the structure set-up reads it: where the battle screen draws it
// with the view at rest, its class code and its picture's size.
struct BattleSceneElement {
    int32_t x = 0, y = 0;
    int32_t classCode = 0;  // the picture name as a decimal number modulo 1000; 0 for a name that is none
    int32_t width = 0, height = 0;
};
// The battle screen's scene element `index` (the scene's layer 3). Reading element 0 also stores the
// scene's element count (at most the table's 256) as the structure count. False, and the element
// untouched, when no scene is loaded or the index lies outside the scene's element pictures.
bool BattleGetSceneElement(TKesh_Fight& fight, int32_t index, BattleSceneElement& element);

// Fills the structures table from the battle scene, once per battle, and blocks the structures' cells.
void BattleSetUpStructures(TKesh_Fight& fight);
// Stores the structure's cell rectangle and, unless it is destroyed, blocks its cells on the terrain
// grid (the part of the rectangle that lies on the battlefield).
void BattleBlockStructureCells(TKesh_Fight& fight, int32_t index, int32_t row, int32_t column,
                               int32_t columnsCovered, int32_t rowsCovered);
// Battle mode 8: which structures the hover cell lies in.
void BattleMarkStructuresUnderHover(TKesh_Fight& fight);
// Battle mode 8: the structure covering the cell, the highest index when several do; -1 none.
int32_t BattleFindStructureAt(TKesh_Fight& fight, int32_t row, int32_t column);

// The nearest structure of another camp the unit can attack; -1 none. Distance receives its distance.
int32_t BattleChooseStructureTarget(TKesh_Fight& fight, int32_t unit, int32_t& distance);
// Battle mode 8: a special unit's goal cell, adjusted from the one the ordinary step proposes.
void BattleSpecialUnitGoal(TKesh_Fight& fight, int32_t unit, int32_t& row, int32_t& column);
// Battle mode 8: the cell of a special unit just placed, by battle map.
void BattlePlaceSpecialUnit(TKesh_Fight& fight, int32_t unit);
// Battle mode 8: the range highlight's marks on the structures.
void BattleMarkAttackableStructure(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleMarkStructureInArea(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleClearStructureAreaMarks(TKesh_Fight& fight);

// The hit shape of the special units: whether the cell is part of unit n's body (units-table index;
// kind 50002 is one creature of nine units at indices 0..8, each a different part). Any other kind is
// hit on every cell.
bool BattleIsBodyCell(TKesh_Fight& fight, int32_t unit, int32_t row, int32_t column);
// The same for a cell inside the shown effect area only; false beyond the battlefield's last cell.
bool BattleIsMarkedBodyCell(TKesh_Fight& fight, int32_t unit, int32_t row, int32_t column);
// The two parts of kind 50002 (indices 0 and 3) reach from their cell towards larger rows and columns.
bool BattleInForwardFootprint(TKesh_Fight& fight, int32_t unit, int32_t row, int32_t column);
