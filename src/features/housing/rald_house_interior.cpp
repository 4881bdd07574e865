/*
 * Maps floor maps, furniture kinds and house styles to table positions, and edits the furniture
 * layout of the current floor. SelectLayout decides which layout the placing, clearing and
 * counting methods work on, so it has to come before them when the floor changes. The category
 * counts are written into the drawer, while the committed count stays with the layouts.
 */
#include "features/housing/rald_house_interior.h"

#include "base/errors.h"

int32_t TRALD_KBuildingNPC::LayoutIndexOf(int32_t map) {
    int32_t index = 0;
    // The two map families interleave, 23xxx on even and 24xxx on odd indexes: 23037 gives 74 and
    // 24025 gives 51. 23060 would give 120 and so returns -1, which SelectLayout refuses with
    // RangeError.
    if (map / 1000 == 23) index = (map % 100) * 2;
    else if (map / 1000 == 24) index = (map % 100) * 2 + 1;
    return index < LayoutCount ? index : -1;
}

int32_t TRALD_KBuildingNPC::CategoryOf(uint16_t kind) {
    if (kind == 0) return 0;
    // Kinds count from 1, hence the shift before dividing: kinds 1 to 4 give category 1, kind 5
    // gives 2, and kind 88 is the last of category 22.
    const int32_t category = (kind - 1) / 4 + 1;
    return category <= Categories ? category : 0;
}

uint16_t TRALD_KBuildingNPC::KindOf(int32_t module) const {
    if (module < 1 || module > Places) throw RangeError();
    return Current()[static_cast<size_t>(module - 1)].kind;
}

void TRALD_KBuildingNPC::SelectLayout(int32_t index) {
    if (index < 0 || index >= LayoutCount) throw RangeError();
    currentLayout = index;
}

void TRALD_KBuildingNPC::ClearLayout() { Current() = Layout{}; }

void TRALD_KBuildingNPC::Place(uint16_t kind, uint8_t column, uint8_t row) {
    for (HouseFurniture& f : Current())
        if (f.kind == 0) {
            // A place counts as empty by its kind alone, so gaps are filled before later places
            // and a piece's module number depends on the gaps present.
            f = {kind, column, row};
            return;
        }
}

void TRALD_KBuildingNPC::CountPlacedByCategory(TRALD_KDraw& draw) const {
    draw.categoryCounters.fill(0);
    // Pieces whose kind lies beyond the categories are skipped here but still counted by
    // PlacedCount, so the counters can add up to less than that.
    for (const HouseFurniture& f : Current())
        if (const int32_t c = CategoryOf(f.kind); c > 0) ++draw.categoryCounters[static_cast<size_t>(c - 1)];
}

int32_t TRALD_KBuildingNPC::PlacedCount() const {
    int32_t n = 0;
    for (const HouseFurniture& f : Current()) n += f.kind != 0;
    return n;
}

void TRALD_KBuildingNPC::CommitLayoutCount() { committedCount = PlacedCount(); }

uint8_t TRALD_KDraw::StyleClassOf(uint8_t style) {
    switch (style) {
        case 1: case 2: case 7: case 8: return 1;
        case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 4;
        case 12: case 13: case 17: case 18: return 5;
        case 14: case 15: case 16: case 19: case 20: return 7;
        default: return 0;
    }
}

int32_t TRALD_KDraw::InteriorSceneOf(uint8_t style, bool groundFloor) {
    struct Row {
        uint8_t last;
        int32_t lowClass, highClass, upper;  // ground floor of class 1 or 5, of class 4 or 7, upper floor
    };
    static constexpr Row rows[] = {{6, 23001, 23004, 23002}, {11, 23037, 23006, 23038},
                                   {16, 24001, 24003, 24002}, {20, 24025, 24007, 24026}};
    if (style < 1 || style > 20) return 0;
    // Rows are in rising order of their last style, and the first that reaches the style wins:
    // style 9 falls in the row ending at 11, where class 4 gives 23006 on the ground floor and
    // 23038 upstairs.
    for (const Row& r : rows)
        if (style <= r.last) {
            if (!groundFloor) return r.upper;
            const uint8_t c = StyleClassOf(style);
            return c == 1 || c == 5 ? r.lowClass : r.highClass;
        }
    return 0;
}
