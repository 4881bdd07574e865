#pragma once
// A house interior: the furniture layouts of the house floors and the interior drawer's state that the
// messages set. Each floor map has one layout of 120 places; a piece's module number m (1..120) names
// place m - 1 of the current floor's layout. Drawing the interior belongs to the drawer's own slots.
#include <array>
#include <cstdint>
#include <vector>

#include "base/hook.h"

struct HouseFurniture {
    uint16_t kind = 0;  // 0 empty
    uint8_t column = 0, row = 0;
};

class TRALD_KDraw;

class TRALD_KBuildingNPC {
public:
    static constexpr int32_t LayoutCount = 120, Places = 120, Categories = 22;
    using Layout = std::array<HouseFurniture, Places>;

    TRALD_KBuildingNPC() : layouts(LayoutCount) {}

    // The layout of floor map m: 23xxx gives (m mod 100) x 2, 24xxx one more, any other map 0. A floor
    // map whose index falls outside the 120 layouts gives -1: it is no house floor this client knows.
    static int32_t LayoutIndexOf(int32_t map);
    // The category 1..22 of a furniture kind: four kinds to a category (0 for kind 0 or beyond).
    static int32_t CategoryOf(uint16_t kind);

    // The kind at module m of the current layout; RangeError outside 1..120.
    uint16_t KindOf(int32_t module) const;
    // Selects the layout; RangeError for an index outside the layouts.
    void SelectLayout(int32_t index);
    void ClearLayout();
    // Into the first empty place of the current layout (nothing when all are taken).
    void Place(uint16_t kind, uint8_t column, uint8_t row);
    // The drawer's category counters become the pieces of the current layout.
    void CountPlacedByCategory(TRALD_KDraw& draw) const;
    // The placed count of the current layout is what the drawer draws from now on.
    void CommitLayoutCount();
    // The working layout (what the owner arranges) starts as a copy of the current one.
    void CopySpareLayout() { working = Current(); }
    // The working layout becomes the current floor's layout.
    void CommitWorkingLayout() { Current() = working; }
    Layout& Current() { return layouts[static_cast<size_t>(currentLayout)]; }
    const Layout& Current() const { return layouts[static_cast<size_t>(currentLayout)]; }
    int32_t PlacedCount() const;

    std::vector<Layout> layouts;
    int32_t currentLayout = 0;
    Layout working{};
    int32_t committedCount = 0;
    // The interior places the furniture pictures of the current floor again from its layout, and marks
    // which pieces are modules (cabinets, bookcases and the others that take rights).
    Hook<void()> rebuildPlacement{"TRALD_KBuildingNPC.rebuildPlacement"};
    Hook<void()> updateModuleFlags{"TRALD_KBuildingNPC.updateModuleFlags"};
};

class TRALD_KDraw {
public:
    // The style class of a house style: 1, 2, 7, 8 give 1; 3..6, 9..11 give 4; 12, 13, 17, 18 give 5;
    // 14..16, 19, 20 give 7; anything else 0.
    static uint8_t StyleClassOf(uint8_t style);
    // The interior event scene of a style on the ground or the upper floor; 0 for a style outside 1..20.
    static int32_t InteriorSceneOf(uint8_t style, bool groundFloor);

    uint8_t upperDoorState = 0;  // 1 open, 2 closed
    uint8_t houseStyleClass = 0;
    int32_t selectedFurnitureKind = 0;
    std::array<int32_t, TRALD_KBuildingNPC::Categories> categoryCounters{};
    // The furnishing toolbar: pieces placed this session (at most 120).
    std::vector<HouseFurniture> toolbarPieces;
    // The furniture stock not yet placed: (kind, count), at most 77.
    std::vector<std::pair<uint8_t, uint16_t>> stock;

    // The drawer's own work on a new floor: the scene set up for the own map, then the blocking grid
    // from the placed furniture.
    Hook<void(int32_t ownMap)> setUpHouseScene{"TRALD_KDraw.setUpHouseScene"};
    Hook<void()> rebuildBlockingGrid{"TRALD_KDraw.rebuildBlockingGrid"};
};
