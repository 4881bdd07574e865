/*
 * Builds and draws the furniture of a house or a headquarters. PlaceRecords selects the kind of
 * every usable layout record and adds its pieces to the draw tables, which DrawEditingScene,
 * CollectForMapDraw and DrawPlacedPiece then read. The editor scene is drawn whole; for the map,
 * layer 0 is drawn at once and layer 1 is returned as indexes that the caller passes to
 * DrawPlacedPiece. Such an index holds until the tables are next rebuilt. BeginEditing copies the
 * current layout into the working one, so edits leave the current records alone.
 */
#include "housing/house_draw.h"

#include <algorithm>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/interior_kind_keys.h"
#include "media/zor_file.h"

namespace {

// Smaller SortY comes first, and AnchorX decides between equals. It is a strict order, as
// std::sort and std::upper_bound require.
bool KDepthBefore(const KDrawEntry& a, const KDrawEntry& b) {
    return a.SortY != b.SortY ? a.SortY < b.SortY : a.AnchorX < b.AnchorX;
}

// PlaceRecords leaves out the fixed pieces when the record it tests is of one of these kinds.
bool IsHqBeastKind(uint16_t kind) { return (kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162); }

// Strips of the marker picture, each 96 wide and 33 high, one below the other.
constexpr PicRect KBlockedBand{0, 33, 96, 66}, KDeleteBand{0, 66, 96, 99}, KMoveBand{0, 99, 96, 132};

struct KHouseDoorOverlay {
    uint8_t firstKind, lastKind;
    const char* entry;
    int32_t x, y;
};
// Row i belongs to doorOverlays_[i]. The kind ranges are inclusive, and x and y are map positions
// from which the view is subtracted when drawing.
constexpr KHouseDoorOverlay KHouseDoorOverlays[4] = {
    {1, 2, "210902", 685, 210}, {7, 8, "210906", 64, 198}, {12, 13, "210904", 847, 61}, {17, 18, "210903", 180, 47}};

}  // namespace

// The layers get their full length once, so AddPiece can shift entries without growing a vector.
KDrawLists::KDrawLists() {
    for (auto& layer : Entries) layer.assign(LayerEntries, KDrawEntry{});
}

void KDrawLists::Clear() {
    for (int32_t l = 0; l < Layers; ++l) {
        // The used entries alone are reset, so the cost follows the number of pieces and not the
        // capacity.
        std::fill_n(Entries[static_cast<size_t>(l)].begin(), Counts[static_cast<size_t>(l)], KDrawEntry{});
        Counts[static_cast<size_t>(l)] = 0;
    }
}

void KDrawLists::SortLayer(int32_t layer) {
    if (layer < 0 || layer >= Layers) return;
    auto& entries = Entries[static_cast<size_t>(layer)];
    std::sort(entries.begin(), entries.begin() + Counts[static_cast<size_t>(layer)], KDepthBefore);
}

KInteriorEngine::KInteriorEngine(InteriorKind kind, uint32_t phaseSeed)
    : KInteriorEngine(kind, std::make_unique<KPictureCache>(kind), phaseSeed) {}

KInteriorEngine::KInteriorEngine(InteriorKind kind, std::unique_ptr<KPictureCache> cache, uint32_t phaseSeed)
    : Grid(kind), Pieces(kind), Store(kind), Cache(std::move(cache)), Phases(phaseSeed), kind_(kind) {}

KInteriorEngine::~KInteriorEngine() = default;

void KInteriorEngine::Load(const std::string& dataRoot) {
    Pieces.LoadPieceFiles(dataRoot, InteriorKindKeysSetting());
    if (kind_ != InteriorKind::House) return;
    // A failure here is logged and the house is shown without the overlays; an entry that is not
    // found leaves its picture unloaded, which CollectForMapDraw tests before drawing.
    try {
        Tzor_MrgFile scene6("pic\\Scene6.mrg");
        for (size_t i = 0; i < doorOverlays_.size(); ++i) {
            const int32_t entry = scene6.IndexOf(KHouseDoorOverlays[i].entry);
            if (entry < 0) continue;
            scene6.SeekEntry(entry, 0);
            if (doorOverlays_[i].LoadFromMrg(scene6, entry)) {
                doorOverlays_[i].KeyFlag = true;
                doorOverlays_[i].KeyColour = 0;
            }
        }
    } catch (const std::exception& e) {
        LogError(std::string("house door overlays: ") + e.what());
    }
}

// In a house the kind number decides and the class is ignored: 69 to 74 go to layer 0, the rest to
// layer 1. In a headquarters the class decides: 6 and up go to layer 0, 4 and 5 to layer 2, the
// others to layer 1.
int32_t KInteriorEngine::LayerOfKind(int32_t kind, uint8_t kindClass) const {
    if (kind_ == InteriorKind::House) return kind >= 69 && kind <= 74 ? 0 : 1;
    if (kindClass == 7 || kindClass >= 6) return 0;
    if (kindClass == 4 || kindClass == 5) return 2;
    return 1;
}

uint16_t KInteriorEngine::CategoryOfKind(int32_t kind) const {
    if (kind_ == InteriorKind::House) {
        // Without a scene the map is 0, and like each house map outside 23000..24999 it gives
        // category 0.
        const int32_t map = Store.scene ? Store.scene().map : 0;
        if (map / 1000 != 23 && map / 1000 != 24) return 0;
    }
    return Pieces.CategoryOfKind(kind);
}

void KInteriorEngine::ClearDrawTables() {
    Draw.Clear();
    // An empty grid joins no walls, as a cleared one would; it is made again when walls are placed.
    std::vector<KWallSlot>().swap(WallGrid);
}

// Makes the 270,000 slots on first need, since ClearDrawTables gives their memory back. It returns
// false for a house, which has no wall grid.
bool KInteriorEngine::PrepareWallGrid() {
    if (kind_ != InteriorKind::Headquarters) return false;
    if (WallGrid.empty()) WallGrid.assign(size_t{300} * 300 * 3, KWallSlot{});
    return true;
}

void KInteriorEngine::AddPiece(uint16_t picture, int32_t col, int32_t row, uint16_t recordIndex, int32_t layer, bool sort) {
    if (layer < 0 || layer >= KDrawLists::Layers || !Cache) return;
    const Tzor_Mem8bit& pic = Cache->SlotPicture(Cache->FindPicture(picture));
    auto& entries = Draw.Entries[static_cast<size_t>(layer)];
    int32_t& count = Draw.Counts[static_cast<size_t>(layer)];
    if (count >= KDrawLists::LayerEntries) return;  // a full layer drops the piece
    const KPictureAttr& attr = Pieces.Attrs().Of(picture);
    const InteriorPoint at = Grid.CellToMapPos(col, row);
    // Pictures narrower than 97 pixels are not shifted. With a cell at x 1000, a picture 200 wide
    // has AnchorX 900 for anchor 0 and 948 for anchor 1; other anchors keep the 0 set below.
    const int32_t half = pic.Width >= 97 ? pic.Width / 2 : 0;
    KDrawEntry e{picture, col, row, 0, at.y - attr.SortLift, recordIndex};
    if (attr.Anchor == 0) e.AnchorX = at.x - half;
    else if (attr.Anchor == 1) e.AnchorX = at.x - half + 48;
    // A house is ordered whatever the caller asks. In a headquarters, PlaceRecords passes false,
    // so its pieces keep the order of the records.
    const bool ordered = sort || kind_ == InteriorKind::House;
    // The layer is kept in depth order: the new entry goes behind every entry it does not precede.
    auto end = entries.begin() + count;
    auto place = ordered ? std::upper_bound(entries.begin(), end, e, KDepthBefore) : end;
    // Moves the tail up by one slot, starting from its end so that nothing is overwritten. The
    // slot past the end exists because a full layer has already returned.
    std::move_backward(place, end, end + 1);
    *place = e;
    ++count;
}

// Works on the kind selected in Pieces, so SelectFurnitureKind has to run first. All pieces carry
// the same record index, which leads back to the layout record.
void KInteriorEngine::AddKindPieces(int32_t col, int32_t row, uint16_t recordIndex, bool sort) {
    const KKindBlock& b = Pieces.Current;
    const int32_t layer = LayerOfKind(Pieces.CurrentKind, b.Class);
    for (int32_t i = 0; i < b.PieceCount && i < KKindBlock::MaxPieces; ++i) {
        const KPiece& p = b.Pieces[static_cast<size_t>(i)];
        // Summed in 64 bits so that an offset cannot overflow. A piece off the grid is dropped by
        // itself; the rest of the kind is still placed.
        const int64_t c = int64_t{col} + p.ColOffset, r = int64_t{row} + p.RowOffset;
        if (c < 0 || r < 0 || c >= KCellGrid::GridCells || r >= KCellGrid::GridCells) continue;
        AddPiece(p.Picture, static_cast<int32_t>(c), static_cast<int32_t>(r), recordIndex, layer, sort);
    }
}

int32_t KInteriorEngine::GroundShift(InteriorKind kind, int32_t map) {
    if (kind != InteriorKind::House) return 0;
    // Map 24001 gives 35, while 24002 and 23001 give 15.
    return map / 1000 == 24 && map % 2 == 1 ? 35 : 15;
}

// The context points into the engine's own attributes, phases and callbacks, so it must not
// outlive the engine. A callback that is not set is passed as null.
KPieceDrawContext KInteriorEngine::Context() const {
    KPieceDrawContext ctx;
    const KSceneRef scene = Store.scene ? Store.scene() : KSceneRef{};
    ctx.target = Target;
    ctx.sceneKind = scene.sceneKind;
    ctx.spanX = Grid.SpanX;
    ctx.spanY = Grid.SpanY;
    ctx.pointerX = Grid.PointerX;
    ctx.pointerY = Grid.PointerY;
    if (ownScreenPos) ctx.ownVisible = ownScreenPos(ctx.ownScreenX, ctx.ownScreenY);
    ctx.attrs = &Pieces.Attrs();
    ctx.phases = const_cast<KAnimationPhases*>(&Phases);
    ctx.passCounter = Phases.PassCounter();
    ctx.hitObject = hitObject ? &hitObject : nullptr;
    ctx.drawBeast = drawBeast ? &drawBeast : nullptr;
    ctx.onHit = onHit ? &onHit : nullptr;
    return ctx;
}

void KInteriorEngine::DrawLayerInOrder(int32_t layer, int32_t viewX, int32_t viewY) {
    const KPieceDrawContext ctx = Context();
    const auto& entries = Draw.Entries[static_cast<size_t>(layer)];
    for (int32_t i = 0; i < Draw.Counts[static_cast<size_t>(layer)]; ++i) {
        const KDrawEntry& e = entries[static_cast<size_t>(i)];
        if (e.Picture == 0) continue;
        // Row comes before column here, the other way round from AddPiece.
        Cache->DrawPiece(ctx, viewX, viewY, 0, 0, false, 0, e.Picture, layer, e.Row, e.Col);
    }
}

// Both scene drawing functions start with this, so phases and cache step once per pass; calling it
// again within a pass would step them twice.
void KInteriorEngine::BeginDrawPass(int32_t viewX, int32_t viewY) {
    Phases.BeginPass();
    if (Cache) Cache->BeginPass();
    StoredViewX = viewX;
    StoredViewY = viewY;
}

void KInteriorEngine::DrawEditingScene(int32_t viewX, int32_t viewY) {
    BeginDrawPass(viewX, viewY);
    Grid.ViewX = viewX;
    Grid.ViewY = viewY;
    // Taken before EdgeScroll may move the view, so the blocked overlay starts from the same view
    // as the pieces of this pass.
    PassOriginCell = Grid.ViewOriginCell();
    Grid.EdgeScroll();  // takes effect in the next pass
    const int32_t map = Store.scene ? Store.scene().map : 0;
    if (drawGround) drawGround(viewX, viewY + GroundShift(kind_, map));
    if (!Cache) return;
    if (DrawCoveredPixels) {
        for (int32_t layer = 0; layer < KDrawLists::Layers; ++layer) DrawLayerInOrder(layer, viewX, viewY);
    } else {
        // The pieces of all layers are drawn as one batch, skipping what later pieces cover.
        struct Batch {
            KPictureCache& cache;
            bool open = true;
            // Drops the batch if drawing throws, so that a half-filled one does not stay open in
            // the cache.
            ~Batch() {
                if (open) cache.DropBatch();
            }
        } batch{*Cache};
        Cache->BeginBatch();
        for (int32_t layer = 0; layer < KDrawLists::Layers; ++layer) DrawLayerInOrder(layer, viewX, viewY);
        // Cleared before EndBatch, so the destructor does not drop a batch that is already being
        // ended.
        batch.open = false;
        Cache->EndBatch();
    }
    // Cursor and overlay come after the batch has ended, so they lie on top of the furniture.
    if (Editing) DrawPlacingCursor(viewX, viewY);
    if (OverlayOn) DrawBlockedOverlay(viewX, viewY);
}

void KInteriorEngine::CollectForMapDraw(int32_t viewX, int32_t viewY, std::vector<int32_t>& list) {
    list.clear();
    BeginDrawPass(viewX, viewY);
    Grid.ViewX = viewX;
    Grid.ViewY = viewY;
    PassOriginCell = Grid.ViewOriginCell();
    const int32_t map = Store.scene ? Store.scene().map : 0;
    if (drawGround) drawGround(viewX, viewY + GroundShift(kind_, map));
    Grid.UpdateCursorRect();
    if (!Cache) return;
    const KPieceDrawContext ctx = Context();
    const bool house = kind_ == InteriorKind::House;
    for (int32_t i = 0; i < Draw.Counts[0]; ++i) {
        const KDrawEntry& e = Draw.Entries[0][static_cast<size_t>(i)];
        if (e.Picture != 0)
            Cache->DrawPiece(ctx, viewX, viewY, 0, house ? e.RecordIndex : 0, false, 0, e.Picture, 0, e.Row, e.Col);
    }
    for (int32_t i = 0; i < Draw.Counts[1]; ++i) {
        const KDrawEntry& e = Draw.Entries[1][static_cast<size_t>(i)];
        if (e.Picture == 0) continue;
        if (!house) {
            // In a headquarters, pieces far from the view are left out: with viewX 1000, x from
            // 600 to 2200 is kept. The 64-bit sums cannot overflow near the ends of the range. A
            // house lists all its pieces.
            const InteriorPoint at = Grid.CellToMapPos(e.Col, e.Row);
            if (at.x < int64_t{viewX} - 400 || at.x > int64_t{viewX} + 1200 || at.y < int64_t{viewY} - 600 ||
                at.y > int64_t{viewY} + 1200)
                continue;
        }
        list.push_back(i);
    }
    // Odd maps are the ground floors, as HouseMapNumber numbers them. House kind 8 falls in the
    // range 7 to 8 and gets the second overlay.
    if (house && map % 2 == 1 && UpperDoorState == 2 && Target)
        for (size_t k = 0; k < doorOverlays_.size(); ++k)
            if (HouseKind >= KHouseDoorOverlays[k].firstKind && HouseKind <= KHouseDoorOverlays[k].lastKind && doorOverlays_[k].Loaded)
                Target->Draw(KHouseDoorOverlays[k].x - viewX, KHouseDoorOverlays[k].y - viewY, doorOverlays_[k], true);
}

void KInteriorEngine::DrawPlacedPiece(int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough, int32_t entry) {
    // The entry is an index from CollectForMapDraw; one beyond the present count draws nothing.
    if (!Cache || entry < 0 || entry >= Draw.Counts[1]) return;
    const KDrawEntry& e = Draw.Entries[1][static_cast<size_t>(entry)];
    if (e.Picture == 0) return;
    // Stays 0 when no layout is current or the record index lies beyond the limit.
    uint8_t state = 0;
    const int32_t current = Store.CurrentIndex();
    if (current >= 0 && e.RecordIndex < Store.RecordLimit())
        state = Store.Layout(current)[e.RecordIndex].State;
    const KPieceDrawContext ctx = Context();
    if (kind_ == InteriorKind::House) {
        // In a house, state 0 shows the piece itself, 1 and 2 show picture 916 in its place, and
        // other states draw nothing. A headquarters passes the state on to DrawPiece.
        if (state == 0) Cache->DrawPiece(ctx, viewX, viewY, 0, e.RecordIndex, seeThrough, tint, e.Picture, 1, e.Row, e.Col);
        else if (state == 1 || state == 2) Cache->DrawPiece(ctx, viewX, viewY, 0, e.RecordIndex, seeThrough, tint, 916, 1, e.Row, e.Col);
        return;
    }
    Cache->DrawPiece(ctx, viewX, viewY, state, e.RecordIndex, seeThrough, tint, e.Picture, 1, e.Row, e.Col);
}

void KInteriorEngine::DrawPlacingCursor(int32_t viewX, int32_t viewY) {
    if (!Cache || !Target) return;
    const InteriorCell cell = Grid.ScreenPosToCell(Grid.PointerX, Grid.PointerY);
    const InteriorPoint at = InteriorCellToScreen(cell.col, cell.row, Grid.SpanX, Grid.SpanY, viewX, viewY);
    // Deleting and moving show a marker on the cell under the pointer instead of a preview. The
    // offsets 48 and 16 are half the strip's 96 by 33 pixels, so it is centred on the cell.
    if (EditMode == 1 || EditMode == 2) {
        if (Cache->Marker().Loaded)
            Target->DrawRect(at.x - 48, at.y - 16, Cache->Marker(), EditMode == 1 ? KDeleteBand : KMoveBand, true);
        return;
    }
    if (Pieces.CurrentKind == 0) return;
    // Without a callback the place counts as refused. The answer is kept in CanPlaceNow and tints
    // every piece of the preview with 1 when it is false.
    CanPlaceNow = canPlaceAt ? canPlaceAt(cell.col, cell.row) : false;
    KPieceDrawContext ctx = Context();
    const KKindBlock& b = Pieces.Current;
    for (int32_t i = 0; i < b.PieceCount && i < KKindBlock::MaxPieces; ++i) {
        const KPiece& p = b.Pieces[static_cast<size_t>(i)];
        const int64_t c = int64_t{cell.col} + p.ColOffset, r = int64_t{cell.row} + p.RowOffset;
        // Pieces off the grid are still drawn: the preview shows why the place is refused.
        if (c < INT32_MIN / 2 || c > INT32_MAX / 2 || r < INT32_MIN / 2 || r > INT32_MAX / 2) continue;
        Cache->DrawPiece(ctx, viewX, viewY, 0, 0, false, CanPlaceNow ? 0 : 1, p.Picture, 2, static_cast<int32_t>(r),
                         static_cast<int32_t>(c));
    }
}

void KInteriorEngine::DrawBlockedOverlay(int32_t viewX, int32_t viewY) {
    if (!Cache || !Target || !Cache->Marker().Loaded) return;
    const Tzor_Mem8bit& marker = Cache->Marker();
    // Starts from the cell stored at the beginning of the pass, so DrawEditingScene must have set
    // it for this view.
    Grid.ForEachOverlayCell(PassOriginCell, viewX, viewY, OverlayColumnLimit, [&](int32_t c, int32_t r) {
        const InteriorPoint at = InteriorCellToScreen(c, r, Grid.SpanX, Grid.SpanY, viewX, viewY);
        Target->DrawRect(at.x - 48, at.y - 16, marker, KBlockedBand, true);
    });
}

// Draw tables, grid and stored kinds are emptied together, since draw entries refer to records by
// index.
void KInteriorEngine::ClearLayout() {
    ClearDrawTables();
    Grid.FreeAll();
    Store.ClearCurrentKinds();
}

void KInteriorEngine::PlaceRecords(int32_t layoutIndex, bool working) {
    ClearDrawTables();
    Grid.FreeAll();
    const int32_t current = Store.CurrentIndex();
    // The working layout resets its own count alone. Otherwise count 0 is reset as well, because
    // it mirrors the layout shown: three records placed from layout 5 leave both count 5 and count
    // 0 at 3.
    if (working) {
        Store.Count(layoutIndex) = 0;
    } else {
        if (kind_ == InteriorKind::Headquarters)
            for (int32_t i = 0; i < 28; ++i) Store.Count(i) = 0;
        Store.Count(0) = 0;
        Store.Count(layoutIndex) = 0;
    }
    // The selection made while placing is put back afterwards, so an open editor keeps its kind.
    const uint16_t kind = Pieces.CurrentKind, first = Pieces.CurrentCategoryFirst;
    const uint8_t orientation = Pieces.OrientationIndex;
    const KKindBlock block = Pieces.Current;
    int32_t lastCounted = -1;
    const std::vector<KLayoutRecord>& records = Store.Layout(layoutIndex);
    for (size_t i = 0; i < records.size(); ++i) {
        const KLayoutRecord& r = records[i];
        if (r.Kind == 0) continue;
        // A kind beyond the file's range is logged and skipped, and the remaining records are
        // still placed.
        if (r.Kind > KKindFile::MaxKinds) {
            LogError("interior layout: record " + std::to_string(i) + " names kind " + std::to_string(r.Kind) + "; skipped");
            continue;
        }
        Pieces.SelectFurnitureKind(r.Kind);
        // The position in the layout is passed on, gaps included, so DrawPlacedPiece finds the
        // state of the right record.
        AddKindPieces(r.Col, r.Row, static_cast<uint16_t>(i), false);
        ++Store.Count(layoutIndex);
        if (!working && layoutIndex != 0) ++Store.Count(0);
        lastCounted = static_cast<int32_t>(i);
    }
    // The loop above overwrote these through SelectFurnitureKind.
    Pieces.CurrentKind = kind;
    Pieces.CurrentCategoryFirst = first;
    Pieces.OrientationIndex = orientation;
    Pieces.Current = block;
    if (kind_ == InteriorKind::House)
        for (int32_t layer = 0; layer < KDrawLists::Layers; ++layer) Draw.SortLayer(layer);
    (void)current;
    if (working) {
        // The blocking is rebuilt after the grid was freed and the pieces are in the tables; the
        // working layout ends here, without fixed pieces.
        if (rebuildWorkingBlocking) rebuildWorkingBlocking();
        return;
    }
    if (rebuildSceneBlocking) rebuildSceneBlocking();
    if (kind_ == InteriorKind::Headquarters && placeFixedPieces) {
        // With a count of 3 the record at index 2 is tested; a kind of 93 to 97 or 160 to 162
        // there leaves the fixed pieces out.
        const int32_t count = Store.Count(layoutIndex);
        const bool beastLast = count > 0 && count - 1 < Store.RecordLimit() &&
                               IsHqBeastKind(Store.Layout(layoutIndex)[static_cast<size_t>(count - 1)].Kind);
        (void)lastCounted;
        if (!beastLast) placeFixedPieces();
    }
}

void KInteriorEngine::LoadCurrentLayout() {
    const int32_t current = Store.CurrentIndex();
    if (current < 0) {
        // A map without a layout shows no furniture.
        ClearDrawTables();
        Grid.FreeAll();
        if (rebuildSceneBlocking) rebuildSceneBlocking();
        return;
    }
    PlaceRecords(current, false);
}

void KInteriorEngine::RedrawWorkingLayout() { PlaceRecords(Store.WorkingIndex(), true); }

void KInteriorEngine::SwapWorkingAndSpare() {
    Store.SwapLayouts();
    // The draw entries still point at the records from before the swap, so they have to be
    // rebuilt.
    RedrawWorkingLayout();
}

void KInteriorEngine::BeginEditing() {
    const int32_t current = Store.CurrentIndex();
    // A copy, so that clearing the working layout below cannot touch the records still to be read.
    // Without a current layout, editing starts empty.
    const std::vector<KLayoutRecord> records = current >= 0 ? Store.Layout(current) : std::vector<KLayoutRecord>{};
    // The editor's layouts carry kind, column and row as bytes: a layout beyond them is refused before
    // anything changes.
    for (const KLayoutRecord& r : records) {
        if (r.Kind != 0 && (r.Kind > 255 || r.Col > 255 || r.Row > 255)) throw RangeError("layout record beyond 255");
        // Called for its RangeError alone; the code it returns is not used.
        if (r.Kind != 0 && kind_ == InteriorKind::Headquarters) KLayoutStore::UnitCodeOf(r.Kind);  // 1..162 only
    }
    const int32_t working = Store.WorkingIndex();
    for (KLayoutRecord& r : Store.Layout(working)) r = KLayoutRecord{};
    Store.Count(working) = 0;
    for (const KLayoutRecord& r : records) {
        if (r.Kind == 0) continue;
        // A house lets its callback place the record when one is set; otherwise the record goes
        // into the working layout as it is.
        if (kind_ == InteriorKind::House && placeForEditing) placeForEditing(r);
        else Store.AddWorkingRecord(r.Kind, r.Col, r.Row, r.Layer, r.Width, r.Depth);
    }
    // From here on the draw tables show the working layout.
    RedrawWorkingLayout();
}
