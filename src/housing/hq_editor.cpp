/*
 * Edits the working layout of a headquarters: buildings are chosen from stock, put down, removed,
 * carried, and exchanged with saved designs. Press and Release only leave marks; Tick turns them
 * into edits at the pointer's cell, according to the engine's edit mode. An edit changes the
 * working records, then the drawn pieces, and the blocking grid when the overlay is on. What may
 * be placed depends on the scene's map, which also selects the catalogue table and must do so
 * before categories or balances are read. The click handling of finished buildings stands apart at
 * the end and does not touch the layout.
 */
#include "housing/hq_editor.h"

#include <algorithm>
#include <string>

#include "account/zor_dialogs.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "featurewin/hq_building_menu.h"
#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "housing/windows/vosk_boxselect.h"
#include "net/msgsender.h"

namespace {

bool HqeBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool HqeIsBeast(uint16_t kind) { return HqeBetween(kind, 93, 97) || HqeBetween(kind, 160, 162); }

// Buildings the editor never deletes or moves: the cabinets and the guardian beasts.
bool HqeIsFixed(uint16_t kind) { return HqeBetween(kind, 72, 74) || kind == 80 || HqeIsBeast(kind); }

// The most buildings of one category a layout may hold.
struct HqeLimit {
    // The category's first kind, compared with the catalogue's CurrentCategoryFirst.
    uint16_t first;
    // The two kinds counted together against the limit; the same kind stands twice where just one
    // counts.
    uint16_t counted[2];
    // Once this many stand in the working layout, a further one is refused.
    int32_t limit;
};
// Categories without an entry have no cap here and are held back by their stock alone. For 99,
// records of kinds 99 and 156 are added up, so 50 of one and 30 of the other reach the limit of
// 80.
constexpr HqeLimit HqeLimits[] = {{1, {1, 1}, 50},       {78, {78, 78}, 50},   {100, {100, 100}, 30},
                                  {101, {101, 101}, 20}, {102, {102, 102}, 20}, {103, {103, 103}, 15},
                                  {104, {104, 104}, 15}, {99, {99, 156}, 80},   {98, {98, 155}, 50}};

// The default serves category 98, the one entry of HqeLimits without a case; a new entry there
// needs its own case or it is announced under that name.
const std::string& HqeLimitName(uint16_t first) {
    switch (first) {
        case 1: return "石柱"_gbk;
        case 78: return "石门"_gbk;
        case 100: return "箭塔"_gbk;
        case 101: return "火箭塔"_gbk;
        case 102: return "冰箭塔"_gbk;
        case 103: return "毒气柱"_gbk;
        case 104: return "喷火柱"_gbk;
        case 99: return "木柱"_gbk;
        default: return "石墙"_gbk;
    }
}

// A record's footprint holds the cell.
bool HqeHolds(const KLayoutRecord& r, int32_t col, int32_t row) {
    // Col and Row are the right and bottom cell, and the footprint grows left and up from there. A
    // record at column 10 with width 3 holds columns 8, 9 and 10: 7 fails col > 10 - 3.
    return col <= r.Col && col > r.Col - r.Width && row <= r.Row && row > r.Row - r.Depth;
}

// The two footprints (right/bottom corners and sizes) share a cell.
bool HqeOverlap(int32_t c1, int32_t r1, int32_t w1, int32_t d1, int32_t c2, int32_t r2, int32_t w2, int32_t d2) {
    // Touching edges do not count. Width 2 at column 35 covers 34 and 35 and is clear of a
    // footprint ending at column 33, since 35 - 2 < 33 fails; at column 34 it covers 33 and
    // overlaps.
    return c1 - w1 < c2 && c2 - w2 < c1 && r1 - d1 < r2 && r2 - d2 < r1;
}

}  // namespace

HqLayoutEditor::HqLayoutEditor(TVosk_KDraw& draw) : draw_(draw) {}

// Const methods still get an engine they can change, because the editor holds a reference to the
// drawer and not the engine itself.
KInteriorEngine& HqLayoutEditor::Engine() const { return *draw_.engine; }

// The siege test comes first, so a siege uses the courtyard table whatever its map number. The
// hall test takes 9700 to 9799, as 9712 / 100 is 97; a place that matches nothing has no table.
std::optional<KHqTable> HqLayoutEditor::TableOfPlace(const KSceneRef& scene) {
    if (hq_siege::IsSiege(scene) || HqeBetween(scene.map, 9601, 9605)) return KHqTable::Courtyard;
    if (HqeBetween(scene.map, 9606, 9613)) return KHqTable::Outer;
    if (scene.map / 100 == 97) return KHqTable::Hall;
    return std::nullopt;
}

// The store's scene callback goes before the drawer's own map when it is set.
int32_t HqLayoutEditor::Map() const {
    const KInteriorEngine& e = Engine();
    return e.Store.scene ? e.Store.scene().map : draw_.map;
}

// On false the table in use stays as it was.
bool HqLayoutEditor::SelectTableOfPlace() {
    KInteriorEngine& e = Engine();
    const std::optional<KHqTable> table = TableOfPlace(e.Store.scene ? e.Store.scene() : KSceneRef{draw_.map});
    if (!table) return false;
    e.Pieces.HqTable = *table;
    return true;
}

// The three tables share the one Balance array, each from its own start: category row 2 of the
// hall is Balance entry 13.
int32_t HqLayoutEditor::BalanceOffset() const {
    switch (Engine().Pieces.HqTable) {
        case KHqTable::Courtyard: return 0;
        case KHqTable::Hall: return 11;
        default: return 53;
    }
}

// Writes the amount into each table that has the category, so the stock is right after a change of
// place too. The kinds 75 and 77 are booked under 76 and 78.
void HqLayoutEditor::SetCategoryStock(int32_t kind, uint16_t amount) {
    if (kind == 75) kind = 76;
    if (kind == 77) kind = 78;
    KPieceCatalogue& pieces = Engine().Pieces;
    const KHqTable inUse = pieces.HqTable;
    // Categories() follows HqTable, so the table in use is switched for each pass and must be put
    // back before StockChanged runs.
    for (KHqTable t : {KHqTable::Courtyard, KHqTable::Hall, KHqTable::Outer}) {
        pieces.HqTable = t;
        for (KCategoryRow& row : pieces.Categories())
            if (row.Kinds > 0 && row.First == kind) row.Stock = amount;
    }
    pieces.HqTable = inUse;
    StockChanged();
}

// An index outside the rows, an empty row or the category already chosen changes nothing, so a
// repeated choice keeps the current orientation.
void HqLayoutEditor::ChooseHeadquartersCategory(int32_t r) {
    KInteriorEngine& e = Engine();
    std::vector<KCategoryRow>& rows = e.Pieces.Categories();
    if (r < 0 || r >= static_cast<int32_t>(rows.size())) return;
    const KCategoryRow& row = rows[static_cast<size_t>(r)];
    if (row.Kinds == 0 || row.First == e.Pieces.CurrentCategoryFirst) return;
    // Nothing left in stock: the selection is cleared, while the edit mode stays as it is.
    if (row.Stock == 0) return e.SelectFurnitureKind(0);
    e.Editing = true;
    e.EditMode = HqPlace;
    e.Pieces.CurrentCategoryFirst = row.First;
    e.SelectFurnitureKind(row.First);
    e.Pieces.OrientationIndex = 0;
}

// Tests the selected kind's footprint, with its right and bottom cell at col and row, against the
// working records. It goes by the records and not by the grid, so it holds even when the grid was
// not rebuilt.
bool HqLayoutEditor::OverlapsWorking(int32_t col, int32_t row) const {
    const KInteriorEngine& e = Engine();
    const KKindBlock& b = e.Pieces.Current;
    // A floor piece collides with layer 0 and everything else with the other layers, so a floor
    // may lie under a building.
    const bool floorClass = b.Class == 7;
    const bool nearAltar = [&] {
        for (const KLayoutRecord& r : e.Store.Layout(e.Store.WorkingIndex()))
            if (r.Kind == 95 || r.Kind == 97 || r.Kind == 161 || r.Kind == 162) return true;
        return false;
    }();
    // The ground in front of these beasts stays open.
    if (nearAltar && HqeOverlap(col, row, b.Width, b.Depth, 33, 65, 4, 4)) return true;
    for (const KLayoutRecord& r : e.Store.Layout(e.Store.WorkingIndex())) {
        // Empty records stay in the list between used ones and have to be passed over.
        if (r.Kind == 0 || (floorClass ? r.Layer != 0 : r.Layer == 0)) continue;
        if (HqeOverlap(col, row, b.Width, b.Depth, r.Col, r.Row, r.Width, r.Depth)) return true;
    }
    return false;
}

// Decides by place: courtyards and sieges by the drawer's floor rectangle, outer grounds by a
// column limit and free cells, other maps by free cells alone. Overlap with standing buildings is
// tested last for all of them.
bool HqLayoutEditor::CanPlaceAt(int32_t col, int32_t row) const {
    const KInteriorEngine& e = Engine();
    const KKindBlock& b = e.Pieces.Current;
    if (e.Pieces.CurrentKind == 0) return false;
    const KSceneRef scene = e.Store.scene ? e.Store.scene() : KSceneRef{draw_.map};
    const int32_t map = scene.map;
    // The footprint's left and top cells: width 3 at column 10 starts at 8.
    const int32_t left = col - b.Width + 1, top = row - b.Depth + 1;
    auto footprintFree = [&] {
        for (int32_t c = left; c <= col; ++c)
            for (int32_t r = top; r <= row; ++r)
                if (e.Grid.IsCellBlocked(c, r)) return false;
        return true;
    };
    // The siege test is needed beside the map number, as TableOfPlace treats a siege as a
    // courtyard on any map.
    if (map < 9606 || hq_siege::IsSiege(scene)) {
        if (b.Class == 2 || b.Class == 3) return false;
        const HqCellRect& f = draw_.floor;
        if (left < f.left || top < f.top || col > f.right || row > f.bottom) return false;
    } else if (map <= 9613) {
        // A negative limit means the map has none; otherwise the limit column itself is already
        // refused.
        const int32_t limit = hq_interior::ColumnLimit(map);
        if (limit >= 0 && col >= limit) return false;
        if (!footprintFree()) return false;
    } else if (!footprintFree()) {
        return false;
    }
    return !OverlapsWorking(col, row);
}

// Checks run before anything changes: the cell, the category's cap, then the stock. One is then
// taken from the stock, and given back if the record cannot be added.
void HqLayoutEditor::PlaceAtCell(int32_t col, int32_t row) {
    KInteriorEngine& e = Engine();
    if (col < 0 || row < 0 || col >= KCellGrid::GridCells || row >= KCellGrid::GridCells || !CanPlaceAt(col, row)) return;
    const uint16_t first = e.Pieces.CurrentCategoryFirst;
    const std::vector<KLayoutRecord>& working = e.Store.Layout(e.Store.WorkingIndex());
    for (const HqeLimit& limit : HqeLimits) {
        if (limit.first != first) continue;
        const auto placed = std::count_if(working.begin(), working.end(), [&](const KLayoutRecord& r) {
            return r.Kind != 0 && (r.Kind == limit.counted[0] || r.Kind == limit.counted[1]);
        });
        if (placed >= limit.limit) {
            notices::Notice(HqeLimitName(first) + "布置数量已达上限"_gbk, 0);
            return;
        }
    }
    KCategoryRow* stock = e.Pieces.CategoryRow(first);
    // With no such category or none left, the selection is cleared, so a held button does not try
    // again with the same kind.
    if (!stock || stock->Stock == 0) return e.SelectFurnitureKind(0);
    --stock->Stock;
    StockChanged();
    const uint16_t kind = e.Pieces.CurrentKind;
    const KKindBlock& b = e.Pieces.Current;
    // Classes below 4 go to layer 1, the one the blocking grid reads; 4 and 5 go to layer 2 and
    // the rest to layer 0. LoadDesign uses the same rule, and the two must agree or a loaded
    // building would collide differently from a placed one.
    const uint8_t layer = b.Class < 4 ? 1 : b.Class <= 5 ? 2 : 0;
    const int32_t index = e.Store.AddWorkingRecord(kind, static_cast<uint16_t>(col), static_cast<uint16_t>(row), layer,
                                                   b.Width, b.Depth);
    if (index < 0) {
        // A full layout takes nothing: the building goes back to the stock.
        ++stock->Stock;
        StockChanged();
        return;
    }
    if (kind == 1 || kind == 2) {
        // A wall stands as one piece of a picture drawn at random, which the joins then replace.
        const uint32_t pick = random ? random(3) % 3 : ClientRandom(3) % 3;
        // Kind 1 uses pictures 1 to 3 and kind 2 pictures 4 to 6: kind 2 with pick 1 gives 5.
        const auto picture = static_cast<uint16_t>((kind == 1 ? 1 : 4) + pick);
        e.AddPiece(picture, col, row, static_cast<uint16_t>(index), layer, true);
        // Comes after AddPiece, so that the new wall is there when the joins are worked out.
        hq_walls::RefillWallGrid(e);
    } else {
        e.AddKindPieces(col, row, static_cast<uint16_t>(index), true);
    }
    if (e.OverlayOn) RebuildWorkingBlockingGrid();
}

// Gives the first record in layout order that holds the cell and may be edited, or -1. Fixed
// buildings on the same cell are passed over, but they use up the hit count that ends the search.
int32_t HqLayoutEditor::EditableRecordAt(int32_t col, int32_t row) const {
    const KInteriorEngine& e = Engine();
    const std::vector<KLayoutRecord>& working = e.Store.Layout(e.Store.WorkingIndex());
    int32_t hits = 0;
    for (size_t i = 0; i < working.size() && hits < KLayoutStore::HitListSize; ++i) {
        const KLayoutRecord& r = working[i];
        if (r.Kind == 0 || !HqeHolds(r, col, row)) continue;
        ++hits;
        if (!HqeIsFixed(r.Kind)) return static_cast<int32_t>(i);
    }
    return -1;
}

// The record goes first and the pieces are redrawn from what is left, since the drawn pieces refer
// to records by index.
void HqLayoutEditor::DeleteAtCell(int32_t col, int32_t row) {
    KInteriorEngine& e = Engine();
    const int32_t n = EditableRecordAt(col, row);
    if (n < 0) return;
    e.Store.RemoveWorkingRecord(n, e.Pieces);
    e.RedrawWorkingLayout();
    StockChanged();
    if (e.OverlayOn) RebuildWorkingBlockingGrid();
}

void HqLayoutEditor::PickUpAtCell(int32_t col, int32_t row) {
    KInteriorEngine& e = Engine();
    const int32_t n = EditableRecordAt(col, row);
    if (n < 0) return;
    // Read before the removal, which takes the record away. The exact kind is kept and not its
    // category, so the carried building keeps its orientation.
    const uint16_t kind = e.Store.Layout(e.Store.WorkingIndex())[static_cast<size_t>(n)].Kind;
    e.EditMode = HqCarry;
    e.Store.RemoveWorkingRecord(n, e.Pieces);
    e.RedrawWorkingLayout();
    e.SelectFurnitureKind(kind);
    StockChanged();
    if (e.OverlayOn) RebuildWorkingBlockingGrid();
}

// Builds the grid in layers where later steps overrule earlier ones: all blocked, the free
// rectangle, the ground plan, the buildings, the gates. Changing the order changes which cells can
// be walked.
void HqLayoutEditor::RebuildWorkingBlockingGrid() {
    KInteriorEngine& e = Engine();
    KCellGrid& g = e.Grid;
    const int32_t map = Map();
    g.BlockAll();
    // An outer ground gets no free rectangle; its open cells come from the ground plan alone.
    if (!hq_interior::IsOuterGround(map)) {
        const HqCellRect& f = draw_.freeRect;
        for (int32_t r = f.top; r <= f.bottom; ++r)
            for (int32_t c = f.left; c <= f.right; ++c) g.SetCellBlocked(c, r, 0);
        // The same 4 by 4 square, columns 30 to 33 and rows 62 to 65, that OverlapsWorking keeps
        // open in front of the beasts.
        if (map == 9603 || map == 9604)
            for (int32_t r = 62; r <= 65; ++r)
                for (int32_t c = 30; c <= 33; ++c) g.SetCellBlocked(c, r, 1);
    }
    for (const HqCell& cell : hq_interior::GroundPlan(map)) g.SetCellBlocked(cell.col, cell.row, cell.blocked ? 1 : 0);
    const std::vector<KLayoutRecord>& records = e.Store.Layout(e.Store.WorkingIndex());
    for (const KLayoutRecord& r : records) {
        if (r.Kind == 0 || r.Layer != 1) continue;
        for (int32_t c = r.Col - r.Width + 1; c <= r.Col; ++c)
            for (int32_t row = r.Row - r.Depth + 1; row <= r.Row; ++row) g.SetCellBlocked(c, row, 1);
    }
    // Has to run after the buildings: a gate's passage may lie in a footprint the loop above has
    // just blocked.
    for (const KLayoutRecord& r : records)
        if (r.Kind != 0)
            for (const HqCell& cell : hq_interior::GateCells(r.Kind, r.Col, r.Row)) g.SetCellBlocked(cell.col, cell.row, 0);
}

// Tells which records belong to the player's layout. Beasts stay out everywhere, as does kind 42
// at column 90; on the outer grounds kind 42 at any column and the kinds 105 to 154 stay out too.
bool HqLayoutEditor::IsSentRecord(uint16_t kind, uint16_t col, int32_t map) {
    if (kind == 0 || HqeIsBeast(kind) || (kind == 42 && col == 90)) return false;
    if (HqeBetween(map, 9606, 9613) && (kind == 42 || HqeBetween(kind, 105, 154))) return false;
    return true;
}

// Packs the layout as three bytes a building with no separator or count: kind 78 at column 40, row
// 52 becomes 4E 28 34. An empty layout gives an empty string.
std::string HqLayoutEditor::LayoutRecords() const {
    const KInteriorEngine& e = Engine();
    const int32_t map = Map();
    std::string out;
    for (const KLayoutRecord& r : e.Store.Layout(e.Store.WorkingIndex())) {
        if (!IsSentRecord(r.Kind, r.Col, map)) continue;
        // Each field travels as one byte; the editor never places beyond them.
        if (r.Kind > 255 || r.Col > 255 || r.Row > 255) {
            LogError("headquarters layout: record beyond one byte left out");
            continue;
        }
        out.push_back(static_cast<char>(r.Kind));
        out.push_back(static_cast<char>(r.Col));
        out.push_back(static_cast<char>(r.Row));
    }
    return out;
}

void HqLayoutEditor::Press() {
    KInteriorEngine& e = Engine();
    if (!e.Editing) return;
    // Copied before the press can change anything, as the edits themselves wait for Tick.
    e.Store.CopySpareLayout();
    PressActive = true;
}

// PressArmed tells the next Tick that the button was let go; that Tick uses it up.
void HqLayoutEditor::Release() {
    PressActive = false;
    PressArmed = true;
}

// While the button is held, placing and deleting repeat on each call, so a drag works along the
// cells under the pointer.
void HqLayoutEditor::Tick() {
    KInteriorEngine& e = Engine();
    if (PressActive || PressArmed) {
        const InteriorCell cell = e.Grid.ScreenPosToCell(e.Grid.PointerX, e.Grid.PointerY);
        switch (e.EditMode) {
            case HqPlace:
                if (PressActive) PlaceAtCell(cell.col, cell.row);
                break;
            case HqDelete:
                if (PressActive) DeleteAtCell(cell.col, cell.row);
                break;
            case HqMove:
                // A successful pick-up switches the mode to HqCarry, so the next call does not
                // lift a second building; over an empty cell the mode stays and the next call
                // tries again.
                if (PressActive) PickUpAtCell(cell.col, cell.row);
                break;
            case HqCarry:
                // A carried building is put down where the button is let go.
                if (PressArmed) {
                    PlaceAtCell(cell.col, cell.row);
                    // Cleared whether or not the cell took the building, so one let go over a
                    // refused cell stays out of the layout.
                    e.SelectFurnitureKind(0);
                    e.EditMode = HqPlace;
                }
                break;
            default: break;
        }
    }
    // Cleared on each call, so one release puts down at most one building.
    PressArmed = false;
}

void HqLayoutEditor::RightClick() {
    KInteriorEngine& e = Engine();
    if (e.Editing && e.Pieces.CurrentKind != 0) e.Pieces.RotatePlacingKind();
}

// Keeps the same records as LayoutRecords, moved up without gaps; the rest of the design stays at
// kind 0, which the file reads as empty.
HqDesignFile::Design HqLayoutEditor::DesignOfWorking() const {
    const KInteriorEngine& e = Engine();
    const int32_t map = Map();
    HqDesignFile::Design design{};
    size_t n = 0;
    for (const KLayoutRecord& r : e.Store.Layout(e.Store.WorkingIndex())) {
        if (!IsSentRecord(r.Kind, r.Col, map) || r.Kind > 255 || r.Col > 255 || r.Row > 255) continue;
        if (n >= design.size()) break;
        design[n++] = HqDesignRecord{r.Kind, r.Col, r.Row};
    }
    return design;
}

// Works out what would be left in each category if the standing layout went back to stock and the
// design were built. Stock 5 and 3 standing against 10 in the design gives -2, and one negative
// row makes the answer false. The layout itself is not changed.
bool HqLayoutEditor::ComputeBalance(const HqDesignFile::Design& design) {
    KInteriorEngine& e = Engine();
    Balance.fill(0);
    const std::vector<KCategoryRow>& rows = e.Pieces.Categories();
    const int32_t offset = BalanceOffset();
    // Goes through the category, so the turned variants of a building count in one row. A kind
    // without a category or row gives -1 and is left out of the sums.
    auto rowOf = [&](uint16_t kind) -> int32_t {
        const uint16_t first = e.Pieces.CategoryOfKind(kind);
        if (first == 0) return -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Kinds > 0 && rows[i].First == first) return static_cast<int32_t>(i);
        return -1;
    };
    std::array<int32_t, BalanceRows> sum{};
    for (size_t i = 0; i < rows.size() && offset + i < sum.size(); ++i) sum[offset + i] = rows[i].Stock;
    for (const KLayoutRecord& r : e.Store.Layout(e.Store.WorkingIndex()))
        if (r.Kind != 0)
            if (const int32_t i = rowOf(r.Kind); i >= 0 && offset + i < BalanceRows) ++sum[static_cast<size_t>(offset + i)];
    for (const HqDesignRecord& r : design)
        if (r.Kind != 0)
            if (const int32_t i = rowOf(r.Kind); i >= 0 && offset + i < BalanceRows) --sum[static_cast<size_t>(offset + i)];
    bool enough = true;
    for (size_t i = 0; i < sum.size(); ++i) {
        // Clamped to fit the 16-bit entry; the answer is taken from the full sum.
        Balance[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
        if (sum[i] < 0) enough = false;
    }
    return enough;
}

// Replaces the whole working layout by the design. ComputeBalance counts the buildings standing
// now, so it has to run before this call wipes them.
void HqLayoutEditor::LoadDesign(const HqDesignFile::Design& design) {
    KInteriorEngine& e = Engine();
    const int32_t working = e.Store.WorkingIndex();
    std::vector<KLayoutRecord>& records = e.Store.Layout(working);
    for (KLayoutRecord& r : records) r = KLayoutRecord{};
    e.Store.Count(working) = 0;
    // Selecting a kind is how its class and size are looked up below, so the player's own
    // selection is kept here and put back after the loop.
    const uint16_t kind = e.Pieces.CurrentKind, first = e.Pieces.CurrentCategoryFirst;
    for (size_t i = 0; i < design.size() && i < records.size(); ++i) {
        const HqDesignRecord& d = design[i];
        // A skipped entry leaves its record empty, since entry i goes to record i; Count takes in
        // just the filled ones.
        if (d.Kind == 0 || d.Kind > 162) continue;
        e.SelectFurnitureKind(d.Kind);
        const KKindBlock& b = e.Pieces.Current;
        KLayoutRecord& r = records[i];
        r.Kind = d.Kind;
        r.UnitCode = KLayoutStore::UnitCodeOf(d.Kind);
        r.ExtraHeight = KLayoutStore::ExtraHeightOf(d.Kind);
        r.Col = d.Col;
        r.Row = d.Row;
        r.Layer = b.Class < 4 ? 1 : b.Class <= 5 ? 2 : 0;
        r.Width = b.Width;
        r.Depth = b.Depth;
        ++e.Store.Count(working);
    }
    e.SelectFurnitureKind(kind);
    e.Pieces.CurrentCategoryFirst = first;
    e.RedrawWorkingLayout();
}

// A click on a headquarters building: rest on a bed, open a cabinet, or the guardian beasts' menu.
void HqBuildingModule::Click() {
    auto* sender = find<Tzor_MsgSender>();
    switch (buildingKind) {
        case 3: case 33: case 34: case 35:
            if (auto* dialog = find<Tzor_OKCancelForm>())
                dialog->AskWithId(0, "是否要休息？"_gbk, [](bool ok, int32_t) {
                    // The sender is looked up again here, because the answer comes after Click has
                    // returned and the earlier pointer may no longer hold.
                    if (auto* s = find<Tzor_MsgSender>(); ok && s) s->SendMiscRequest(6, 0, 0, {});
                });
            return;
        case 72: case 80:
            // Built with a length of 1: a plain "\0" literal would give an empty string and the
            // byte would be lost.
            if (sender) sender->SendComposeCommand(9, 0, std::string(1, '\0'));
            HqLockedCabinet() = true;
            return;
        case 73: case 74:
            if (sender) sender->SendComposeCommand(9, 0, std::string(1, '\1'));
            HqLockedCabinet() = false;
            return;
        default:
            // The guardian beasts' menu, unless it or the holy-beast growth window is open.
            Trald_ZoneCompound_Pop::OpenForBuilding(buildingKind);
    }
}

// The modules are made on the first call and stay for the life of the program, so the pointer may
// be kept and is not the caller's to delete. Null means the kind does not react to a click, such
// as wall kind 1.
HqBuildingModule* HqModuleOfKind(uint16_t kind) {
    static std::array<HqBuildingModule, 16> modules = [] {
        std::array<HqBuildingModule, 16> m;
        // A new clickable kind needs an entry here and a case in Click; without the case it would
        // open the beasts' menu.
        constexpr uint16_t kinds[16] = {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162};
        for (size_t i = 0; i < m.size(); ++i) m[i].buildingKind = kinds[i];
        return m;
    }();
    for (HqBuildingModule& m : modules)
        if (m.buildingKind == kind) return &m;
    return nullptr;
}
