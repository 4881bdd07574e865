#pragma once
// The buildings of a headquarters siege: one record per placed building of the headquarters layout, in
// layout order (the zone records the zone battles' targeting, hit lists and drawing read). The siege
// messages build the list and keep its hits, states and activities in step with the server; the battle
// engine fills the footprint (anchor cell and size) when it sets the battle up.
//
// Siege buildings and battlefield objects carry ids 200,000,000 + slot x 100,000 + code; the slot an id
// names must be checked against its table before use (an id can name slots up to 1,999 and below 0).
#include <cstdint>

class TKesh_Fight;

struct SiegeBuilding {
    uint8_t present = 0;
    uint16_t kind = 0;       // the layout record's building kind (an NPC number)
    int32_t dataIndex = 0;   // the kind's index in the NPC data table
    int32_t buildingId = 0;  // 200,000,000 + slot x 100,000 + code (the siege slot's for a building unit)
    uint16_t code = 0;       // the layout record's code
    // The bottom-right cell of the footprint and its size in rows and columns.
    uint16_t anchorRow = 0, anchorColumn = 0;
    uint8_t state = 0;  // the layout state: 2 destroyed, 3 and 4 damage stages
    int32_t hits = 0;   // hits the building still takes
    int32_t rowCount = 0, columnCount = 0;
    uint8_t ownerCamp = 0;  // the camp holding the headquarters
    // What the building does: a defence building fires at the target cell while it is not 0; a capture
    // point shows its capture (2) while its step runs.
    uint8_t activity = 0;
    uint8_t targetRow = 0, targetColumn = 0;
    uint8_t captureStep = 0;
    // --- what the zone battles keep per record (battle/zone_records.h) ---
    // Drawn height in cells and picture frame (0..2); the marks the drawing and targeting read; frames
    // of the hit flash. (The record's life, 0..35 in 35ths of its building unit's, is `hits`.)
    uint8_t height = 0, frame = 0;
    uint8_t underPointer = 0, seeThrough = 0, nearMainBuilding = 0, targeted = 0, inArea = 0;
    uint8_t flashCounter = 0;
};
inline constexpr int32_t SiegeBuildingSlots = 1501;  // slots 0..1500

inline constexpr int32_t SiegeFirstId = 200'000'000;
// The slot an id of a siege building or battlefield object names (not checked: -1,999..1,999).
inline int64_t SiegeSlotOfId(int64_t id) { return (id % SiegeFirstId) / 100'000; }
// The id of a building or object in a slot with a code. Computed wide and kept modulo 2^32, as the
// 32-bit id field holds it.
inline int32_t SiegeIdOf(int64_t slot, int64_t code) {
    return static_cast<int32_t>(static_cast<uint32_t>(SiegeFirstId + slot * 100'000 + code));
}

// Kinds with rules of their own.
inline bool SiegeIsCapturePoint(int32_t kind) { return kind >= 46001 && kind <= 46999; }
// Buildings that stand on the field as a unit of the units table.
inline bool SiegeIsUnitBuilding(int32_t kind) {
    return (kind >= 44003 && kind <= 44999 && kind != 44008) || (kind >= 41391 && kind <= 41399);
}
// The buildings whose fall the battle's key-building count follows.
inline bool SiegeIsKeyBuilding(int32_t kind) {
    return kind == 45006 || kind == 45007 || (kind >= 45023 && kind <= 45027);
}

// A destroyed building or object no longer blocks movement: every cell of the footprint that ends at
// the anchor cell and spans the rows and columns given gets obstacle level 1. Cells beyond the
// battlefield (a footprint over its edge) are skipped.
void SiegeOpenFootprint(TKesh_Fight& fight, int32_t anchorRow, int32_t anchorColumn, int32_t rows, int32_t columns);
