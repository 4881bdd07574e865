#pragma once
// The depth list of the battlefield: every participant and battlefield object that stands on the field
// this frame, sorted by depth and drawn from the back to the front.
#include <cstdint>
#include <vector>

// One entry of the depth list: value -1 empty, 0..999 a participant (merged index), 1000 + n object n.
struct DepthEntry {
    int32_t x = 0, key = 0, value = -1;
};
// One battlefield object of the list: its screen position and two bytes, (frame, kind) for field
// objects and (column, row) for the event battles' animated cells.
struct DepthObject {
    int32_t x = 0, y = 0;
    uint8_t a = 0, b = 0;
};

// The list never holds more entries than this (positions 0..2750).
inline constexpr int32_t DepthListCapacity = 2751;

// What one build reads from the battle.
struct DepthListInput {
    uint8_t mode = 0;
    int32_t battleNumber = 0;
    int32_t viewX = 0, viewY = 0, fieldOriginY = 0;
    int32_t objectCount = 0;  // what the scene ground drawing left
    struct Point {
        int32_t x = 0, y = 0;
    };
    std::vector<Point> sceneElements;  // (element number, depth value) pairs
    std::vector<Point> placedPieces;   // the headquarters drawer's pieces
    std::vector<Point> records;        // ScreenX, ScreenY of the merged table up to the unit cap
    // Cells with usable and on-screen flags set, row by row: base position, field object, marker.
    struct Cell {
        int32_t row = 0, column = 0, baseX = 0, baseY = 0;
        uint8_t frame = 0, kind = 0;
        bool marked = false;  // carries a set marker of cell-marker list 1
    };
    std::vector<Cell> cells;
};
struct DepthList {
    std::vector<DepthEntry> entries;  // M + 1 entries, M = records + object count
    std::vector<DepthObject> objects;
    int32_t objectCount = 0;
};
// Builds the list into `list`, whose room is kept (the battle builds it every frame); the object count and
// the records are cut so that the list stays within its capacity.
void BuildDepthList(const DepthListInput& in, DepthList& list);
// The entry numbers in draw order into `order`, whose room is kept: ascending key, equal keys in list order.
void DepthDrawOrder(const std::vector<DepthEntry>& entries, std::vector<int32_t>& order);
// The battle modes whose objects are the headquarters drawer's pieces (with the battle number).
bool DepthUsesPlacedPieces(uint8_t mode, int32_t battleNumber);
// The three event battles of mode 14 that animate marked cells from the list.
bool DepthIsCellAnimationBattle(uint8_t mode, int32_t battleNumber);
// The frame picture (5, 6 or 7) and frame of an animated cell's marker value 0..41.
struct CellAnimationFrame {
    int32_t picture = 0, frame = 0;
};
CellAnimationFrame DepthCellAnimationFrame(int32_t value);

// The battle's list of this frame (the per-participant draw step and the object drawing read it).
DepthList& BattleDepthList();

// Fills the depth list from the scene elements, the participants and the battlefield objects, and
// sets its object count.
void BattleBuildDrawList();
// Sorts the depth list and draws each entry: a participant through the per-participant draw step, an
// object through its own drawing.
void BattleDrawSortedList();
