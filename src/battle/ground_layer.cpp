/*
 * Works out which flat pictures and item labels the battlefield shows this frame, then paints them
 * into the frame picture. Walks over the grid or the fight's tables drop off-screen cells and
 * return draw records in paint order, so a later entry covers an earlier one. The drawing
 * functions at the end look up the live fight and screen, build a plan and paint it, and do
 * nothing when either is absent. Item planning also stores screen positions in the cells, while
 * remains are placed by reading the stored position, so it must be current before remains are
 * planned.
 */
#include "battle/ground_layer.h"

#include <algorithm>
#include <utility>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "player/role_lookups.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

using namespace groundslots;

constexpr uint16_t Yellow = 0xFFE0;
// Ground pictures are drawn without a pointer hit test: a point no picture reaches.
constexpr int32_t NoPointer = -100000;

// One row of the remains table: picture, cell, and the offset from the cell's screen point. The "aBone"
// rows pick their row at random, "bone" its column; "Bk916" always takes its first cell.
struct RemainsRow {
    int32_t slot, width, height, originX, originY, dx, dy;
    // Column4 and Row2 say which sheet coordinate RandomValue chooses and the count it is given;
    // the other coordinate stays 0.
    enum Pick : uint8_t { Column4, Row2, Fixed } pick;
};
// Kinds 0..8; kind 2 draws nothing (slot 0).
constexpr std::array<RemainsRow, 9> GlRemains = {{
    {Bone, 160, 72, 0, 0, -46, -17, RemainsRow::Column4},
    {ABone, 60, 68, 0, 0, 14, -17, RemainsRow::Row2},
    {0, 0, 0, 0, 0, 0, 0, RemainsRow::Fixed},
    {ABone, 54, 68, 57, 0, 17, -19, RemainsRow::Row2},
    {ABone, 83, 68, 110, 0, 2, -13, RemainsRow::Row2},
    {ABone, 72, 68, 195, 0, 2, -13, RemainsRow::Row2},
    {ABone, 132, 68, 266, 0, -18, -13, RemainsRow::Row2},
    {Bk916, 105, 56, 0, 0, -6, -12, RemainsRow::Fixed},
    {Bk916, 105, 56, 0, 0, -6, -12, RemainsRow::Fixed},
}};

// Mode 15's headquarters map: the item a placed bomb (first byte) or supply (second byte) shows.
struct HeadquartersBomb {
    uint8_t code;
    uint16_t item;
    int32_t name;  // 0 the item table's name is not shown; 1..4 the bomb name
};
// Codes and item numbers do not run in step (4 gives 58028, 9 gives 58027) and 8 has no row, so
// the table is searched by code, not indexed.
constexpr std::array<HeadquartersBomb, 5> GlBombs = {{
    {4, 58028, 0}, {5, 58029, 1}, {6, 58030, 2}, {7, 58031, 3}, {9, 58027, 4}}};
// Indexed by the supply byte less one: 1 gives 28055 and 9 gives 58027, the item that bomb code 9
// also shows.
constexpr std::array<uint16_t, 9> GlSupplies = {28055, 28056, 28059, 28060, 28042, 28043, 28036, 26022, 58027};

// The names are built once on first use and live until the program ends, so the returned reference
// stays valid. A number outside 1..4 is held to the nearest end.
const std::string& GlBombName(int32_t n) {
    static const std::array<std::string, 4> names = {"特制炸弹"_gbk, "疯狂炸弹"_gbk, "遥控炸弹"_gbk, "普通炸弹"_gbk};
    return names[static_cast<size_t>(std::clamp(n, 1, 4) - 1)];
}

// Covers the same item numbers as GlBombs. Callers use it to keep other camps' bombs out of the
// plan.
bool GlIsBomb(uint16_t item) { return item >= 58027 && item <= 58030; }

// A usable, on-screen cell, or null.
BattleCell* GlShownCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    const TKesh_Fight::DeployCell* d = std::as_const(fight).Deploy(row, column);
    BattleCell* c = fight.CellAt(row, column);
    // Both lookups can come back null, so they are tested before either cell is read.
    if (!d || !c || row < 0 || column < 0 || !d->usable || !c->onScreen) return nullptr;
    return c;
}

// The cell's base position moved by the view, stored as its screen position.
void GlPlaceCell(TKesh_Fight& fight, BattleCell& c, int32_t& x, int32_t& y) {
    // With baseX 400 and viewX -120 the cell lands at 280. The caller gets the point through x and
    // y as well as in the cell.
    x = c.baseX + fight.viewX;
    y = c.baseY + fight.viewY;
    c.screenX = x;
    c.screenY = y;
}

// The result is the last index, not a count, so loops run with <=. The table's own limit caps
// whatever size the fight reports.
int32_t GlExtent(const TKesh_Fight& fight) { return std::min<int32_t>(fight.highestCell, TKesh_Fight::HighestCell); }

void GlName(GroundItemsPlan& plan, int32_t x, int32_t y, std::string text) {
    if (text.empty()) return;
    const auto length = static_cast<int32_t>(text.size());
    // Centres the text by its byte length, 4 points for each byte, around the half-cell offset of
    // 48 that CellCentre also uses. An 8-byte name starts at x - 32 + 48 = x + 16. The length is
    // taken beforehand because the text is moved away here.
    plan.names.push_back({x - 4 * length + 48, y, std::move(text)});
}

// Only the special cell and the listed cells are looked at, not the whole grid. The special cell
// shows whatever item it holds; a listed cell adds a picture only for a bomb of the own camp.
void GlZoneItems(TKesh_Fight& fight, GroundItemsPlan& plan) {
    int32_t x = 0, y = 0;
    if (BattleCell* c = GlShownCell(fight, fight.specialCellRow, fight.specialCellColumn); c && c->item) {
        GlPlaceCell(fight, *c, x, y);
        plan.items.push_back({c->item, c->itemCamp, x + 29, y - 6});
    }
    const uint8_t ownCamp = fight.fighters[0].camp;
    for (const TKesh_Fight::GroundItemCell& g : fight.groundItems) {
        BattleCell* c = GlShownCell(fight, g.row, g.column);
        if (!c || !c->item) continue;
        // Placed before the bomb test, so a cell whose item stays hidden still gets its screen
        // position.
        GlPlaceCell(fight, *c, x, y);
        if (GlIsBomb(c->item) && c->itemCamp == ownCamp) plan.items.push_back({c->item, 0, x + 29, y});
    }
}

// The item comes from the slot, not from the cell, and the cell need not be usable. Names appear
// only while Ctrl is held.
void GlTournamentItems(TKesh_Fight& fight, GroundItemsPlan& plan, GroundItemName itemName) {
    for (const TKesh_Fight::ItemSlot& s : fight.mode13Items) {
        if (!s.item) continue;
        BattleCell* c = fight.CellAt(s.row, s.column);
        if (!c || !c->onScreen) continue;
        int32_t x = 0, y = 0;
        GlPlaceCell(fight, *c, x, y);
        plan.items.push_back({s.item, 0, x + 29, y - 5});
        if (fight.controlKey && itemName) GlName(plan, x, y, itemName(s.item));
    }
}

void GlHeadquartersItems(TKesh_Fight& fight, const GroundRoleTables& role, GroundItemsPlan& plan,
                         GroundItemName itemName) {
    if (!role.headquartersMap) return;
    const std::vector<uint8_t>& map = *role.headquartersMap;
    // A map row holds 151 cells, so a column past 150 would read the start of the next row.
    const int32_t extent = std::min(GlExtent(fight), HeadquartersMapSide - 1);
    for (int32_t row = 0; row <= extent; ++row)
        for (int32_t column = 0; column <= extent; ++column) {
            // Two bytes per cell: row 2, column 3 gives 2 * (2 * 151 + 3) = 610, the bomb at 610
            // and the supply at 611.
            const size_t at = 2 * static_cast<size_t>(row * HeadquartersMapSide + column);
            // Offsets only grow during the scan, so the first one past a short map ends it; the
            // items found so far stay in the plan.
            if (at + 1 >= map.size()) return;
            BattleCell* c = GlShownCell(fight, row, column);
            if (!c) continue;
            int32_t x = 0, y = 0;
            GlPlaceCell(fight, *c, x, y);
            const uint8_t bomb = map[at], supply = map[at + 1];
            for (const HeadquartersBomb& b : GlBombs) {
                if (b.code != bomb) continue;
                plan.items.push_back({b.item, 0, x + 29, y - 5});
                if (fight.controlKey && b.name) GlName(plan, x, y, GlBombName(b.name));
            }
            // The range check guards the table index. A supply on the same cell as a bomb has the
            // same draw point and is painted over it.
            if (supply >= 1 && supply <= 9) {
                const uint16_t item = GlSupplies[supply - 1u];
                plan.items.push_back({item, 0, x + 29, y - 5});
                // Supply 9 is a bomb and takes its name from the bomb names. Without a name
                // function the text is empty, and GlName drops it.
                if (fight.controlKey)
                    GlName(plan, x, y, supply == 9 ? GlBombName(4) : (itemName ? itemName(item) : std::string{}));
            }
        }
}

void GlCellItems(TKesh_Fight& fight, GroundItemsPlan& plan) {
    // The grid scan is skipped while this flag is unset, which leaves the plan empty; nothing here
    // clears the flag.
    if (!fight.cellItemsChanged) return;
    const uint8_t ownCamp = fight.fighters[0].camp;
    const bool markerItems = fight.battleKind == 14 && fight.setup.battleNumber == 1736603;
    const int32_t extent = GlExtent(fight);
    for (int32_t row = 0; row <= extent; ++row)
        for (int32_t column = 0; column <= extent; ++column) {
            BattleCell* c = GlShownCell(fight, row, column);
            if (!c) continue;
            const KeshCellMarker* marker = nullptr;
            if (markerItems) {
                // The column goes before the row here, unlike in the cell lookups. List number 2
                // is markers[1], and the index is checked before use.
                const int32_t m = fight.FindCellMarker(2, column, row);
                // A marker naming no item number (0 or past 65,535) shows nothing.
                const KeshCellMarker* found =
                    m >= 0 && m < TKesh_Fight::MarkersPerList ? &fight.markers[1][static_cast<size_t>(m)] : nullptr;
                // The upper bound keeps the later cast to 16 bits from wrapping: 65,537 would
                // otherwise show item 1.
                if (found && found->active && found->value > 0 && found->value <= 0xFFFF) marker = found;
            }
            if (!c->item && !marker) continue;
            // Asked only for cells that have something to show; a false answer leaves the cell out
            // and its stored position untouched.
            if (!fight.MarkCellOnScreen(row, column)) continue;
            int32_t x = 0, y = 0;
            GlPlaceCell(fight, *c, x, y);
            if (c->item) {
                if (!GlIsBomb(c->item)) plan.items.push_back({c->item, c->itemCamp, x + 29, y - 6});
                else if (c->itemCamp == ownCamp) plan.items.push_back({c->item, 0, x + 29, y});
            }
            // A cell with both an item and a marker gets both pictures, the marker's on top.
            if (marker) plan.items.push_back({static_cast<uint16_t>(marker->value), 0, x + 29, y - 6});
        }
}

}  // namespace

std::optional<BattleSheetDraw> BattleBackdropPlan(TKesh_Fight& fight) {
    if (fight.battleKind != 4 || fight.mapKind != 2) return std::nullopt;
    if (fight.orientation == 0) return BattleSheetDraw{B10200, 728, 407, 0, 0, 0, 0, fight.viewX + 527, fight.viewY + 98};
    if (fight.orientation == 1) return BattleSheetDraw{B11200, 728, 407, 0, 0, 0, 0, fight.viewX - 3, fight.viewY + 99};
    return std::nullopt;
}

std::vector<BattleSheetDraw> BattleFieldPicturesPlan(TKesh_Fight& fight, bool seeThrough) {
    std::vector<BattleSheetDraw> out;
    if ((fight.battleKind != 4 && fight.battleKind != 9) || seeThrough) return out;
    const int32_t extent = GlExtent(fight);
    for (int32_t row = 0; row <= extent; ++row)
        for (int32_t column = 0; column <= extent; ++column) {
            const BattleCell* c = GlShownCell(fight, row, column);
            if (!c) continue;
            // The point is worked out here and not stored, so this plan neither needs nor changes
            // the cells' screen positions. The object's variant picks the sheet column.
            const int32_t sx = c->baseX + fight.viewX, sy = c->baseY + fight.viewY, f = c->objectVariant;
            switch (c->objectKind) {
                case 1: out.push_back({Obj0, 100, 50, 0, 0, 0, f, sx, sy - 26}); break;
                case 3:
                    if (fight.scenery >= 0 && fight.scenery <= 2)
                        out.push_back({Obj0, 100, 100, 0, 250, 0, f, sx - 3, sy - 43});
                    else if (fight.scenery == 3)
                        out.push_back({Obj0, 100, 100, 0, 450, 0, f, sx - 3, sy - 43});
                    break;
                case 9: out.push_back({Obj0, 150, 100, 0, 150, 0, f, sx - 25, sy - 38}); break;
                default: break;
            }
        }
    return out;
}

std::optional<BattleSheetDraw> BattleRemainsPicture(TKesh_Fight& fight, uint8_t kind, uint8_t seed, int32_t cx,
                                                    int32_t cy) {
    // Keeps the kind inside the table: 9 and above give no picture.
    if (kind >= GlRemains.size()) return std::nullopt;
    const RemainsRow& r = GlRemains[kind];
    if (r.slot == 0) return std::nullopt;
    BattleSheetDraw d{r.slot, r.width, r.height, r.originX, r.originY, 0, 0, cx + r.dx, cy + r.dy};
    if (r.pick == RemainsRow::Column4) d.column = fight.RandomValue(seed, 4);
    if (r.pick == RemainsRow::Row2) d.row = fight.RandomValue(seed, 2);
    return d;
}

std::vector<BattleSheetDraw> BattleRemainsPlan(TKesh_Fight& fight) {
    std::vector<BattleSheetDraw> out;
    // Bounded by the table's real size as well as the unit cap, so a larger cap cannot run past
    // the end.
    const size_t cap = std::min<size_t>(fight.unitCap, fight.merged.size());
    for (size_t i = 0; i < cap; ++i) {
        const Human& h = fight.merged[i];
        if (!h.inUse || !h.defeated || h.unlabelled || h.footprintValue == 2) continue;
        const BattleCell* c = fight.CellAt(h.row, h.column);
        if (!c || !c->onScreen) continue;
        // The seed comes from the place and facing alone, so it does not change from frame to
        // frame while the fallen fighter lies still. Column 120, row 140 and facing 3 give 263,
        // stored as 7.
        const auto seed = static_cast<uint8_t>((h.column + h.row + h.facing) % 256);
        if (auto d = BattleRemainsPicture(fight, h.footprintValue, seed, c->screenX, c->screenY)) out.push_back(*d);
    }
    for (const KeshRemains& r : fight.remains) {
        // Row 0 with column 0 marks an empty entry; an entry with just one of them zero is still
        // drawn.
        if (r.column == 0 && r.row == 0) continue;
        const BattleCell* c = fight.CellAt(r.row, r.column);
        if (!c || !c->onScreen) continue;
        if (auto d = BattleRemainsPicture(fight, r.kind, r.seed, c->screenX, c->screenY)) out.push_back(*d);
    }
    return out;
}

GroundItemsPlan BattleGroundItemsPlan(TKesh_Fight& fight, const GroundRoleTables& role, GroundItemName itemName) {
    GroundItemsPlan plan;
    switch (fight.battleKind) {
        case 5: case 7: GlZoneItems(fight, plan); break;
        case 13: GlTournamentItems(fight, plan, itemName); break;
        case 15: GlHeadquartersItems(fight, role, plan, itemName); break;
        default: GlCellItems(fight, plan); break;
    }
    return plan;
}

bool BattleHasSpecialItem(const std::array<int32_t, 3>& looks) {
    // The range is tested before the cast, so a look code too large for 16 bits cannot wrap onto a
    // listed item.
    return std::any_of(looks.begin(), looks.end(),
                       [](int32_t look) { return look > 0 && look <= 0xFFFF && IsShowItem(static_cast<uint16_t>(look)); });
}

void BattleDrawSheetCells(const std::vector<BattleSheetDraw>& cells) {
    TKesh* screen = find<TKesh>();
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!screen || !fight || !SceneFramePic.Loaded) return;
    // A sheet that is not available is skipped and the rest are still drawn.
    for (const BattleSheetDraw& d : cells)
        if (TMyImage* pic = battlepictures::Picture(*screen, d.slot))
            pic->DrawCell(SceneFramePic, fight->battleKind, d.row, d.column, d.originX, d.originY, d.width, d.height,
                          d.x, d.y, true, 0);
}

void BattleDrawBackdrop() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    if (auto d = BattleBackdropPlan(*fight)) BattleDrawSheetCells({*d});
}

void BattleDrawFieldPictures() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    // Staff see through the field while they hold Ctrl; staff is the server's word, not an id range.
    BattleDrawSheetCells(BattleFieldPicturesPlan(*fight, fight->controlKey && IsStaff()));
}

void BattleDrawRemains() {
    if (TKesh_Fight* fight = find<TKesh_Fight>()) BattleDrawSheetCells(BattleRemainsPlan(*fight));
}

void BattleDrawGroundItems() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    TKesh* screen = find<TKesh>();
    if (!fight || !screen) return;
    GroundRoleTables role;
    // The plan borrows the role's map for this call only. Without a role the pointer stays null
    // and the headquarters plan is empty.
    if (const Tzor_Role* own = find<Tzor_Role>()) role.headquartersMap = &own->headquartersMap;
    // The lambda must capture nothing to convert to the plain function pointer GroundItemName, so
    // it looks up the item table itself on each call.
    const GroundItemsPlan plan = BattleGroundItemsPlan(*fight, role, [](uint16_t item) {
        const Tzor_ItemTable* items = find<Tzor_ItemTable>();
        return items ? items->NameOf(item) : std::string{};
    });
    // The item picture cache keys its pictures by item number alone: the item value shows no picture of
    // its own here.
    if (Tzor_DXSurItemDB* pictures = find<Tzor_DXSurItemDB>())
        for (const GroundItemDraw& d : plan.items) pictures->DrawGroundItem(NoPointer, NoPointer, d.x, d.y, d.item);
    // Names come after all the pictures, so no item covers a label, and they are drawn even when
    // the picture cache is absent.
    for (const GroundTextDraw& t : plan.names) screen->DrawBattleText(1, t.x, Yellow, 15, t.text, t.y);
}
