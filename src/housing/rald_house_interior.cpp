/*
 * Keeps the furniture of the house floors and turns the current floor into something to draw, walk
 * and click. PlaceFloor copies a layout's places onto the engine under the same index, and
 * SetUpHouseScene picks the rectangle and scene and has the engine load the floor. The engine
 * calls back into the drawer for its scene, its walk grid and the object under the pointer. A
 * click goes from the furniture module to the drawer, which weighs kind and residency and then
 * sends a request or opens a dialog. Indexes start at 0 here, while module numbers and box
 * requests start at 1.
 */
#include "housing/rald_house_interior.h"

#include <algorithm>
#include <cstdlib>

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_gameboard.h"
#include "net/msgsender.h"
#include "trade/windows/quen_playertrade.h"
#include "world/interior.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

// The two series interleave: 23xxx floors take even slots and 24xxx floors odd ones, so 23036
// gives 72 and 24036 gives 73. 24059 gives 119, the last slot, and 23060 would give 120 and so
// returns -1. Check for -1 first, as SelectLayout throws on it.
int32_t TRALD_KBuildingNPC::LayoutIndexOf(int32_t map) {
    int32_t index = 0;
    if (map / 1000 == 23) index = (map % 100) * 2;
    else if (map / 1000 == 24) index = (map % 100) * 2 + 1;
    return index < LayoutCount ? index : -1;
}

int32_t TRALD_KBuildingNPC::CategoryOf(uint16_t kind) {
    // Kinds 1..72 come four to a category; the rugs 73..74 share one, 75, 76 and 77 have one each.
    if (kind == 0 || kind > 77) return 0;
    // Kind 4 gives 3 / 4 + 1 = 1, kind 5 gives 2 and kind 72 gives 18. Below, 75 to 77 become 20
    // to 22, the last of the 22 counters.
    if (kind <= 72) return (kind - 1) / 4 + 1;
    return kind <= 74 ? 19 : kind - 55;
}

uint16_t TRALD_KBuildingNPC::KindOf(int32_t module) const {
    if (module < 1 || module > Places) throw RangeError();
    return Current()[static_cast<size_t>(module - 1)].kind;
}

// Current() indexes without a check, so this test is what keeps currentLayout within the layouts.
void TRALD_KBuildingNPC::SelectLayout(int32_t index) {
    if (index < 0 || index >= LayoutCount) throw RangeError();
    currentLayout = index;
}

void TRALD_KBuildingNPC::ClearLayout() { Current() = Layout{}; }

// The place a piece lands in becomes its record number, so the order of the calls decides which
// record a later click names. Returning after the first empty place keeps the piece from filling
// all of them.
void TRALD_KBuildingNPC::Place(uint16_t kind, uint8_t column, uint8_t row) {
    for (HouseFurniture& f : Current())
        if (f.kind == 0) {
            f = {kind, column, row};
            return;
        }
}

// The counters are cleared first, so repeated calls do not add up. Category c is counted at c - 1.
void TRALD_KBuildingNPC::CountPlacedByCategory(TRALD_KDraw& draw) const {
    draw.categoryCounters.fill(0);
    for (const HouseFurniture& f : Current())
        if (const int32_t c = CategoryOf(f.kind); c > 0) ++draw.categoryCounters[static_cast<size_t>(c - 1)];
}

int32_t TRALD_KBuildingNPC::PlacedCount() const {
    int32_t n = 0;
    for (const HouseFurniture& f : Current()) n += f.kind != 0;
    return n;
}

// A snapshot: placing or clearing pieces later leaves committedCount as it is until the next call.
void TRALD_KBuildingNPC::CommitLayoutCount() { committedCount = PlacedCount(); }

// Same groups as house_floor::StyleOfKind, but an unknown style gives 0 instead of nullopt.
uint8_t TRALD_KDraw::StyleClassOf(uint8_t style) {
    switch (style) {
        case 1: case 2: case 7: case 8: return 1;
        case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 4;
        case 12: case 13: case 17: case 18: return 5;
        case 14: case 15: case 16: case 19: case 20: return 7;
        default: return 0;
    }
}

// The rows ascend by `last`, and the first one that reaches the style wins. Style 7 passes the row
// ending at 6 and takes the one ending at 11; its class is 1, so the ground floor gives 23037 and
// the upper floor 23038.
int32_t TRALD_KDraw::InteriorSceneOf(uint8_t style, bool groundFloor) {
    struct Row {
        uint8_t last;
        int32_t lowClass, highClass, upper;  // ground floor of class 1 or 5, of class 4 or 7, upper floor
    };
    static constexpr Row rows[] = {{6, 23001, 23004, 23002}, {11, 23037, 23006, 23038},
                                   {16, 24001, 24003, 24002}, {20, 24025, 24007, 24026}};
    // Without this check style 0 would match the first row.
    if (style < 1 || style > 20) return 0;
    for (const Row& r : rows)
        if (style <= r.last) {
            if (!groundFloor) return r.upper;
            const uint8_t c = StyleClassOf(style);
            return c == 1 || c == 5 ? r.lowClass : r.highClass;
        }
    return 0;
}

// ---- the house drawer on the interior engine ----

TRALD_KDraw::TRALD_KDraw() : engine(std::make_unique<KInteriorEngine>(InteriorKind::House)) {
    // Each module carries its own index, which is all a click has to identify its piece.
    for (size_t i = 0; i < modules.size(); ++i) modules[i].record = static_cast<int32_t>(i);
    // The callbacks hold `this`, which stays valid because the drawer can be neither copied nor
    // moved. This one reads floorMap at the time of the call, so floorMap must be set before the
    // store is asked for the current floor.
    engine->Store.scene = [this] { return KSceneRef{floorMap, 8, false, 0, 0}; };
    engine->rebuildSceneBlocking = [this] { RebuildBlockingGrid(); };
    engine->hitObject = [this](uint16_t record) -> void* {
        Tzor_MapObject* m = ModuleOf(record);
        // The cast to the base comes before the conversion to void*, so the pointer holds the
        // address of a Tzor_Object, which may differ from that of the derived object.
        return m ? static_cast<Tzor_Object*>(m) : nullptr;
    };
}

// Defined here because the header only forward-declares KInteriorEngine, and unique_ptr needs the
// complete type to delete it.
TRALD_KDraw::~TRALD_KDraw() = default;

void TRALD_KDraw::LoadFiles(const std::string& dataRoot) { engine->Load(dataRoot); }

// Fills the engine's records from the building's current layout, so that layout must be selected
// beforehand; `map` does not select it. With no layout index for the map, the engine is left
// cleared.
void TRALD_KDraw::PlaceFloor(const TRALD_KBuildingNPC& building, int32_t map) {
    floorMap = map;
    engine->ClearLayout();
    const int32_t index = engine->Store.CurrentIndex();
    if (index < 0) return;
    std::vector<KLayoutRecord>& floorRecords = engine->Store.Layout(index);
    std::vector<KLayoutRecord>& copy = engine->Store.Layout(0);
    const TRALD_KBuildingNPC::Layout& records = building.Current();
    // Empty places and kinds above MaxKinds are written as blank records rather than skipped,
    // which keeps the indexes aligned and overwrites what stood there. Layout 0 receives the same
    // records.
    for (size_t i = 0; i < records.size() && i < floorRecords.size(); ++i) {
        const HouseFurniture& f = records[i];
        KLayoutRecord r;
        if (f.kind != 0 && f.kind <= KKindFile::MaxKinds) {
            engine->SelectFurnitureKind(f.kind);
            r.Kind = f.kind;
            r.Col = f.column;
            r.Row = f.row;
            // Layer 0 keeps kinds 69 to 74 out of the walk grid, since RebuildBlockingGrid blocks
            // layer 1 alone.
            r.Layer = f.kind >= 69 && f.kind <= 74 ? 0 : 1;
            r.Width = engine->Pieces.Current.Width;
            r.Depth = engine->Pieces.Current.Depth;
        }
        floorRecords[i] = r;
        if (i < copy.size()) copy[i] = r;
    }
    engine->SelectFurnitureKind(0);
}

void SettleOwnInInterior(KInteriorEngine& engine) {
    auto* map = find<Tzor_MapCtrl>();
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The map size is set even when there is no own character or it already stands on a free cell.
    if (map) map->SetMapSize(engine.Grid.SpanX, engine.Grid.SpanY);
    if (!own || !engine.Grid.IsBlockedAtMapPos(own->x, own->y)) return;
    const InteriorCell at = engine.Grid.MapPosToCell(own->x, own->y);
    // Rings grow outwards, so the first free cell found is among the nearest, counting a diagonal
    // step as one. Within a ring the lowest column, then the lowest row, wins. If all 12 rings are
    // blocked, the character stays put.
    for (int32_t ring = 1; ring <= 12; ++ring)
        for (int32_t dc = -ring; dc <= ring; ++dc)
            for (int32_t dr = -ring; dr <= ring; ++dr) {
                // The loops cover the whole square, and this drops its inside: for ring 2, 16 of
                // the 25 cells are left, the others having been tried already.
                if (std::max(std::abs(dc), std::abs(dr)) != ring || engine.Grid.IsCellBlocked(at.col + dc, at.row + dr)) continue;
                const InteriorPoint p = engine.Grid.CellToMapPos(at.col + dc, at.row + dr);
                own->PlaceAt(p.x, p.y, own->direction);
                // The manager keeps its own copy of the position, which has to follow the
                // character.
                men->ownX = p.x;
                men->ownY = p.y;
                return;
            }
}

void TRALD_KDraw::UpdateModuleFlags() { engine->Store.UpdateModuleFlags(); }

// Style and door states are taken over before the map is checked, so they may have changed even
// when this returns false; floor, floorMap and sceneShown have not. True means the map has a
// set-up, while sceneShown tells whether its picture loaded.
bool TRALD_KDraw::SetUpHouseScene(int32_t map) {
    auto* home = find<Tmirv_homeHandle>();
    if (home) {
        if (const std::optional<uint8_t> style = house_floor::StyleOfKind(home->houseKind)) houseStyleClass = *style;
        // The range test protects the cast to 16 bits; outside it the former door state stays.
        if (map >= 0 && map <= 0xFFFF) upperDoorState = home->UpperDoorStateAt(static_cast<uint16_t>(map));
        stairDoor = home->doorState2;
        engine->HouseKind = home->houseKind;
    }
    const std::optional<HouseFloorSetup> setup = house_floor::SetupOf(map, houseStyleClass);
    if (!setup) return false;
    floor = *setup;
    floorMap = map;
    engine->UpperDoorState = upperDoorState;
    sceneShown = false;
    if (auto* scene = find<TQuen_SceneHandle>()) {
        try {
            scene->LoadScene(setup->scene);
            // The name is compared too, so that a scene left over from before does not count as
            // this floor's.
            sceneShown = scene->loaded && scene->currentSceneName == setup->scene;
        } catch (const ClientError& e) {
            LogError("house interior scene " + setup->scene + ": " + e.what());
        }
        if (sceneShown) engine->Grid.SetSpans(KCellGrid::HouseSpans(scene->pixelWidth, scene->pixelHeight));
    }
    // Comes last because the grid rebuild reads the floor, style, door and spans set above.
    engine->LoadCurrentLayout();
    return true;
}

// Each pass overrides the one before, so the order matters: furniture comes last and blocks even
// cells that the rectangle or the stairs have freed.
void TRALD_KDraw::RebuildBlockingGrid() {
    KCellGrid& g = engine->Grid;
    g.BlockAll();
    // SetupOf serves only as a test for a house map; the rectangle itself comes from `floor`, as
    // SetUpHouseScene stored it.
    if (house_floor::SetupOf(floorMap, houseStyleClass))
        for (int32_t r = floor.top; r <= floor.bottom; ++r)
            for (int32_t c = floor.left; c <= floor.right; ++c) g.SetCellBlocked(c, r, 0);
    for (const HouseStairCell& cell : house_floor::StairCells(floorMap, houseStyleClass, stairDoor))
        g.SetCellBlocked(cell.col, cell.row, cell.blocked ? 1 : 0);
    const int32_t index = engine->Store.CurrentIndex();
    if (index < 0) return;
    for (const KLayoutRecord& r : engine->Store.Layout(index)) {
        if (r.Kind == 0 || r.Layer != 1) continue;
        // Col and Row name the corner with the highest numbers: a piece at column 20 with width 3
        // covers columns 18 to 20.
        for (int32_t c = r.Col - r.Width + 1; c <= r.Col; ++c)
            for (int32_t row = r.Row - r.Depth + 1; row <= r.Row; ++row) g.SetCellBlocked(c, row, 1);
    }
}

uint16_t TRALD_KDraw::KindOfRecord(int32_t record) const {
    const int32_t index = engine->Store.CurrentIndex();
    if (index < 0 || record < 0) return 0;
    const std::vector<KLayoutRecord>& records = engine->Store.Layout(index);
    return static_cast<size_t>(record) < records.size() ? records[static_cast<size_t>(record)].Kind : 0;
}

Tzor_MapObject* TRALD_KDraw::ModuleOf(int32_t record) {
    if (record < 0 || static_cast<size_t>(record) >= modules.size()) return nullptr;
    if (!engine->Store.Modules[static_cast<size_t>(record)].Active) return nullptr;
    return &modules[static_cast<size_t>(record)];
}

// The result says what the click means, not that a request went out: it is returned even without a
// sender. Without a housing controller the clicker counts as a visitor.
HouseFurnitureClick TRALD_KDraw::UseFurniture(int32_t record) {
    if (record < 0 || record >= TRALD_KBuildingNPC::Places) throw RangeError();
    const int32_t own = ownId ? ownId() : 0;
    if (house_floor::FurnitureBusy(own, find<TQuen_PlayerTradeHandle>() != nullptr)) return HouseFurnitureClick::None;
    auto* home = find<Tmirv_homeHandle>();
    const bool resident = home && house_floor::IsResident(own, home->ownerId, home->tenantId);
    const HouseFurnitureClick use = house_floor::UseOf(KindOfRecord(record), resident);
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return use;
    switch (use) {
        case HouseFurnitureClick::None: break;
        // Records end at 119, so record + 1 is at most 120 and fits the byte.
        case HouseFurnitureClick::OpenBox: sender->SendPlayerBoxRequest(5, static_cast<uint8_t>(record + 1)); break;
        case HouseFurnitureClick::OpenPurchase: sender->SendHouseRequest16(); break;
        case HouseFurnitureClick::OpenSalesOwner:
            sender->SendHouseRequest20();
            if (home) home->inputMode = 5;
            break;
        case HouseFurnitureClick::OpenSales: sender->SendHouseRequest20(); break;
        case HouseFurnitureClick::AskRest:
            // The shared OK/Cancel question; OK asks the server for the rest.
            if (auto* dialog = find<Tzor_OKCancelForm>())
                dialog->AskWithId(0, "是否要休息？"_gbk, [](bool ok, int32_t) {
                    // The answer comes through a callback, so the sender is looked up again then;
                    // nothing is captured from the drawer.
                    if (auto* s = find<Tzor_MsgSender>(); ok && s) s->SendHouseRequest35();
                });
            break;
        case HouseFurnitureClick::RequestRest: sender->SendHouseRequest34(); break;
        case HouseFurnitureClick::OpenGameBoard:
            OpenGameBoard();
            if (home) home->gameBoardOpen = 1;
            break;
        case HouseFurnitureClick::RequestGame: sender->SendHouseRequest33(); break;
    }
    return use;
}

void TRALD_KDraw::OpenFurnitureCommands(int32_t record) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home || !house_floor::IsResident(ownId ? ownId() : 0, home->ownerId, home->tenantId)) return;
    home->FurnitureClicked(record, KindOfRecord(record));
}

std::optional<TRALD_KDraw::FurnitureLabel> TRALD_KDraw::FurnitureLabelOf(int32_t record, int32_t viewX, int32_t viewY) const {
    const int32_t index = engine->Store.CurrentIndex();
    if (index < 0 || record < 0) return std::nullopt;
    const std::vector<KLayoutRecord>& records = engine->Store.Layout(index);
    if (static_cast<size_t>(record) >= records.size()) return std::nullopt;
    const KLayoutRecord& r = records[static_cast<size_t>(record)];
    const auto offset = house_floor::LabelOffsetOf(r.Kind);
    // A category is identified by its first kind. 0 is kept from matching any row, and a record
    // without a row or an offset gets no label.
    const uint16_t first = engine->Pieces.CategoryOfKind(r.Kind);
    const KCategoryRow* row = nullptr;
    for (const KCategoryRow& c : engine->Pieces.Categories())
        if (first != 0 && c.First == first) row = &c;
    if (!offset || !row) return std::nullopt;
    const InteriorPoint at = engine->Grid.CellToMapPos(r.Col, r.Row);
    // For kind 77, offset (24, 58), a cell at (500, 400) and a view at (100, 50) put the label at
    // (376, 292). A negative offset moves it right.
    return FurnitureLabel{at.x - offset->first - viewX, at.y - offset->second - viewY, row->Name};
}

// The constructor numbers the modules 0 to 119, which is the range UseFurniture accepts without
// throwing.
void HouseFurnitureModule::Click() {
    if (auto* draw = find<TRALD_KDraw>()) draw->UseFurniture(record);
}

void HouseFurnitureModule::RightClick() {
    if (auto* draw = find<TRALD_KDraw>()) draw->OpenFurnitureCommands(record);
}
