// The dots of the text fireworks and the ten slots their shows run in.
#include "world/shows/char_fire.h"

#include <algorithm>
#include <cstring>

#include "media/zor_db_cachepic.h"
#include "platform/written_rows.h"
#include "world/shows/dask_letcharfire.h"

void TDask_CharFire::Fly(uint32_t now) {
    if (state != Flying) return;
    const StraightFlight flight{startX, startY, placeX, placeY, speed};
    if (flight.At(now - flightStart, x, y)) state = Resting;
}

// Frames run across the sheet and colour rows down it, with pictureRow counted from 1: a 9 pixel
// dot in frame 2 of row 3 takes {18, 18, 27, 27}.
void TDask_CharFire::SetCell() {
    const int32_t w = CellSize();
    source = {frame * w, (pictureRow - 1) * w, (frame + 1) * w, pictureRow * w};
}

namespace {

// The table whose Run is collecting its shows' dots (there is one table; a show run on its own has none).
CharacterFireworks* cfCollectingTable = nullptr;

// A dot's cell the quick way could not take: the sheet is made ready first, or the dot draws at once,
// or through the picture cache when the sheets cannot draw it.
[[gnu::noinline]] void CfDrawDotLong(const TDask_CharFire& dot, Tzor_CachePicDB& pictures, int32_t pic, bool cell,
                                     int32_t sx, int32_t sy, platform::Surface& back) {
    const int32_t w = dot.CellSize();
    // Each of the two dot sizes has its own sheet, so a text mixing them doesn't remake one sheet
    // over and over.
    const size_t sheetIndex = w == 9 ? 1 : 0;
    CharacterFireworks& slots = TheCharFireSlots();
    ShowCellSheet& sheet = slots.dotSheets[sheetIndex];
    const int32_t row = dot.pictureRow - 1;
    // Has to precede Prepare, which may refill the sheet that cells collected earlier still point
    // into.
    if (cell) slots.BeforePrepare(&pictures, sheetIndex, pic);
    if (cell && sheet.Prepare(pictures, pic, w, w, 4, 12)) {
        // Collecting is refused when no table is running the show; the dot then goes straight to
        // the surface.
        if (!slots.CollectPrepared(&pictures, sheetIndex, pic, sx, sy, dot.frame, row))
            sheet.DrawCell(back, sx, sy, dot.frame, row);
        return;
    }
    // The dots collected so far are drawn first, so that this one still lands on top of them.
    slots.BeforeCacheDraw();
    pictures.DrawPicRect(pic, back, sx, sy, dot.source, true);
}

}  // namespace

// Draws the present cell and only then steps the animation, which goes on even without a picture.
// The result is true in the frame where the animation wraps back to 0.
bool TDask_CharFire::DrawStep(Tzor_CachePicDB* pictures, int32_t pic, int32_t viewLeft, int32_t viewTop, uint32_t now,
                              platform::Surface& back) {
    const int32_t w = CellSize();
    const int32_t row = pictureRow - 1;
    // (SetCell's cell: when the source still is it and the frame stays, the dot is left unwritten, so a
    // standing text doesn't dirty thousands of dots a frame)
    const bool current = CurrentCell();
    if (pictures && pic >= 0) {
        // The sheet draws the cell of the current frame and colour row when the source is still that cell.
        const bool cell = current && frame < 4 && row >= 0 && row < 12;
        const int32_t sx = x - viewLeft, sy = y - viewTop;
        if (!cell || !cfCollectingTable ||
            !cfCollectingTable->CollectReady(pictures, w == 9 ? 1 : 0, pic, sx, sy, frame, row))
            CfDrawDotLong(*this, *pictures, pic, cell, sx, sy, back);
    }
    return StepFrame(now, current);
}

// current must have been taken before the frame moves on. With a frameCount of 1 every step counts
// as a wrap.
bool TDask_CharFire::StepFrame(uint32_t now, bool current) {
    bool wrapped = false, advanced = false;
    if (now - frameTick > FrameMs) {
        frameTick = now;
        frame = static_cast<uint8_t>(frame + 1 >= frameCount ? 0 : frame + 1);
        wrapped = frame == 0;
        advanced = true;
    }
    // Also repairs a source rectangle that no longer matches the frame and row, even when no step
    // was due.
    if (advanced || !current) SetCell();
    return wrapped;
}

CharacterFireworks::CharacterFireworks() = default;
CharacterFireworks::~CharacterFireworks() = default;

// Slots are numbered from 1 for callers, which leaves 0 free to mean that all are taken.
int32_t CharacterFireworks::FirstFreeSlot() const {
    for (int32_t i = 0; i < fireworks::SlotCount; ++i)
        if (!slots[static_cast<size_t>(i)]) return i + 1;
    return 0;
}

void CharacterFireworks::Free(int32_t slot) {
    if (slot < 1 || slot > fireworks::SlotCount) return;
    slots[static_cast<size_t>(slot - 1)].reset();
    textLengths[static_cast<size_t>(slot - 1)] = 0;
    layers_[static_cast<size_t>(slot - 1)] = DotLayer{};  // its composed picture goes with the show
    active = false;
    for (const auto& s : slots) active = active || s != nullptr;
}

void CharacterFireworks::Clear() {
    for (int32_t slot = 1; slot <= fireworks::SlotCount; ++slot) Free(slot);
}

// A show already in the slot is destroyed by the assignment. A null show or a slot out of range
// changes nothing.
void CharacterFireworks::Place(int32_t slot, std::unique_ptr<TDask_LetCharFire> show, size_t textLength) {
    if (slot < 1 || slot > fireworks::SlotCount || !show) return;
    show->slot = slot;
    slots[static_cast<size_t>(slot - 1)] = std::move(show);
    textLengths[static_cast<size_t>(slot - 1)] = textLength;
    active = true;
}

// While a show runs, its dots are gathered as cells in the slot's layer instead of being drawn one
// by one. FinishLayer then puts them on the surface, either cell by cell or, for a text that stood
// still, as one composed picture.
void CharacterFireworks::Run(int32_t viewLeft, int32_t viewTop, uint32_t now, platform::Surface& back) {
    if (!active) return;
    bool any = false;
    target_ = back.View();
    for (int32_t slot = 1; slot <= fireworks::SlotCount; ++slot) {
        auto& show = slots[static_cast<size_t>(slot - 1)];
        if (!show) continue;
        DotLayer& layer = layers_[static_cast<size_t>(slot - 1)];
        bool running = false;
        {
            // (cleared however the show's frame ends, so a show run on its own later draws at once)
            struct Collecting {
                CharacterFireworks& table;
                Collecting(CharacterFireworks& t, DotLayer& l) : table(t) {
                    table.collecting_ = &l;
                    cfCollectingTable = &t;
                }
                ~Collecting() {
                    table.collecting_ = nullptr;
                    cfCollectingTable = nullptr;
                }
            } collecting(*this, layer);
            running = show->Run(viewLeft, viewTop, now, back);
        }
        // Finished per show and not after the loop, so higher slots cover lower ones. It also
        // precedes the reset below, so a show's last frame is still seen.
        FinishLayer(layer);
        if (!running) {
            show.reset();
            textLengths[static_cast<size_t>(slot - 1)] = 0;
            layer = DotLayer{};
            continue;
        }
        any = true;
    }
    if (!any) active = false;
}

void CharacterFireworks::BeforePrepare(const Tzor_CachePicDB* pictures, size_t sheet, int32_t pic) {
    if (!collecting_) return;
    DotLayer& layer = *collecting_;
    if (layer.pictures == pictures && layer.pics[sheet] == pic) return;
    // The sheet may be made again from another picture: what was collected from it is drawn first.
    const bool another = layer.pictures != pictures ? layer.pictures != nullptr : layer.pics[sheet] >= 0;
    if (another && !layer.cells.empty()) {
        DrawCollected(layer);
        layer.broken = true;
    }
    // The sheet counts as holding no picture until CollectPrepared records one; if Prepare fails,
    // it stays that way.
    layer.pics[sheet] = -1;
}

bool CharacterFireworks::CollectPrepared(const Tzor_CachePicDB* pictures, size_t sheet, int32_t pic, int32_t x,
                                         int32_t y, int32_t column, int32_t row) {
    if (!collecting_) return false;
    DotLayer& layer = *collecting_;
    if (layer.pictures != pictures) {
        layer.pictures = pictures;
        // The other sheet's picture number belonged to the former cache and means nothing in the
        // new one.
        layer.pics[1 - sheet] = -1;
    }
    layer.pics[sheet] = pic;
    return CollectReady(pictures, sheet, pic, x, y, column, row);
}

// The layer is marked broken even if no cell was collected: the cache draw is missing from the
// cell list, so a picture composed from that list would lack the dot.
void CharacterFireworks::BeforeCacheDraw() {
    if (!collecting_) return;
    DrawCollected(*collecting_);
    collecting_->broken = true;
}

// Must be called before the show's first dot of the frame. On success the cells are a copy of the
// last frame's, so, with none added, FinishLayer finds them equal and uses the composed picture.
// On false nothing has changed and the dots have to be drawn as usual.
bool CharacterFireworks::RepeatPreviousFrame() {
    if (!collecting_) return false;
    DotLayer& layer = *collecting_;
    // (the previous cells index the sheets as they were then: a sheet made again since may hold another picture)
    if (!layer.previousWhole || !layer.cells.empty() || layer.broken || layer.targetWidth != target_.width ||
        layer.targetHeight != target_.height ||
        layer.previousGenerations != std::array<uint32_t, 2>{dotSheets[0].Generation(), dotSheets[1].Generation()})
        return false;
    layer.cells = layer.previous;
    return true;
}

// drawn remembers how far earlier calls came: if 30 cells were drawn early and 10 more collected
// since, only those 10 are drawn now. The cells stay in the list until FinishLayer clears it.
void CharacterFireworks::DrawCollected(DotLayer& layer) {
    for (; layer.drawn < layer.cells.size(); ++layer.drawn) {
        const DotCell& c = layer.cells[layer.drawn];
        dotSheets[c.sheet].DrawCell(target_, c.x, c.y, c.column, c.row);
    }
}

void CharacterFireworks::FinishLayer(DotLayer& layer) {
    const size_t bytes = layer.cells.size() * sizeof(DotCell);
    // The order of the cells counts as well as their places. The test for 0 bytes keeps memcmp
    // away from the null pointers that empty vectors may give.
    const bool same = !layer.broken && layer.previousWhole && layer.cells.size() == layer.previous.size() &&
                      layer.targetWidth == target_.width && layer.targetHeight == target_.height &&
                      (bytes == 0 || std::memcmp(layer.cells.data(), layer.previous.data(), bytes) == 0);
    if (same) {
        // A moving text never pays for composing: the first still frame is drawn by cells, the
        // second equal one composes the picture, and later ones reuse it until a sheet is made
        // again.
        if (!layer.composed || layer.generations[0] != dotSheets[0].Generation() ||
            layer.generations[1] != dotSheets[1].Generation())
            Compose(layer);
        DrawComposed(layer, target_);
    } else {
        DrawCollected(layer);
        layer.composed = false;
    }
    // Swapping hands this frame's cells on without copying and keeps the storage of both vectors
    // for reuse. The clear below must follow it.
    layer.previous.swap(layer.cells);
    layer.previousWhole = !layer.broken;
    layer.previousGenerations = {dotSheets[0].Generation(), dotSheets[1].Generation()};
    layer.targetWidth = target_.width;
    layer.targetHeight = target_.height;
    layer.cells.clear();
    layer.drawn = 0;
    layer.broken = false;
    // With no source recorded, the first dot of the next frame doesn't look like a change of
    // picture to BeforePrepare.
    layer.pictures = nullptr;
    layer.pics = {-1, -1};
}

void CharacterFireworks::Compose(DotLayer& layer) {
    // The box starts inside out, so a layer without cells ends up with width and height 0 instead
    // of a stray rectangle.
    int32_t left = target_.width, top = target_.height, right = 0, bottom = 0;
    for (const DotCell& c : layer.cells) {
        const int32_t w = dotSheets[c.sheet].CellWidth();
        left = std::min<int32_t>(left, c.x);
        top = std::min<int32_t>(top, c.y);
        right = std::max(right, c.x + w);
        bottom = std::max(bottom, c.y + w);
    }
    // Only the part on the target is kept: cells reaching from x -5 to 40 give left 0 and width
    // 40.
    layer.left = std::max(left, 0);
    layer.top = std::max(top, 0);
    layer.width = std::max(std::min(right, target_.width) - layer.left, 0);
    layer.height = std::max(std::min(bottom, target_.height) - layer.top, 0);
    layer.pixels.assign(static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height), 0);
    const platform::PixelView picture{layer.pixels.data(), layer.width * 2, layer.width, layer.height};
    for (const DotCell& c : layer.cells)
        dotSheets[c.sheet].DrawCell(picture, c.x - layer.left, c.y - layer.top, c.column, c.row);
    // Each row keeps the range between its first and last non-zero word, since 0 means nothing was
    // drawn there. An empty row gets first equal to end and costs no drawing.
    layer.spans.assign(static_cast<size_t>(layer.height), {0, 0});
    for (int32_t y = 0; y < layer.height; ++y) {
        const uint16_t* row = picture.Row(y);
        int32_t first = 0, end = layer.width;
        while (first < end && row[first] == 0) ++first;
        while (end > first && row[end - 1] == 0) --end;
        layer.spans[static_cast<size_t>(y)] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
    }
    layer.generations = {dotSheets[0].Generation(), dotSheets[1].Generation()};
    layer.composed = true;
}

void CharacterFireworks::DrawComposed(const DotLayer& layer, const platform::PixelView& target) const {
    // The rows below are written through plain pointers, so the rectangle is reported here by
    // hand.
    platform::NoteWrite(target.pixels, target.pitch, layer.left, layer.top, layer.width, layer.height);
    for (int32_t y = 0; y < layer.height; ++y) {
        const auto [first, end] = layer.spans[static_cast<size_t>(y)];
        const uint16_t* from = layer.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(layer.width);
        uint16_t* to = target.Row(layer.top + y) + layer.left;
        // A span under 8 has no room for a block: one flush with its end would begin before the
        // span and perhaps before the row.
        if (end - first < 8) {
            for (int32_t x = first; x < end; ++x)
                if (from[x] != 0) to[x] = from[x];
            continue;
        }
        // Whole blocks, then one last block flush with the end, overlapping the one before.
        int32_t x = first;
        // A span from 3 to 23 takes blocks at 3 and 11, then the last at 15, which repeats pixels
        // 15 to 18 from the same source words.
        for (; x + 8 <= end; x += 8) BlendShowBlock(to + x, from + x);
        if (x < end) BlendShowBlock(to + end - 8, from + end - 8);
    }
}

CharacterFireworks& TheCharFireSlots() {
    static CharacterFireworks table;
    return table;
}
