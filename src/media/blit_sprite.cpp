// Sprite pixels: recolour tables, the frame buffer's expansions and the direct run draw. Built with -O3 in
// release, like the other blit files.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "media/blit_runs.h"
#include "media/sprite_buffer.h"
#include "platform/written_rows.h"

namespace {

// nint of a quotient of non-negative integers; no value here falls halfway between two integers.
constexpr int32_t RoundDiv(int32_t n, int32_t d) { return (2 * n + d) / (2 * d); }

uint16_t Pack(int32_t r, int32_t g, int32_t b) { return uint16_t((r << 11) | (g << 5) | b); }

// Each built table is a function of the colour's brightness L = r + g div 2 + b (0 … 93), through its
// grey levels on six bits (G6) and five bits (G5).
uint16_t TintOf(int32_t table, uint16_t colour) {
    const int32_t r = colour >> 11, g = (colour >> 5) & 63, b = colour & 31;
    const int32_t l = r + g / 2 + b;
    const int32_t g6 = RoundDiv(l * 63, 93), g5 = RoundDiv(l * 31, 93);
    const int32_t g6TwoThirds = RoundDiv(2 * g6, 3), g5TwoThirds = RoundDiv(2 * g5, 3);
    switch (table) {
    case 1: return Pack(g5, 0, 0);
    case 2: return Pack(0, g6, 0);
    case 3: return Pack(0, g6TwoThirds, g5);
    case 4: return Pack(g5, g6, 0);
    case 5: return Pack(g5, 0, g5);
    case 6: return Pack(0, g6, g5);
    case 7: return Pack(g5, g6, g5);
    case 8: return Pack(g5, g6TwoThirds, g5TwoThirds);
    case 9: return Pack(g5, 2 * g6 / 3, 0);
    case 21: return Pack(g5 > 24 ? 31 : 9 * g5 / 7, 3 * g6 / 7, 6 * g5 / 7);
    case 22: return Pack(g5, g6, 2 * g5 / 3);
    case 23: return Pack(0, g6TwoThirds, 2 * g5 / 3);
    case 24: return Pack(g5, 3 * g6 / 7, 0);
    case 25: return Pack(0, g6TwoThirds, 3 * g5 / 7);
    case 26: return Pack(g5TwoThirds, 0, 0);
    case 27: return Pack(0, g6TwoThirds, 0);
    case 28: return Pack(0, g6, g5);
    default: return 0;
    }
}

bool IsBuiltTable(int32_t n) { return (n >= 1 && n <= 9) || (n >= 21 && n <= 28); }

// A table is built on its first use: a session draws with a few of them at most, and each is 128 KiB.
struct TintStore {
    std::once_flag once[TintTableCount + 1];
    std::unique_ptr<uint16_t[]> built[TintTableCount + 1];
};

TintStore& Store() {
    static TintStore store;
    return store;
}

// Every number that is not built shares this table; untouched zero pages cost no memory.
uint16_t zeroTable[65536];

// One row of a frame drawn straight into the target: columns [from, to) of the frame row land at dst[from]
// onward. Stippled rows write only the columns whose target parity is odd (keepParity).
template <bool Tinted, bool Stippled>
__attribute__((always_inline)) inline void DrawSpan(const uint8_t* __restrict src, uint16_t* __restrict dst,
                                                    int32_t from, int32_t to, const uint16_t* __restrict palette,
                                                    const uint16_t* __restrict table, int32_t keepParity) {
    if constexpr (Stippled) {
        if ((from & 1) != keepParity) ++from;
        for (int32_t j = from; j < to; j += 2) {
            uint16_t c = palette[src[j]];
            if constexpr (Tinted) c = table[c];
            if (c) dst[j] = c;
        }
    } else {
        for (int32_t j = from; j < to; ++j) {
            uint16_t c = palette[src[j]];
            if constexpr (Tinted) c = table[c];
            dst[j] = c ? c : dst[j];
        }
    }
}

template <bool Tinted, bool Stippled>
void DrawRows(const FrameView& f, uint16_t* target, int32_t pitchPixels, int32_t x, int32_t y, const PicRect& clip,
              const uint16_t* palette, const uint16_t* table) {
    // A frame's index 0 is transparent only while its colour is 0; otherwise every pixel is walked.
    const bool useRuns = f.runs && palette[0] == 0;
    for (int32_t row = clip.Top; row < clip.Bottom; ++row) {
        const uint8_t* src = f.pixels + size_t(row) * size_t(f.width);
        uint16_t* dst = target + ptrdiff_t(y + row) * pitchPixels + x; // dst[j] is frame column j
        // Target x + y of column j is x + y + row + j; the kept pixels have it odd.
        const int32_t keepParity = (x + y + row + 1) & 1;
        if (!useRuns) {
            DrawSpan<Tinted, Stippled>(src, dst, clip.Left, clip.Right, palette, table, keepParity);
            continue;
        }
        const PixelRun* run = f.runs->runs.data() + f.runs->rowStart[size_t(row)];
        const PixelRun* end = f.runs->runs.data() + f.runs->rowStart[size_t(row) + 1];
        for (; run != end; ++run) {
            const int32_t from = std::max(run->left, clip.Left), to = std::min(run->right, clip.Right);
            if (from < to) DrawSpan<Tinted, Stippled>(src, dst, from, to, palette, table, keepParity);
        }
    }
}

enum class ShrinkColours { Plain, Tinted, Stippled };

// The three-quarter-size expansion: of every 4 source rows and of every 4 source columns the first is
// left out. A stippled output pixel (k, m) keeps its colour when k + m + x + y is odd; phase is x + y.
template <ShrinkColours Colours>
void ShrinkRows(uint16_t* __restrict out, const uint8_t* __restrict pixels, int32_t width, int32_t height,
                const uint16_t* __restrict palette, const uint16_t* __restrict table, uint32_t phase) {
    const size_t pitch = size_t(width);
    const int32_t wholeGroups = width / 4, rest = width % 4;
    uint32_t k = 0; // output row
    for (int32_t top = 0; top < height; top += 4) {
        const int32_t rows = std::min(4, height - top);
        const uint8_t* row = pixels + size_t(top) * pitch;
        for (int32_t r = 1; r < rows; ++r, ++k) {
            row += pitch;
            // Stippling: all ones on the pixels kept; it flips with every output column.
            uint16_t keep = ((k + phase) & 1) ? 0xFFFF : 0;
            auto colour = [&](uint8_t index) {
                uint16_t c = palette[index];
                if constexpr (Colours == ShrinkColours::Tinted) c = table[c];
                if constexpr (Colours == ShrinkColours::Stippled) {
                    c &= keep;
                    keep = uint16_t(~keep);
                }
                return c;
            };
            const uint8_t* s = row;
            for (int32_t g = 0; g < wholeGroups; ++g, s += 4, out += 3) {
                out[0] = colour(s[1]);
                out[1] = colour(s[2]);
                out[2] = colour(s[3]);
            }
            for (int32_t j = 1; j < rest; ++j) *out++ = colour(s[j]);
        }
    }
}

} // namespace

const uint16_t* TintTable(int32_t number) {
    if (number < 1 || number > TintTableCount) return nullptr;
    if (!IsBuiltTable(number)) return zeroTable;
    TintStore& s = Store();
    std::call_once(s.once[number], [&s, number] {
        s.built[number] = std::make_unique_for_overwrite<uint16_t[]>(65536);
        for (int32_t c = 0; c < 65536; ++c) s.built[number][c] = TintOf(number, uint16_t(c));
    });
    return s.built[number].get();
}

TintChoice DecodeTintCode(int32_t t, bool stipple) {
    if (t >= 31) return {t % 10 + 20, true};
    if (t >= 21) return {t, stipple};
    if (t >= 10) return {t % 10, true};
    return {std::max(t, 0), stipple};
}

void IndexRuns::Build(const uint8_t* pixels, int32_t width, int32_t height) {
    rowStart.assign(1, 0);
    runs.clear();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + size_t(y) * size_t(width);
        int32_t x = 0;
        while (x < width) {
            while (x < width && row[x] == 0) ++x;
            const int32_t left = x;
            while (x < width && row[x] != 0) ++x;
            if (x > left) runs.push_back({left, x});
        }
        rowStart.push_back(uint32_t(runs.size()));
    }
    runs.shrink_to_fit();
}

PicRect ShownPart(const FrameView& f, const uint16_t* palette) {
    if (!f.pixels || f.width <= 0 || f.height <= 0) return {};
    if (!f.runs || palette[0] != 0) return {0, 0, f.width, f.height};
    PicRect shown{f.width, f.height, 0, 0};
    const std::vector<uint32_t>& starts = f.runs->rowStart;
    for (int32_t row = 0; row < f.height && size_t(row) + 1 < starts.size(); ++row) {
        if (starts[size_t(row)] == starts[size_t(row) + 1]) continue;
        shown.Top = std::min(shown.Top, row);
        shown.Bottom = row + 1;
        shown.Left = std::min(shown.Left, f.runs->runs[starts[size_t(row)]].left);
        shown.Right = std::max(shown.Right, f.runs->runs[starts[size_t(row) + 1] - 1].right);
    }
    return shown.Empty() ? PicRect{} : shown;
}

void DrawFrameDirect(Tzor_PlainPic& target, int32_t x, int32_t y, const FrameView& f, const uint16_t* palette,
                     const uint16_t* table, bool stipple, void* owner) {
    if (!target.Loaded || !target.Pixels || !f.pixels || f.width <= 0 || f.height <= 0) return;
    const PicRect clip = ClipToDestination(x, y, f.width, f.height, target.Width, target.Height);
    if (clip.Empty()) return;
    uint16_t* px = target.Pixels;
    const int32_t pitch = target.Pitch / 2;
    platform::NoteWrite(px, target.Pitch, x + clip.Left, y + clip.Top, clip.Width(), clip.Height());
    if (table)
        (stipple ? DrawRows<true, true> : DrawRows<true, false>)(f, px, pitch, x, y, clip, palette, table);
    else
        (stipple ? DrawRows<false, true> : DrawRows<false, false>)(f, px, pitch, x, y, clip, palette, table);
    // The hit point counts only on a pixel this draw wrote.
    const int64_t hx = int64_t(SpriteHitX) - x, hy = int64_t(SpriteHitY) - y;
    if (hx < clip.Left || hx >= clip.Right || hy < clip.Top || hy >= clip.Bottom) return;
    if (stipple && ((int64_t(SpriteHitX) + SpriteHitY) & 1) == 0) return;
    const uint8_t index = f.pixels[size_t(hy) * size_t(f.width) + size_t(hx)];
    // Drawn by its runs, the frame leaves index 0 out whatever the table makes of colour 0.
    if (index == 0 && f.runs && palette[0] == 0) return;
    uint16_t c = palette[index];
    if (table) c = table[c];
    if (c) ObjectUnderPointer = owner;
}

int64_t KeepFrameColours(Tzor_PlainPic& picture, const FrameView& f, const uint16_t* palette,
                         const uint16_t* table) {
    if (!f.pixels || f.width <= 0 || f.height <= 0) return 0;
    picture.SetSize(f.width, f.height);
    if (!picture.Loaded) return 0;
    // As DrawRows: with the runs, only their pixels count (index 0 stays out whatever the table makes of it).
    const bool useRuns = f.runs && palette[0] == 0;
    for (int32_t row = 0; row < f.height; ++row) {
        const uint8_t* src = f.pixels + size_t(row) * size_t(f.width);
        uint16_t* dst = picture.Row(row);
        const auto colour = [&](int32_t from, int32_t to) {
            for (int32_t j = from; j < to; ++j) {
                const uint16_t c = palette[src[j]];
                dst[j] = table ? table[c] : c;
            }
        };
        if (!useRuns) {
            colour(0, f.width);
            continue;
        }
        std::fill_n(dst, f.width, uint16_t(0));
        if (size_t(row) + 1 >= f.runs->rowStart.size()) continue;
        const PixelRun* run = f.runs->runs.data() + f.runs->rowStart[size_t(row)];
        const PixelRun* end = f.runs->runs.data() + f.runs->rowStart[size_t(row) + 1];
        for (; run != end; ++run) colour(std::max(run->left, 0), std::min(run->right, f.width));
    }
    return ReadyKeyedPicture(picture);
}

namespace {

// Columns [0, w) of a run land at d; the lanes kept are those of parity par (0: the first pixel).
// A vector at a time, and one more flush with the run's end, worked out before the loop stores: read
// after them it would straddle two stores just made and wait for them to leave the store queue. Each
// pixel it shares with the loop gets the same value from both.
void StippleRun(const uint16_t* __restrict s, uint16_t* __restrict d, int32_t w, int32_t par) {
    typedef uint16_t V __attribute__((vector_size(16)));
    constexpr int32_t Lanes = 8;
    if (w < Lanes) {
        for (int32_t j = par; j < w; j += 2) d[j] = s[j];
        return;
    }
    const V even = {0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0};
    const V keep = par ? ~even : even;
    const auto blend = [&](int32_t at, const V& lanes) {
        V sv, dv;
        std::memcpy(&sv, s + at, sizeof sv);
        std::memcpy(&dv, d + at, sizeof dv);
        return (sv & lanes) | (dv & ~lanes);
    };
    const V last = blend(w - Lanes, ((w - Lanes) & 1) ? ~keep : keep);
    for (int32_t i = 0; i + Lanes <= w; i += Lanes) {
        const V out = blend(i, keep);
        std::memcpy(d + i, &out, sizeof out);
    }
    std::memcpy(d + w - Lanes, &last, sizeof last);
}

} // namespace

void DrawKeptStipple(Tzor_PlainPic& target, int32_t x, int32_t y, const Tzor_PlainPic& kept, void* owner) {
    if (!target.Loaded || !target.Pixels || !kept.Loaded || !kept.Pixels) return;
    const PixelRuns* runs = kept.RunForm(0);
    if (!runs) return;
    PicRect clip = ClipToDestination(x, y, kept.Width, kept.Height, target.Width, target.Height);
    clip.Top = std::max(clip.Top, runs->FirstRow());
    clip.Bottom = std::min(clip.Bottom, runs->EndRow());
    if (clip.Empty()) return;
    platform::NoteWrite(target.Pixels, target.Pitch, x + clip.Left, y + clip.Top, clip.Width(), clip.Height());
    for (int32_t row = clip.Top; row < clip.Bottom; ++row) {
        const uint16_t* src = kept.Row(row);
        uint16_t* dst = target.Row(y + row) + x; // dst[j] is picture column j
        // Target x + y of column j is x + y + row + j; the kept pixels have it odd.
        const int32_t keepParity = (x + y + row + 1) & 1;
        for (const PixelRun* run = runs->RowBegin(row); run != runs->RowEnd(row); ++run) {
            const int32_t from = std::max(run->left, clip.Left), to = std::min(run->right, clip.Right);
            if (from < to) StippleRun(src + from, dst + from, to - from, (keepParity ^ from) & 1);
        }
    }
    const int64_t hx = int64_t(SpriteHitX) - x, hy = int64_t(SpriteHitY) - y;
    if (hx < clip.Left || hx >= clip.Right || hy < clip.Top || hy >= clip.Bottom) return;
    if (((int64_t(SpriteHitX) + SpriteHitY) & 1) == 0) return;
    if (kept.Row(int32_t(hy))[hx]) ObjectUnderPointer = owner;
}

// ---- Tsernmem8bit --------------------------------------------------------------------------------------

void Tsernmem8bit::SetCapacity(int32_t width, int32_t height) {
    capacityWidth_ = std::max(width, 0);
    capacityHeight_ = std::max(height, 0);
    const int64_t bytes = int64_t(capacityWidth_) * capacityHeight_ * 2 + 8;
    if (bytes == bufferBytes_ && pixels_) return;
    bufferBytes_ = bytes;
    // Left unwritten: every expansion writes the pixels it then reports, and the buffer (some 1 MB for the
    // figures' 700 x 700) is made at start-up, long before the first figure. Zeroing it there only
    // touched every page ahead of use. The slack past the last pixel is zeroed, for reads that run over.
    const size_t count = size_t(bytes / 2);
    pixels_.reset(new uint16_t[count]);
    std::fill_n(pixels_.get() + (count - 4), 4, uint16_t(0));
    width_ = height_ = 0;
}

bool Tsernmem8bit::Fits(int64_t width, int64_t height) const {
    return pixels_ && width >= 0 && height >= 0 && width * height <= int64_t(capacityWidth_) * capacityHeight_;
}

bool Tsernmem8bit::Expand(int32_t x, int32_t y, int32_t tintCode, const uint16_t* palette, const uint8_t* pixels,
                          int32_t width, int32_t height, bool stipple) {
    width_ = height_ = 0;
    if (!Fits(width, height)) return false;
    const TintChoice tint = DecodeTintCode(tintCode, stipple);
    const uint16_t* table = tint.table ? TintTable(tint.table) : nullptr;
    uint16_t* out = pixels_.get();
    for (int32_t i = 0; i < height; ++i) {
        const uint8_t* row = pixels + size_t(i) * size_t(width);
        for (int32_t j = 0; j < width; ++j) {
            uint16_t c = palette[row[j]];
            if (table) c = table[c];
            if (tint.stipple && ((i + j + x + y) & 1) == 0) c = 0;
            *out++ = c;
        }
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Tsernmem8bit::ExpandSmall(int32_t x, int32_t y, int32_t tintCode, const uint16_t* palette,
                               const uint8_t* pixels, int32_t width, int32_t height, bool stipple) {
    width_ = height_ = 0;
    if (!Fits(width, height)) return false;
    const bool stippled = stipple || tintCode == 10;
    const uint16_t* table = !stippled && tintCode >= 1 && tintCode <= TintTableCount ? TintTable(tintCode) : nullptr;
    if (stippled)
        ShrinkRows<ShrinkColours::Stippled>(pixels_.get(), pixels, width, height, palette, nullptr,
                                            uint32_t(x) + uint32_t(y));
    else if (table)
        ShrinkRows<ShrinkColours::Tinted>(pixels_.get(), pixels, width, height, palette, table, 0);
    else
        ShrinkRows<ShrinkColours::Plain>(pixels_.get(), pixels, width, height, palette, nullptr, 0);
    width_ = width - (width + 3) / 4;
    height_ = height - (height + 3) / 4;
    return true;
}

void Tsernmem8bit::DrawTo(int32_t x, int32_t y, Tzor_PlainPic& target, bool keyFlag, void* owner) {
    picture_.Pixels = pixels_.get();
    picture_.Width = width_;
    picture_.Height = height_;
    picture_.Pitch = 2 * width_;
    picture_.Loaded = pixels_ != nullptr;
    picture_.SetKeyFlag(keyFlag);
    if (keyFlag) picture_.SetKeyColour(0);
    if (width_ > 0 && height_ > 0) target.DrawAndHitTest(owner, SpriteHitX, SpriteHitY, x, y, picture_, keyFlag);
}

bool Tsernmem8bit::CopyToBitmap(Tzor_PlainPic& bitmap, bool keyed, int32_t left, int32_t top) const {
    if (!bitmap.Loaded || left < 0 || top < 0 || int64_t(bitmap.Width) - left < width_ ||
        int64_t(bitmap.Height) - top < height_)
        return false;
    for (int32_t i = 0; i < height_; ++i) {
        const uint16_t* src = pixels_.get() + size_t(i) * size_t(width_);
        uint16_t* dst = bitmap.Row(top + i) + left;
        if (!keyed) {
            std::memcpy(dst, src, size_t(width_) * 2);
            continue;
        }
        for (int32_t j = 0; j < width_; ++j) dst[j] = src[j] ? src[j] : dst[j];
    }
    return true;
}

int64_t Tsernmem8bit::KeepAsPicture(Tzor_PlainPic& picture) const {
    if (width_ <= 0 || height_ <= 0) return 0;
    picture.SetSize(width_, height_);
    CopyToBitmap(picture, false);
    return ReadyKeyedPicture(picture);
}

int64_t ReadyKeyedPicture(Tzor_PlainPic& picture) {
    picture.SetKeyFlag(true);
    picture.SetKeyColour(0);
    picture.MakeRunForm();
    const PixelRuns* runs = picture.RunForm(0);
    return (runs ? int64_t(runs->MemoryBytes()) : 0) + int64_t(picture.Width) * picture.Height * 2;
}
