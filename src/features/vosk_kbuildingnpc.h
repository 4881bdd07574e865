#pragma once
// The headquarters layouts: the stored layout of each headquarters and the working layout that the
// headquarters drawing and the siege battles read. A layout is a list of placed buildings; each keeps
// its kind, its code and a state byte, from which the drawing picks the intact or damaged picture.
#include <cstdint>
#include <vector>

// One placed building of a layout (a 22-byte record of the layout files; the fields kept here are the
// ones the battle reads and writes).
struct HeadquartersPiece {
    uint16_t kind = 0;  // the building's NPC number
    uint16_t code = 0;
    uint8_t state = 0;  // 2 destroyed, 3 and 4 damage stages, other values the layout's own
    // --- placement on the battlefield (the zone battles' records take it) ---
    // The anchor cell (largest row and column of the footprint), the spare byte and the footprint's
    // size in rows and columns.
    uint16_t row = 0, column = 0;
    uint8_t spare = 0;
    int32_t rowSpan = 0, columnSpan = 0;
};

class TVosk_KBuildingNPC {
public:
    using Layout = std::vector<HeadquartersPiece>;

    // Copies stored layout k into the working layout and makes k the current headquarters layout. A
    // layout never stored leaves the working layout empty (logged): a siege must not show the buildings
    // of another headquarters.
    void LoadLayout(int32_t k);
    // Sets the state byte of the record in the working layout and in the current headquarters layout; a
    // record outside either leaves that one alone.
    void SetItemState(int32_t record, uint8_t state);
    int32_t RecordCount() const { return static_cast<int32_t>(working.size()); }

    std::vector<Layout> stored;  // by layout number; an empty entry is a layout never stored
    Layout working;
    int32_t current = -1;  // the stored layout the working one came from, -1 none
};
