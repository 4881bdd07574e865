/*
 * Edits the furniture of one house floor in the engine's working layout and hands the finished
 * layout to callbacks for sending. Open sets the stock and lets the standing floor be placed again
 * by the editor's own rules; Press, Tick and Release then carry out edits according to EditMode.
 * The stock, the two stall counters and the working records must change together, so a failed
 * placing gives back what it took. Finish marks an answer as awaited, and Accepted or Refused
 * settles which floor is kept; Close drops the edits instead.
 */
#include "housing/house_editor.h"

#include <algorithm>
#include <utility>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "housing/house_draw.h"
#include "housing/rald_house_floor.h"
#include "housing/rald_house_interior.h"
#include "net/msgsender.h"

namespace {

void EditorNotice(const std::string& text) { notices::Notice(text, 0); }

// Integer division keeps the thousands, so 23000 to 24999 pass. Elsewhere an odd map number means
// the ground floor and an even one the upper floor.
bool IsHouseFloorMap(int32_t map) { return map / 1000 == 23 || map / 1000 == 24; }
bool IsPurchaseStallKind(int32_t kind) { return kind >= 17 && kind <= 20; }
bool IsSalesStallKind(int32_t kind) { return kind >= 21 && kind <= 24; }
// PlaceAtCell stores these kinds on layer 0, while CanPlaceAt picks the layer to test from Class
// 7. The two choices must agree, or a cover is tested against the wrong pieces.
bool IsFloorCoverKindForEditor(int32_t kind) { return kind >= 69 && kind <= 74; }

// The stair area of a house kind on its ground floor, where no furniture may stand.
std::optional<KCellRect> EditorStairArea(uint8_t houseKind) {
    // Corners are left, top, right, bottom and all inclusive: this one covers columns 17 to 18 and
    // rows 24 to 25, four cells.
    if (houseKind == 1 || houseKind == 2) return KCellRect{17, 24, 18, 25};
    if (houseKind == 7 || houseKind == 8) return KCellRect{22, 18, 23, 19};
    if (houseKind == 12 || houseKind == 13) return KCellRect{18, 26, 20, 29};
    if (houseKind == 17 || houseKind == 18) return KCellRect{24, 19, 27, 21};
    return std::nullopt;
}

// Edges count as part of both rectangles: one ending at column 10 meets one starting at 10, but
// not one starting at 11.
bool RectsMeet(const KCellRect& a, const KCellRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The given cell is the right bottom corner, and the piece extends left and up from it. Width 3
// and depth 2 at (10, 20) give columns 8 to 10 and rows 19 to 20. A zero size counts as 1, so a
// record always covers its own cell.
KCellRect FootprintOf(int32_t col, int32_t row, int32_t width, int32_t depth) {
    return {col - std::max(width, 1) + 1, row - std::max(depth, 1) + 1, col, row};
}

// The text padded with blanks to `width` bytes (a longer one is kept whole).
std::string PaddedTo(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

// The engine is taken from draw once and kept as a reference, so draw.engine must be set
// beforehand and outlive the editor, whose destructor still clears the handlers in it.
KHouseEditor::KHouseEditor(TRALD_KDraw& draw) : draw_(draw), engine_(*draw.engine) {}

KHouseEditor::~KHouseEditor() { Detach(); }

// The handlers capture this editor, so they must be cleared before it goes away; the destructor
// does so through Detach.
void KHouseEditor::Attach() {
    engine_.canPlaceAt = [this](int32_t col, int32_t row) { return CanPlaceAt(col, row); };
    // PlaceAtCell updates the grid piece by piece while the overlay is on, so a redraw has to
    // rebuild it then. With the overlay off the work is skipped, and ToggleOverlay rebuilds before
    // showing it.
    engine_.rebuildWorkingBlocking = [this] {
        if (engine_.OverlayOn) RebuildWorkingBlockingGrid();
    };
    engine_.placeForEditing = [this](const KLayoutRecord& record) { PlaceForEditing(record); };
    engine_.Store.stallRemoved = [this](uint16_t kind) { StallRemoved(kind); };
}

void KHouseEditor::Detach() {
    engine_.canPlaceAt = nullptr;
    engine_.rebuildWorkingBlocking = nullptr;
    engine_.placeForEditing = nullptr;
    engine_.Store.stallRemoved = nullptr;
}

// Without a scene source the map is 0, which fails the house floor test.
int32_t KHouseEditor::Map() const { return engine_.Store.scene ? engine_.Store.scene().map : 0; }

void KHouseEditor::StallRemoved(uint16_t kind) {
    if (IsPurchaseStallKind(kind) && PurchaseStalls > 0) --PurchaseStalls;
    if (IsSalesStallKind(kind) && SalesStalls > 0) --SalesStalls;
}

// ---- opening ----

void KHouseEditor::Open(const std::array<int32_t, Categories>& stock, const std::vector<KHouseContents>& contents) {
    // Stock and counters come before BeginEditing because pieces placed again through
    // PlaceForEditing draw on them. The stock passed in must therefore include the pieces already
    // standing: 5 given with 2 standing leaves 3 to place.
    std::vector<KCategoryRow>& rows = engine_.Pieces.Categories();
    for (size_t i = 0; i < rows.size() && i < stock.size(); ++i)
        rows[i].Stock = static_cast<uint16_t>(std::clamp(stock[i], 0, 0xFFFF));
    Contents.assign(contents.begin(), contents.begin() + std::min<size_t>(contents.size(), MaxContents));
    PurchaseStalls = SalesStalls = 0;
    PressActive = PressArmed = false;
    engine_.EditMode = Place;
    engine_.Editing = false;
    open_ = true;
    engine_.BeginEditing();
    // Placing the floor again leaves its last kind selected, so the selection is cleared. The
    // spare is taken after that, which makes the opened floor the first state Undo can return to.
    engine_.SelectFurnitureKind(0);
    engine_.Store.CopySpareLayout();
    if (stockChanged) stockChanged();
}

// Contents belong to a piece by its kind and exact anchor cell, not by any cell of its footprint.
bool KHouseEditor::HasNoContents(uint16_t kind, int32_t col, int32_t row) const {
    return std::none_of(Contents.begin(), Contents.end(),
                        [&](const KHouseContents& c) { return c.kind == kind && c.col == col && c.row == row; });
}

void KHouseEditor::PlaceForEditing(const KLayoutRecord& record) {
    engine_.SelectFurnitureKind(record.Kind);
    PlaceAtCell(record.Col, record.Row);
}

// ---- the rules ----

bool KHouseEditor::CanPlaceAt(int32_t col, int32_t row) {
    KPieceCatalogue& pieces = engine_.Pieces;
    if (pieces.CurrentKind == 0) return false;
    // Asking has a side effect here: for these classes the kind is rotated and the cell refused,
    // so a later call tests whatever kind the rotation selected.
    if (pieces.Current.Class == 2 || pieces.Current.Class == 3) {
        pieces.RotatePlacingKind();
        return false;
    }
    // Each value travels as one byte when the layout is sent.
    if (col < 0 || row < 0 || col > 255 || row > 255) return false;
    const KCellRect f = FootprintOf(col, row, pieces.Current.Width, pieces.Current.Depth);
    const HouseFloorSetup& floor = draw_.floor;
    if (f.left < floor.left || f.right > floor.right || f.top < floor.top || f.bottom > floor.bottom) return false;
    // Only pieces on the same layer collide, so furniture may stand on a floor cover, but two
    // covers may not overlap.
    const uint8_t wantedLayer = pieces.Current.Class == 7 ? 0 : 1;
    for (const KLayoutRecord& r : engine_.Store.Layout(engine_.Store.WorkingIndex())) {
        if (r.Kind == 0 || r.Layer != wantedLayer) continue;
        if (RectsMeet(f, FootprintOf(r.Col, r.Row, r.Width, r.Depth))) return false;
    }
    if (Map() % 2 != 0)
        if (const std::optional<KCellRect> stairs = EditorStairArea(engine_.HouseKind); stairs && RectsMeet(f, *stairs))
            return false;
    return true;
}

bool KHouseEditor::PlaceAtCell(int32_t col, int32_t row) {
    if (col < 0 || row < 0 || col >= KCellGrid::GridCells || row >= KCellGrid::GridCells) return false;
    if (!CanPlaceAt(col, row)) return false;
    KPieceCatalogue& pieces = engine_.Pieces;
    const uint16_t kind = pieces.CurrentKind;
    const bool odd = Map() % 2 != 0;
    // Points at the counter this kind uses, or is null for kinds that are not stalls; each later
    // failure uses it to undo the increment.
    int32_t* stalls = IsPurchaseStallKind(kind) ? &PurchaseStalls : IsSalesStallKind(kind) ? &SalesStalls : nullptr;
    if (stalls) {
        ++*stalls;
        const bool purchase = stalls == &PurchaseStalls;
        // Stalls are allowed only on an odd map, one of each sort. A second one raises the counter
        // from 1 to 2, is refused, and the counter goes back to 1.
        if (!odd || *stalls > 1) {
            --*stalls;
            if (odd) EditorNotice(purchase ? "一楼收购摊只能布置一个"_gbk : "一楼贩卖摊只能布置一个"_gbk);
            else EditorNotice(purchase ? "二楼不能布置收购摊"_gbk : "二楼不能布置贩卖摊"_gbk);
            return false;
        }
    }
    KCategoryRow* category = pieces.CategoryRow(engine_.CategoryOfKind(kind));
    // Dropping the selection stops a held press from trying again on each tick, since CanPlaceAt
    // refuses kind 0.
    if (!category || category->Stock == 0) {
        if (stalls) --*stalls;
        engine_.SelectFurnitureKind(0);
        return false;
    }
    const int32_t index = engine_.Store.AddWorkingRecord(kind, static_cast<uint16_t>(col), static_cast<uint16_t>(row),
                                                        IsFloorCoverKindForEditor(kind) ? 0 : 1, pieces.Current.Width,
                                                        pieces.Current.Depth);
    if (index < 0) {
        // A full layout refuses the whole placing: nothing is taken.
        if (stalls) --*stalls;
        return false;
    }
    // Stock is taken only once the record exists. The index links the drawn pieces to that record.
    --category->Stock;
    if (stockChanged) stockChanged();
    engine_.AddKindPieces(col, row, static_cast<uint16_t>(index));
    // With the overlay on the grid already is the working grid (it was rebuilt when the overlay came on and
    // after every redraw since): only the new piece's footprint changes.
    if (engine_.OverlayOn) BlockFootprintOf(Working()[static_cast<size_t>(index)]);
    return true;
}

// Looks at both layers, so a cover and the furniture on it can both be found, in record order. At
// most MaxContents indices are returned.
std::vector<int32_t> KHouseEditor::RecordsAt(int32_t col, int32_t row) const {
    std::vector<int32_t> found;
    const std::vector<KLayoutRecord>& records = engine_.Store.Layout(engine_.Store.WorkingIndex());
    for (size_t i = 0; i < records.size() && found.size() < static_cast<size_t>(MaxContents); ++i) {
        const KLayoutRecord& r = records[i];
        if (r.Kind == 0) continue;
        const KCellRect f = FootprintOf(r.Col, r.Row, r.Width, r.Depth);
        if (col >= f.left && col <= f.right && row >= f.top && row <= f.bottom) found.push_back(static_cast<int32_t>(i));
    }
    return found;
}

void KHouseEditor::Redrawn() {
    engine_.RedrawWorkingLayout();
    if (stockChanged) stockChanged();
}

void KHouseEditor::DeleteAtCell(int32_t col, int32_t row) {
    // A piece with contents is skipped with a notice and the next one under the cell is tried. The
    // loop ends after one removal, because the remaining indices were gathered before the layout
    // changed.
    for (int32_t n : RecordsAt(col, row)) {
        const KLayoutRecord r = engine_.Store.Layout(engine_.Store.WorkingIndex())[static_cast<size_t>(n)];
        if (!HasNoContents(r.Kind, r.Col, r.Row)) {
            EditorNotice("此家俱内尚有物品,不能删除"_gbk);
            continue;
        }
        engine_.Store.RemoveWorkingRecord(n, engine_.Pieces);
        Redrawn();
        return;
    }
}

void KHouseEditor::PickUpAtCell(int32_t col, int32_t row) {
    for (int32_t n : RecordsAt(col, row)) {
        // A copy, not a reference: the kind is still needed after the record has been removed.
        const KLayoutRecord r = engine_.Store.Layout(engine_.Store.WorkingIndex())[static_cast<size_t>(n)];
        if (!HasNoContents(r.Kind, r.Col, r.Row)) {
            EditorNotice("此家俱内尚有物品,不能编辑"_gbk);
            continue;
        }
        engine_.EditMode = Carry;
        engine_.Store.RemoveWorkingRecord(n, engine_.Pieces);
        Redrawn();
        // Selected last, so the picked-up kind is the one in hand whatever the redraw left
        // selected.
        engine_.SelectFurnitureKind(r.Kind);
        return;
    }
}

const std::vector<KLayoutRecord>& KHouseEditor::Working() const {
    return engine_.Store.Layout(engine_.Store.WorkingIndex());
}

void KHouseEditor::BlockFootprintOf(const KLayoutRecord& r) {
    // Free records and floor covers block nothing; only layer 1 does.
    if (r.Kind == 0 || r.Layer != 1) return;
    const KCellRect f = FootprintOf(r.Col, r.Row, r.Width, r.Depth);
    for (int32_t c = f.left; c <= f.right; ++c)
        for (int32_t row = f.top; row <= f.bottom; ++row) engine_.Grid.SetCellBlocked(c, row, 1);
}

void KHouseEditor::RebuildWorkingBlockingGrid() {
    KCellGrid& g = engine_.Grid;
    const int32_t map = Map();
    // Later steps override earlier ones: everything is blocked, the floor rectangle is opened, the
    // house's special cells are set, and furniture is blocked last. Without a setup for the map
    // the floor rectangle stays blocked.
    g.BlockAll();
    if (house_floor::SetupOf(map, draw_.houseStyleClass)) {
        const HouseFloorSetup& floor = draw_.floor;
        for (int32_t r = floor.top; r <= floor.bottom; ++r)
            for (int32_t c = floor.left; c <= floor.right; ++c) g.SetCellBlocked(c, r, 0);
    }
    for (const HouseStairCell& cell : house_floor::WorkingBlockedCells(map, draw_.houseStyleClass))
        g.SetCellBlocked(cell.col, cell.row, cell.blocked ? 1 : 0);
    for (const KLayoutRecord& r : Working()) BlockFootprintOf(r);
}

// ---- the toolbar ----

void KHouseEditor::ChooseHouseCategory(int32_t row) {
    if (!IsHouseFloorMap(Map())) return;
    std::vector<KCategoryRow>& rows = engine_.Pieces.Categories();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    const KCategoryRow& chosen = rows[static_cast<size_t>(row)];
    KPieceCatalogue& pieces = engine_.Pieces;
    // Choosing the current category again returns early, which keeps the orientation the player
    // has turned to.
    if (chosen.First == pieces.CurrentCategoryFirst) return;
    if (chosen.Stock == 0) return engine_.SelectFurnitureKind(0);
    engine_.Editing = true;
    engine_.EditMode = Place;
    pieces.CurrentCategoryFirst = chosen.First;
    engine_.SelectFurnitureKind(chosen.First);
    pieces.OrientationIndex = 0;
}

void KHouseEditor::StartDelete() {
    engine_.EditMode = Delete;
    engine_.Editing = true;
}

void KHouseEditor::StartMove() {
    engine_.EditMode = Move;
    engine_.Editing = true;
}

void KHouseEditor::Undo() {
    // The stock and the stall counters follow the layout that comes back: what a category holds in all
    // stays the same, only the part standing on the floor changes.
    KPieceCatalogue& pieces = engine_.Pieces;
    // With 3 in stock and 2 standing the total is 5; if the layout that comes back holds 1, the
    // stock becomes 4. The totals must be counted before the swap.
    std::vector<int32_t> totals;
    auto countIn = [&](int32_t layout, uint16_t first) {
        int32_t n = 0;
        for (const KLayoutRecord& r : engine_.Store.Layout(layout))
            if (r.Kind != 0 && engine_.CategoryOfKind(r.Kind) == first) ++n;
        return n;
    };
    // Read before the swap and used after it, so this relies on the swap exchanging the contents
    // and not the index.
    const int32_t working = engine_.Store.WorkingIndex();
    for (const KCategoryRow& row : pieces.Categories()) totals.push_back(row.Stock + countIn(working, row.First));
    engine_.SwapWorkingAndSpare();
    PurchaseStalls = SalesStalls = 0;
    for (const KLayoutRecord& r : engine_.Store.Layout(working)) {
        if (IsPurchaseStallKind(r.Kind)) ++PurchaseStalls;
        if (IsSalesStallKind(r.Kind)) ++SalesStalls;
    }
    std::vector<KCategoryRow>& rows = pieces.Categories();
    for (size_t i = 0; i < rows.size() && i < totals.size(); ++i)
        rows[i].Stock = static_cast<uint16_t>(std::clamp(totals[i] - countIn(working, rows[i].First), 0, 0xFFFF));
    if (stockChanged) stockChanged();
}

void KHouseEditor::ToggleOverlay() {
    // While the overlay is off, placed pieces are not entered in the grid, so it has to be rebuilt
    // before the overlay shows it.
    RebuildWorkingBlockingGrid();
    engine_.OverlayOn = !engine_.OverlayOn;
}

std::vector<std::string> KHouseEditor::CategoryLines() const {
    std::vector<std::string> lines;
    if (!IsHouseFloorMap(Map())) return lines;
    // Padding counts bytes: an 8-byte name gets 4 blanks, and one of 12 or more runs straight into
    // the number.
    for (const KCategoryRow& row : engine_.Pieces.Categories())
        lines.push_back(PaddedTo(row.Name, 12) + std::to_string(row.Stock));
    return lines;
}

// ---- input ----

void KHouseEditor::Press() {
    if (!open_ || !engine_.Editing) return;
    // The spare is refreshed before Tick can change anything, so one undo covers all that a held
    // press did.
    engine_.Store.CopySpareLayout();
    PressActive = true;
}

void KHouseEditor::Release() {
    if (!open_) return;
    PressActive = false;
    PressArmed = true;
}

void KHouseEditor::Tick(int32_t x, int32_t y) {
    if (!open_ || !PressActive) return;
    const InteriorCell cell = engine_.Grid.ScreenPosToCell(x, y);
    switch (engine_.EditMode) {
        case Place: PlaceAtCell(cell.col, cell.row); break;
        case Delete: DeleteAtCell(cell.col, cell.row); break;
        case Move: PickUpAtCell(cell.col, cell.row); break;
        case Carry:
            // The press that picked a piece up is still active on the next tick, and without this
            // test it would put the piece straight down. Only Release arms again, so placing takes
            // a new press.
            if (PressArmed) {
                PlaceAtCell(cell.col, cell.row);
                engine_.SelectFurnitureKind(0);
            }
            break;
        default: break;
    }
    PressArmed = false;
}

void KHouseEditor::RightClick() {
    if (open_ && engine_.Editing) engine_.Pieces.RotatePlacingKind();
}

void KHouseEditor::ScrollView(int32_t direction) {
    if (open_) engine_.Grid.ScrollView(direction);
}

// ---- ending ----

std::optional<std::string> KHouseEditor::LayoutBytes() const {
    std::string out;
    for (const KLayoutRecord& r : engine_.Store.Layout(engine_.Store.WorkingIndex())) {
        if (r.Kind == 0) continue;
        // A value over 255 would be cut to another kind or cell, so the whole layout is refused.
        // An empty layout gives an empty string, which is a valid result and differs from nullopt.
        if (r.Kind > 255 || r.Col > 255 || r.Row > 255) return std::nullopt;
        out += static_cast<char>(r.Kind);
        out += static_cast<char>(r.Col);
        out += static_cast<char>(r.Row);
    }
    return out;
}

// Clearing open_ makes the input methods return at once, so a late press or tick cannot alter the
// working layout that Accepted will copy.
void KHouseEditor::EndEditing() {
    open_ = false;
    engine_.Editing = false;
    engine_.EditMode = Place;
    PressActive = PressArmed = false;
    engine_.SelectFurnitureKind(0);
}

bool KHouseEditor::Finish() {
    // The bytes are made first, so a layout that does not fit leaves the editor open with its
    // state unchanged.
    const std::optional<std::string> bytes = LayoutBytes();
    if (!bytes) {
        LogError("house editor: a working record does not fit the layout message; not sent");
        return false;
    }
    RebuildWorkingBlockingGrid();
    EndEditing();
    if (setSceneKind) setSceneKind(8);
    if (sendLayout) sendLayout(*bytes);
    awaitingAnswer_ = true;
    if (PurchaseStalls > 0) --PurchaseStalls;
    if (SalesStalls > 0) --SalesStalls;
    return true;
}

void KHouseEditor::Close() {
    PurchaseStalls = SalesStalls = 0;
    EndEditing();
    if (setSceneKind) setSceneKind(8);
    if (sendClose) sendClose();
    // Loads the stored floor again, so edits that were not sent disappear from view.
    engine_.LoadCurrentLayout();
}

void KHouseEditor::Accepted(TRALD_KBuildingNPC* building) {
    // Only a layout this editor sent is taken as the floor.
    if (!std::exchange(awaitingAnswer_, false)) return;
    // Whole records: the floor's blocking and drawing need each piece's footprint and layer as well.
    const std::vector<KLayoutRecord>& working = engine_.Store.Layout(engine_.Store.WorkingIndex());
    if (const int32_t current = engine_.Store.CurrentIndex(); current >= 0) {
        int32_t placed = 0;
        // Slot 0 is written along with the current floor's slot, and each gets its own count of
        // used records.
        for (int32_t index : {current, 0}) {
            std::vector<KLayoutRecord>& floor = engine_.Store.Layout(index);
            placed = 0;
            for (size_t i = 0; i < floor.size() && i < working.size(); ++i) {
                floor[i] = working[i].Kind == 0 ? KLayoutRecord{} : working[i];
                placed += working[i].Kind != 0;
            }
            engine_.Store.Count(index) = placed;
        }
    }
    if (building) {
        for (size_t i = 0; i < building->working.size() && i < working.size(); ++i) {
            const KLayoutRecord& r = working[i];
            // The building keeps only kind and cell; the byte casts lose nothing for cells that
            // passed CanPlaceAt.
            building->working[i] = r.Kind == 0 ? HouseFurniture{}
                                               : HouseFurniture{r.Kind, static_cast<uint8_t>(r.Col), static_cast<uint8_t>(r.Row)};
        }
    }
    // If the editor has been opened again meanwhile, the floor is not reloaded underneath it.
    if (!open_) {
        engine_.LoadCurrentLayout();
        draw_.UpdateModuleFlags();
    }
}

void KHouseEditor::Refused() {
    // The moves made since the editor opened stay local: the floor is shown as the server keeps it.
    if (std::exchange(awaitingAnswer_, false) && !open_) engine_.LoadCurrentLayout();
}

bool RequestHouseLayout(int32_t n, int32_t ownMap) {
    if (!IsHouseFloorMap(ownMap)) {
        EditorNotice("需在家中才能布置"_gbk);
        return false;
    }
    if (n >= 23) return false;
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return false;
    // Returning true means only that the request was sent; the editor is not opened here.
    sender->SendHouseInteriorSignal(1);
    return true;
}
