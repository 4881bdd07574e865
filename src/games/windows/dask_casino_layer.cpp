// The hall page kept as a retained picture: its own drawing is composed once into a back-surface-sized
// RGB565 picture and copied onto every frame as the stretches of pixels it drew, and composed again only
// when what it shows changes (a new revision from any of the hall's operations, a figure's blink, the
// pointer moving onto or off one of the page's live areas, or a field other code sets directly).
//
// Composing costs more than drawing the page once (the picture is cleared, drawn and searched for its
// stretches), and pays only over the frames the page then stands still. A page that changes on one frame
// after another (a pointer sweeping over the tables, messages arriving frame after frame) is drawn call by
// call instead, and composed on the first frame it shows what the frame before showed.
//
// Every call of the page draws with the colour key, and the page is composed onto a picture of 0s at the
// back surface's own coordinates and size, so copying its non-0 pixels gives the frame the calls would
// have drawn, clipped the same way.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/global.h"
#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
#include "media/pixelview.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "ui/uipaint.h"

namespace {

// Draws what the engine's painter would draw, onto the retained picture instead of the back surface.
class HallLayerPainter final : public UiPainter {
public:
    HallLayerPainter(UiPainter& engine, platform::Surface& target, Tzor_CachePicDB& pictures, Tzor_Chinese* text)
        : engine_(engine), target_(target), pictures_(pictures), text_(text) {}
    // A call the picture cannot hold was made: the page is drawn call by call instead.
    bool failed = false;

    int32_t FindPic(std::string_view name) override { return engine_.FindPic(name); }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        if (!keyed) failed = true;
        if (pic >= 0) pictures_.DrawPic(pic, target_, x, y, keyed);
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        if (!keyed) failed = true;
        if (pic >= 0) pictures_.DrawPicRect(pic, target_, x, y, {src.left, src.top, src.right, src.bottom}, keyed);
    }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override { return engine_.IsOpaqueAt(pic, x, y); }
    int32_t DrawText(int32_t fontSize, int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                     int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) override {
        // A text drawn in colour 0 would be lost among the picture's empty pixels.
        if (!keyed || textColor == 0) failed = true;
        if (!text_) return y + lineStep;
        wrapWidth = TextWrapWidth(wrapWidth);
        switch (fontSize) {
        case 1:
            return text_->DrawText20ToSurface(x, y, style, textColor, backColor, wrapWidth, lineStep, text, target_, keyed);
        case 2:
            return text_->DrawText24ToSurface(x, y, style, textColor, backColor, wrapWidth, lineStep, text, target_, keyed);
        default:
            return text_->DrawTextToSurface(x, y, style, textColor, backColor, wrapWidth, lineStep, text, target_, keyed);
        }
    }
    int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) override {
        return engine_.TextWidth(fontSize, text, style);
    }
    void FillRect(const UiRect&, uint16_t) override { failed = true; }
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override { failed = true; }

private:
    UiPainter& engine_;
    platform::Surface& target_;
    Tzor_CachePicDB& pictures_;
    Tzor_Chinese* text_;
};

// Puts the engine's painter back however composing ends.
struct HallPainterRestore {
    ~HallPainterRestore() { SetPainter(nullptr); }
};

// Bit i set when pixel i of the 32 at p is 0: the page's rows are long stretches of all 0s or of no 0 at
// all, so a row is searched 32 pixels a step.
uint32_t HallZeros32(const uint16_t* p) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto eq = [&](int32_t i) {
        return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), zero);
    };
    const uint32_t low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(eq(0), eq(8))));
    const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(eq(16), eq(24))));
    return low | high << 16;
#else
    uint32_t m = 0;
    for (uint32_t i = 0; i < 32; ++i) m |= uint32_t(p[i] == 0) << i;
    return m;
#endif
}

// The stretches of non-0 pixels of columns [from, to) of row y, in order.
void HallRowRuns(const uint16_t* row, int32_t y, int32_t from, int32_t to, std::vector<HallLayerRun>& runs) {
    bool in = false;
    int32_t start = 0, x = from;
    for (; x + 32 <= to; x += 32) {
        const uint32_t zeros = HallZeros32(row + x);
        uint32_t bit = 0;
        while (bit < 32) {
            // The next pixel from `bit` on that ends the stretch (a 0) or starts one (not 0).
            const uint32_t look = (in ? zeros : ~zeros) >> bit;
            if (look == 0) break;
            bit += static_cast<uint32_t>(__builtin_ctz(look));
            if (in) runs.push_back({y, start, x + int32_t(bit) - start});
            else start = x + int32_t(bit);
            in = !in;
        }
    }
    for (; x < to; ++x) {
        if ((row[x] != 0) == in) continue;
        if (in) runs.push_back({y, start, x - start});
        else start = x;
        in = !in;
    }
    if (in) runs.push_back({y, start, to - start});
}

// The stretches of non-0 pixels of each row, in order: of the columns `written` marks, or of whole rows
// without it.
void HallFindRuns(const platform::PixelView& v, const platform::WrittenMarks* written, std::vector<HallLayerRun>& runs) {
    runs.clear();
    for (int32_t y = 0; y < v.height; ++y) {
        if (!written) {
            HallRowRuns(v.Row(y), y, 0, v.width, runs);
            continue;
        }
        written->ForEachRun(written->Row(y), [&](int32_t first, int32_t end) { HallRowRuns(v.Row(y), y, first, end, runs); });
    }
}

bool operator==(const HallLayerRun& a, const HallLayerRun& b) { return a.y == b.y && a.x == b.x && a.count == b.count; }

// Notes the writes to the retained picture while the page is composed into it.
class HallWriteWatch {
public:
    explicit HallWriteWatch(const platform::PixelView& v) {
        buffer_.Place(v.pixels, v.pitch, v.width, v.height);
        buffer_.changed.Clear();
        tracked_ = platform::Track(buffer_);
    }
    ~HallWriteWatch() { platform::Untrack(buffer_); }
    HallWriteWatch(const HallWriteWatch&) = delete;
    HallWriteWatch& operator=(const HallWriteWatch&) = delete;
    // What was written, or null when the picture could not be watched (every row is searched then).
    const platform::WrittenMarks* Written() const { return tracked_ ? &buffer_.changed : nullptr; }

private:
    platform::TrackedBuffer buffer_;
    bool tracked_ = false;
};

}  // namespace

HallViewKey TDask_Casino::ViewKey(int32_t px, int32_t py) const {
    using namespace casinohall;
    HallViewKey k;
    k.revision = viewRevision_;
    k.left = left, k.top = top;
    if (!find<TDask_CasinoMenu>())
        for (int32_t p = 1; p <= PlacesPerPage; ++p)
            if (PlaceAt(p).hit.Holds(px, py)) {
                k.hoverPlace = p;
                break;
            }
    // The same areas the page lights up under the pointer.
    const auto in = [px, py](int32_t l, int32_t t, int32_t r, int32_t b) {
        return px >= l && px < r && py >= t && py < b;
    };
    if (in(90, 349, 218, 365)) k.hoverRows |= 1u;
    for (int32_t j = 0; j < 3; ++j)
        if (in(42, 369 + 20 * j, 170, 385 + 20 * j)) k.hoverRows |= 2u << j;
    for (int32_t i = 0; i < ListRows; ++i)
        if (in(276, 335 + 20 * i, 472, 351 + 20 * i)) k.hoverRows |= 16u << i;
    k.currentTable = currentTable, k.page = page, k.gameKind = gameKind, k.chipKind = setup.chipKind;
    k.idle = idle;
    k.tableCount = tableCount, k.firstRow = firstRow, k.selected = selected;
    k.playerCount = players.size();
    k.currentNames = currentNames;
    return k;
}

bool TDask_Casino::DrawRetainedPage(int32_t px, int32_t py) {
    // Under a painter of someone else's (a recording, a test's) the page is drawn call by call.
    UiPainter* installed = SetPainter(nullptr);
    SetPainter(installed);
    if (installed) return false;
    HallViewKey key = ViewKey(px, py);
    const bool changed = !(key == lastKey_);
    const bool streak = changed && lastChanged_;
    lastChanged_ = changed;
    if (changed) lastKey_ = key;
    if (!layerValid_ || pictureMisses_ != 0 || !(key == layerKey_)) {
        if (streak || !ComposePage(px, py)) return false;
        layerKey_ = std::move(key);
    }
    const platform::PixelView from = layer_->View();
    const platform::PixelView to = platform::BackSurface().View();
    for (const HallLayerRun& r : layerRuns_) {
        std::memcpy(to.Row(r.y) + r.x, from.Row(r.y) + r.x, static_cast<size_t>(r.count) * sizeof(uint16_t));
        platform::NoteWrite(to.pixels, to.pitch, r.x, r.y, r.count, 1);
    }
    return true;
}

bool TDask_Casino::ComposePage(int32_t px, int32_t py) {
    layerValid_ = false;
    auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures) return false;
    platform::Surface& back = platform::BackSurface();
    if (!layer_ || layer_->Width() != back.Width() || layer_->Height() != back.Height()) {
        layer_ = std::make_unique<platform::Surface>(back.Width(), back.Height());
        layerRuns_.clear();
    }
    const platform::PixelView v = layer_->View();
    for (const HallLayerRun& r : layerRuns_) std::memset(v.Row(r.y) + r.x, 0, static_cast<size_t>(r.count) * sizeof(uint16_t));
    layerRuns_.clear();
    pictureMisses_ = 0;
    HallLayerPainter painter(Painter(), *layer_, *pictures, find<Tzor_Chinese>());
    // Only the columns the page wrote are searched for its stretches.
    HallWriteWatch watch(v);
    {
        HallPainterRestore restore;
        SetPainter(&painter);
        try {
            DrawPage(px, py);
        } catch (...) {
            layer_->Fill(0);  // no stretch of a half-drawn page is known, so none may stay behind
            throw;
        }
    }
    HallFindRuns(v, watch.Written(), layerRuns_);
    if (watch.Written() && platform::VerifyWrittenRows()) {
        std::vector<HallLayerRun> whole;
        HallFindRuns(v, nullptr, whole);
        for (size_t i = 0; i < std::max(whole.size(), layerRuns_.size()); ++i)
            if (i >= whole.size() || i >= layerRuns_.size() || !(whole[i] == layerRuns_[i]))
                platform::UnmarkedWrite("hall page", i < whole.size() ? whole[i].y : layerRuns_[i].y);
    }
    if (painter.failed) return false;
    layerValid_ = true;
    return true;
}
