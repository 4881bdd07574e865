#pragma once
// A house interior: the furniture layouts of the house floors as the server sends them, and the house
// drawer that turns the floor the player stands on into a scene: its interior picture, its floor and
// stair cells, the furniture placed on the interior engine, the walk grid, and the pieces a click uses.
// Each floor map has one layout of 120 places; a piece's module number m (1..120) names place m - 1 of
// the current floor's layout.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "housing/rald_house_floor.h"
#include "world/zor_mapobject.h"

class KInteriorEngine;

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
};

// The clickable object of one furniture record: the pointer finds it on the piece's opaque pixels.
class HouseFurnitureModule final : public Tzor_MapObject {
public:
    HouseFurnitureModule() : Tzor_MapObject(Kind::HouseModule) {}
    void Click() override;       // the left click in the house scene: UseFurniture
    void RightClick() override;  // the resident's furniture commands
    int32_t record = 0;
};

class TRALD_KDraw {
public:
    TRALD_KDraw();
    ~TRALD_KDraw();
    TRALD_KDraw(const TRALD_KDraw&) = delete;
    TRALD_KDraw& operator=(const TRALD_KDraw&) = delete;

    // The style class of a house style: 1, 2, 7, 8 give 1; 3..6, 9..11 give 4; 12, 13, 17, 18 give 5;
    // 14..16, 19, 20 give 7; anything else 0.
    static uint8_t StyleClassOf(uint8_t style);
    // The interior event scene of a style on the ground or the upper floor; 0 for a style outside 1..20.
    static int32_t InteriorSceneOf(uint8_t style, bool groundFloor);

    // Reads the furniture kinds and pictures under the data root.
    void LoadFiles(const std::string& dataRoot);

    // --- the floor the player stands on ---
    // The floor's records (the server's layout of the floor) go onto the engine, index for index.
    void PlaceFloor(const TRALD_KBuildingNPC& building, int32_t map);
    // The modules of records with a kind outside 69..74 (the rugs) become clickable.
    void UpdateModuleFlags();
    // Style and door from the housing controller, the floor rectangle, the interior scene (loaded and
    // giving the grid's spans), then the furniture placed and the walk grid rebuilt. False for a map
    // outside the house series: nothing changes.
    bool SetUpHouseScene(int32_t map);
    // Every cell blocked, the floor rectangle freed, the stair cells of the upper door `stairDoor`
    // applied, then the footprints of the standing furniture blocked.
    void RebuildBlockingGrid();
    // The kind of record r of the floor (0 outside 0..119).
    uint16_t KindOfRecord(int32_t record) const;
    // A left click on record r: the box, stall, bed or board the kind offers, for the resident or a
    // visitor. The own character's id decides residency with the housing controller's owner and tenant.
    HouseFurnitureClick UseFurniture(int32_t record);
    // The resident's right click on record r opens its command window.
    void OpenFurnitureCommands(int32_t record);
    // The name of the hovered record's category over the piece (map point minus the view), if any.
    struct FurnitureLabel {
        int32_t x = 0, y = 0;
        std::string text;  // GBK
    };
    std::optional<FurnitureLabel> FurnitureLabelOf(int32_t record, int32_t viewX, int32_t viewY) const;
    // The module of a record, for the pointer's hit test (null when not clickable).
    Tzor_MapObject* ModuleOf(int32_t record);

    std::unique_ptr<KInteriorEngine> engine;
    std::array<HouseFurnitureModule, 120> modules;
    int32_t floorMap = 0;
    HouseFloorSetup floor;
    // The floor's interior scene was found and loaded: the engine draws and walks this floor.
    bool sceneShown = false;
    uint8_t stairDoor = 0;  // the current house's upper-floor door (the stair cells)
    std::function<int32_t()> ownId;  // the own character's id; empty: 0

    uint8_t upperDoorState = 0;  // 1 open, 2 closed
    uint8_t houseStyleClass = 0;  // the floor-plan style (1, 4, 5, 7)
    int32_t selectedFurnitureKind = 0;
    std::array<int32_t, TRALD_KBuildingNPC::Categories> categoryCounters{};
    // The furnishing toolbar: pieces placed this session (at most 120).
    std::vector<HouseFurniture> toolbarPieces;
    // The furniture stock not yet placed: (kind, count), at most 77.
    std::vector<std::pair<uint8_t, uint16_t>> stock;
};

// An own character standing on a blocked cell of a new interior (a house floor or a headquarters)
// steps to the nearest free cell within 12 rings, and the map controller takes the interior's size.
void SettleOwnInInterior(KInteriorEngine& engine);
