#include "media/zor_tpu_chin.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "media/mmxutil.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "base/errors.h"
#include "text/display.h"
#include "base/settings.h"

uint16_t FontKind = 0;
int32_t GlyphCellsInUse[GlyphCacheCount] = {100, 40, 40, 360, 200, 40};

namespace {

// ---- font files ----------------------------------------------------------------------------------------

constexpr size_t Half16Bytes = 15;
constexpr size_t Full16Bytes = 30;
constexpr size_t Half24Bytes = 48;
constexpr size_t Full24Bytes = 72;
constexpr size_t Full16Base = 256 * Half16Bytes;  // 3,840
constexpr size_t Full24Base = 256 * Half24Bytes;  // 12,288

struct FontSet {
    std::vector<uint8_t> font16;  // Font16FileBytes when loaded
    std::vector<uint8_t> font24;  // Font24FileBytes when loaded
    int32_t full16 = 0;           // full-width glyphs actually present in the 16-pixel file
    bool Loaded() const { return !font16.empty() && !font24.empty(); }
    void Release() {
        font16 = {};
        font24 = {};
        full16 = 0;
    }
};

FontSet Fonts[2];  // by kind: 0 simplified, 1 traditional

// Moves on whenever what a glyph draws from may have changed: a cell built or copied to its atlas, the
// atlases or the renderer made or freed, font files loaded or freed. A kept text is used only while the
// state it was found in lasts; counting from 1 leaves 0 to "never found".
uint64_t CellState = 1;
void CellsChanged() { ++CellState; }

int KindIndex(uint16_t kind) { return kind == 0 ? 0 : 1; }
const FontSet& CurrentFonts() { return Fonts[KindIndex(FontKind)]; }

// The font file's first `size` bytes, unscrambled in place; bytes the file does not hold stay 0 (blank
// glyphs). `held` is the file's length. One buffer of the glyphs' size is all it takes.
std::vector<uint8_t> ReadFontFile(const std::string& name, size_t size, uint8_t key, size_t& held) {
    const auto path = ResolveDataPath("font\\" + name);
    std::ifstream in;
    if (path) in.open(*path, std::ios::binary | std::ios::ate);
    const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (length < 0) throw InOutError("cannot read font\\" + name);
    held = static_cast<size_t>(length);
    std::vector<uint8_t> out(size, 0);
    const size_t n = std::min(size, held);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n)))
        throw InOutError("cannot read font\\" + name);
    // Eight bytes a step through a local pointer: a byte loop through the vector was the largest piece
    // of the client's own work before its first frame.
    uint8_t* bytes = out.data();
    const uint64_t wide = 0x0101010101010101ull * key;
    size_t i = 0;
    for (; i + sizeof wide <= n; i += sizeof wide) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        word ^= wide;
        std::memcpy(bytes + i, &word, sizeof word);
    }
    for (; i < n; ++i) bytes[i] ^= key;
    return out;
}

// ---- cache shapes --------------------------------------------------------------------------------------

constexpr GlyphCacheShape Shapes[GlyphCacheCount] = {
    {10, 17, 8, 15, 8, 9, 15, 100},     // A: 16-px half-width
    {12, 21, 10, 19, 10, 11, 19, 100},  // B: 20-px half-width (enlarged)
    {18, 26, 16, 24, 12, 13, 24, 100},  // C: 24-px half-width (12 of 16 columns shown)
    {18, 17, 16, 15, 16, 18, 15, 800},  // D: 16-px full-width
    {22, 21, 20, 19, 20, 22, 19, 400},  // E: 20-px full-width (enlarged)
    {26, 26, 24, 24, 24, 26, 24, 240},  // F: 24-px full-width
};

// Cells in use by video tier. B and E, the enlarged sizes, are used by few windows; they get about half
// the share of their 16-pixel sources.
constexpr int32_t TierCells[3][GlyphCacheCount] = {
    {100, 40, 40, 360, 200, 40},
    {100, 60, 60, 500, 300, 60},
    {100, 100, 100, 800, 400, 240},
};
constexpr int32_t AtlasColumns = 20;

std::unique_ptr<platform::Surface> Atlases[GlyphCacheCount];

// Enlarging 16-pixel glyphs to 20 pixels: which source row or column each output one repeats.
constexpr uint8_t RowMap20[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
constexpr uint8_t HalfColMap20[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
constexpr uint8_t FullColMap20[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

// Where a glyph's bits come from: rows of rowBytes bytes, most significant bit leftmost, optionally read
// through the enlarging maps. No bytes: an empty glyph.
struct GlyphBitmap {
    const uint8_t* bytes = nullptr;
    int rowBytes = 0;
    const uint8_t* colMap = nullptr;
    const uint8_t* rowMap = nullptr;
    bool Ink(int c, int r) const {
        if (!bytes) return false;
        const int sc = colMap ? colMap[c] : c;
        const int sr = rowMap ? rowMap[r] : r;
        return (bytes[sr * rowBytes + (sc >> 3)] >> (7 - (sc & 7))) & 1;
    }
};

GlyphBitmap BitmapOf(int cache, uint16_t code) {
    const FontSet& f = CurrentFonts();
    GlyphBitmap g;
    if (!f.Loaded()) return g;
    switch (cache) {
    case CacheA: return {f.font16.data() + (code & 0xFF) * Half16Bytes, 1, nullptr, nullptr};
    case CacheB: return {f.font16.data() + (code & 0xFF) * Half16Bytes, 1, HalfColMap20, RowMap20};
    case CacheC: return {f.font24.data() + (code & 0xFF) * Half24Bytes, 2, nullptr, nullptr};
    case CacheD:
        if (code < f.full16) return {f.font16.data() + Full16Base + code * Full16Bytes, 2, nullptr, nullptr};
        break;
    case CacheE:
        if (code < f.full16) return {f.font16.data() + Full16Base + code * Full16Bytes, 2, FullColMap20, RowMap20};
        break;
    case CacheF:
        if (code < Font24FullGlyphs) return {f.font24.data() + Full24Base + code * Full24Bytes, 3, nullptr, nullptr};
        break;
    }
    return g;
}

uint16_t FullIndex(uint8_t part, uint16_t number) {
    return part == 2 ? static_cast<uint16_t>(number + Tzor_Chinese::IdeographicSpace) : number;
}

// Cell key -> slot for the filled cells of one cache: open addressing with linear probing, deletion by
// shifting the following entries back, so a lookup is one or two probes and never allocates.
class CellIndex {
public:
    explicit CellIndex(size_t cells) {
        size_t capacity = 16;
        while (capacity < cells * 4) capacity *= 2;
        keys_.assign(capacity, 0);
        slots_.assign(capacity, -1);
        mask_ = capacity - 1;
    }
    int32_t Find(uint64_t key) const {
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i] < 0) return -1;
            if (keys_[i] == key) return slots_[i];
        }
    }
    void Insert(uint64_t key, int32_t slot) {
        size_t i = Home(key);
        while (slots_[i] >= 0 && keys_[i] != key) i = (i + 1) & mask_;
        keys_[i] = key;
        slots_[i] = slot;
    }
    void Erase(uint64_t key) {
        size_t i = Home(key);
        while (true) {
            if (slots_[i] < 0) return;
            if (keys_[i] == key) break;
            i = (i + 1) & mask_;
        }
        // Move back every later entry of the run whose home lies at or before the hole.
        for (size_t j = (i + 1) & mask_; slots_[j] >= 0; j = (j + 1) & mask_) {
            const size_t home = Home(keys_[j]);
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                keys_[i] = keys_[j];
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = -1;
    }

private:
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_; }
    std::vector<uint64_t> keys_;
    std::vector<int32_t> slots_;
    size_t mask_ = 0;
};

// The keyed copy of glyph cells. Cells are 8 to 26 pixels wide, too narrow for the general blit
// routines' wide vectors to pay off, so rows go in steps of 8 and 4 pixels (plain SSE2, present on
// every x86-64), then single pixels.
typedef uint16_t Pixels8 __attribute__((vector_size(16)));
typedef uint16_t Pixels4 __attribute__((vector_size(8)));

template <class V> inline void KeyedStep(const uint16_t* s, uint16_t* d, const V& key) {
    V sv, dv;
    std::memcpy(&sv, s, sizeof sv);
    std::memcpy(&dv, d, sizeof dv);
    const V clear = reinterpret_cast<V>(sv == key);
    dv = (dv & clear) | (sv & ~clear);
    std::memcpy(d, &dv, sizeof dv);
}

void GlyphRowsKeyed(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    uint16_t key) {
    const Pixels8 key8 = Pixels8{} + key;
    const Pixels4 key4 = Pixels4{} + key;
    for (int32_t y = 0; y < h; ++y) {
        const uint16_t* s = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) + int64_t(y) * srcPitch);
        uint16_t* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + int64_t(y) * dstPitch);
        int32_t i = 0;
        for (; i + 8 <= w; i += 8) KeyedStep<Pixels8>(s + i, d + i, key8);
        if (i + 4 <= w) {
            KeyedStep<Pixels4>(s + i, d + i, key4);
            i += 4;
        }
        for (; i < w; ++i) d[i] = s[i] != key ? s[i] : d[i];
    }
}

// The cache key of a cell: glyph code, style, background, text colour and font kind in one word.
uint64_t CellKey(uint16_t code, uint8_t style, uint16_t back, uint16_t text, uint16_t kind) {
    return uint64_t(code) | uint64_t(style) << 16 | uint64_t(kind & 0xFF) << 24 | uint64_t(back) << 32 |
           uint64_t(text) << 48;
}

}  // namespace

// ---- module --------------------------------------------------------------------------------------------

bool IsSimplifiedChinese(bool which) {
    if (!which) return ChineseType == 0;
    // One answer for the whole client: a locale that names no language counts as simplified, as the
    // text helpers decide, so typed GBK is never taken for Big5 on such a system.
    return IsSimplifiedSystem != 0;
}

void StartFontModule() {
    FontKind = ChineseType == 0 ? 0 : 1;
    LoadFontFiles();
}

void LoadFontFiles() {
    CellsChanged();
    const int kind = KindIndex(FontKind);
    Fonts[0].Release();
    Fonts[1].Release();
    const char* ext = kind == 0 ? "jpc" : "twn";
    const uint8_t key = TheSharedKeys().fontKey;

    size_t bigBytes = 0, smallBytes = 0;
    std::vector<uint8_t> big = ReadFontFile(std::string("tatpc2.") + ext, Font24FileBytes, key, bigBytes);
    if (bigBytes < Font24FileBytes) throw InOutError(std::string("font\\tatpc2.") + ext + " is too short");
    std::vector<uint8_t> small = ReadFontFile(std::string("tatpc1.") + ext, Font16FileBytes, key, smallBytes);
    // The simplified 16-pixel file may stop early; the traditional one must be whole.
    if (kind == 1 && smallBytes < Font16FileBytes) throw InOutError("font\\tatpc1.twn is too short");

    FontSet& set = Fonts[kind];
    set.font24 = std::move(big);
    set.font16 = std::move(small);
    const size_t held = std::min(smallBytes, Font16FileBytes);
    set.full16 = held > Full16Base ? static_cast<int32_t>((held - Full16Base) / Full16Bytes) : 0;
}

void SetFontKind(uint16_t kind) {
    const uint16_t was = FontKind;
    FontKind = kind;
    try {
        LoadFontFiles();
    } catch (const ClientError&) {
        // Back to the kind in use and its glyphs, which were read before and are read again.
        const std::exception_ptr failed = std::current_exception();
        FontKind = was;
        try {
            LoadFontFiles();
        } catch (const ClientError&) {
        }
        std::rethrow_exception(failed);
    }
    WriteChineseType(kind);
}

int32_t ToggleChineseType() {
    const int32_t next = ChineseType == 1 ? 0 : 1;
    SetFontKind(static_cast<uint16_t>(next));
    ChineseType = next;
    return next;
}

void FreeFontFiles() {
    CellsChanged();
    Fonts[0].Release();
    Fonts[1].Release();
}

int32_t LoadedFullGlyphs16() { return CurrentFonts().Loaded() ? CurrentFonts().full16 : 0; }
int32_t LoadedFullGlyphs24() { return CurrentFonts().Loaded() ? Font24FullGlyphs : 0; }

const GlyphCacheShape& ShapeOfCache(int cache) { return Shapes[std::clamp(cache, 0, GlyphCacheCount - 1)]; }

platform::Surface* GlyphAtlas(int cache) {
    return cache >= 0 && cache < GlyphCacheCount ? Atlases[cache].get() : nullptr;
}

void SetUpGlyphCaches(int32_t videoTier) {
    CellsChanged();
    const int tier = std::clamp(videoTier, 0, 2);
    for (int c = 0; c < GlyphCacheCount; ++c) {
        GlyphCellsInUse[c] = TierCells[tier][c];
        const int32_t rows = (GlyphCellsInUse[c] + AtlasColumns - 1) / AtlasColumns;
        Atlases[c] = std::make_unique<platform::Surface>(AtlasColumns * Shapes[c].cellWidth, rows * Shapes[c].cellHeight);
        Atlases[c]->Fill(0);
    }
}

void FreeGlyphAtlases() {
    CellsChanged();
    for (auto& a : Atlases) a.reset();
}

// ---- renderer ------------------------------------------------------------------------------------------

struct Tzor_Chinese::GlyphCell {
    bool filled = false;
    uint64_t key = 0;  // CellKey of what the cell holds, when filled
    Tzor_PlainPic picture;
    // The rows [inkTop, inkBottom) of the cell's atlas copy that hold a pixel other than 0: a keyed glyph
    // drawn from the atlas writes nothing outside them.
    int32_t inkTop = 0, inkBottom = INT32_MAX;
};

struct Tzor_Chinese::Cache {
    std::vector<GlyphCell> cells;
    int32_t next = 0;
    // Cell key -> slot of every filled cell, so a lookup costs a probe or two rather than a scan of up to
    // 800 cells. Keys are unique: a cell is only built on a miss.
    CellIndex index;
    explicit Cache(size_t n) : cells(n), index(n) {}
};

Tzor_Chinese::Tzor_Chinese() {
    CellsChanged();
    for (int c = 0; c < GlyphCacheCount; ++c) {
        const int32_t n = std::clamp(GlyphCellsInUse[c], 1, Shapes[c].capacity);
        auto cache = std::make_unique<Cache>(static_cast<size_t>(n));
        for (GlyphCell& cell : cache->cells) {
            cell.picture.SetSize(Shapes[c].cellWidth, Shapes[c].cellHeight);
            cell.picture.SetKeyFlag(true);
        }
        caches_.push_back(std::move(cache));
    }
}

Tzor_Chinese::~Tzor_Chinese() { CellsChanged(); }

uint16_t Tzor_Chinese::OutlineOf(uint16_t textColour) {
    switch (textColour) {
    case 0x001F: return 0x0015;
    case 0x07E0: return 0x0540;
    case 0x07FF: return 0x0575;
    case 0x8410: return 0x528A;
    case 0xC618: return 0x528A;
    case 0xF800: return 0xA800;
    case 0xF81F: return 0xA815;
    case 0xFC00: return 0xAAA0;
    case 0xFD55: return 0xAD55;
    case 0xFFE0: return 0xAD60;
    case 0xFFFF: return 0x8410;
    default: return textColour;
    }
}

void Tzor_Chinese::SetColours(int32_t textColour, int32_t backColour) {
    auto fix = [](int32_t c) { return static_cast<uint16_t>(c < 0 || c > 0xFFFE ? 0xFFFF : c); };
    TextColour = fix(textColour);
    BackColour = fix(backColour);
    OutlineColour = OutlineOf(TextColour);
}

Tzor_Chinese::CellLookup Tzor_Chinese::FindCell(int cache, uint16_t code, uint8_t style) {
    if (cache < 0 || cache >= GlyphCacheCount) throw RangeError("no such glyph cache");
    Cache& c = *caches_[static_cast<size_t>(cache)];
    const int32_t hit = c.index.Find(CellKey(code, style, BackColour, TextColour, FontKind));
    if (hit >= 0) return {hit, hit};
    const int32_t slot = c.next;
    c.next = (c.next + 1) % static_cast<int32_t>(c.cells.size());
    return {-1, slot};
}

void Tzor_Chinese::BuildCell(int cache, int32_t slot, uint16_t code, bool fullWidth) {
    CellsChanged();
    Cache& c = *caches_[static_cast<size_t>(cache)];
    GlyphCell& cell = c.cells[static_cast<size_t>(slot)];
    if (cell.filled) c.index.Erase(cell.key);
    cell.filled = true;
    cell.key = CellKey(code, TextStyle, BackColour, TextColour, FontKind);
    c.index.Insert(cell.key, slot);

    const GlyphCacheShape& s = Shapes[cache];
    Tzor_PlainPic& pic = cell.picture;
    auto px = [&](int x, int y) -> uint16_t& { return pic.Row(y)[x]; };
    for (int y = 0; y < s.cellHeight; ++y)
        std::fill_n(pic.Row(y), s.cellWidth, TextStyle == 1 ? BackColour : uint16_t(0));
    if (TextStyle != 1 && TextStyle != 2)
        for (int y = 0; y < s.boxHeight; ++y) std::fill_n(pic.Row(y), s.boxWidth, BackColour);

    (void)fullWidth;
    const GlyphBitmap bits = BitmapOf(cache, code);
    if (!bits.bytes) return;
    // Last row first, right to left: ink met later (further up and left) wins over the outline and
    // shadow of ink met earlier. The cell is two pixels larger than the box, so c + 2 and r + 2 stay
    // inside it.
    for (int r = s.boxHeight - 1; r >= 0; --r) {
        for (int col = s.boxWidth - 1; col >= 0; --col) {
            if (!bits.Ink(col, r)) continue;
            if (TextStyle == 2) {
                if (px(col + 1, r + 1) != TextColour) px(col + 1, r + 1) = ShadowColour;
            } else if (TextStyle == 1) {
                for (auto [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}})
                    if (px(col + dx, r + dy) != TextColour) px(col + dx, r + dy) = OutlineColour;
                for (auto [dx, dy] : {std::pair{2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}})
                    if (px(col + dx, r + dy) == 0) px(col + dx, r + dy) = ShadowColour;
            }
            px(col, r) = TextColour;
        }
    }
}

int32_t Tzor_Chinese::CellFor(int cache, uint16_t code, bool fullWidth) {
    const CellLookup found = FindCell(cache, code, TextStyle);
    if (found.hit >= 0) return found.hit;
    BuildCell(cache, found.slot, code, fullWidth);
    CopyCellToAtlas(cache, found.slot);
    return found.slot;
}

void Tzor_Chinese::CopyCellToAtlas(int cache, int32_t slot) {
    if (cache < 0 || cache >= GlyphCacheCount) return;
    platform::Surface* atlas = Atlases[cache].get();
    Cache& c = *caches_[static_cast<size_t>(cache)];
    if (!atlas || slot < 0 || slot >= static_cast<int32_t>(c.cells.size())) return;
    CellsChanged();
    const GlyphCacheShape& s = Shapes[cache];
    GlyphCell& cell = c.cells[static_cast<size_t>(slot)];
    // Until the copy is searched for ink, every row counts as inked: the slot may have held another glyph.
    cell.inkTop = 0, cell.inkBottom = INT32_MAX;
    const Tzor_PlainPic& pic = cell.picture;
    const int32_t ax = (slot % AtlasColumns) * s.cellWidth, ay = (slot / AtlasColumns) * s.cellHeight;
    const PicRect part = ClipToDestination(ax, ay, pic.Width, pic.Height, atlas->Width(), atlas->Height());
    if (part.Empty()) return;
    const platform::LockedPixels lock = atlas->Lock();
    if (Rgb555Display)
        BlitCopyTo555(pic.Pixels, lock.pixels, part, ax + part.Left, ay + part.Top, pic.Pitch, lock.pitch);
    else
        BlitCopy(pic.Pixels, lock.pixels, part, ax + part.Left, ay + part.Top, pic.Pitch, lock.pitch);
    atlas->Unlock();
    const platform::PixelView v = atlas->View();
    const int32_t right = std::min(ax + s.cellWidth, v.width), bottom = std::min(ay + s.cellHeight, v.height);
    const auto inked = [&](int32_t y) {
        return std::any_of(v.Row(y) + ax, v.Row(y) + right, [](uint16_t p) { return p != 0; });
    };
    int32_t top = ay, end = bottom;
    while (top < end && !inked(top)) ++top;
    while (end > top && !inked(end - 1)) --end;
    cell.inkTop = top - ay, cell.inkBottom = end - ay;
}

Tzor_Chinese::GlyphTarget::GlyphTarget(Tzor_PlainPic& picture) : view(picture.View()), loaded(picture.Loaded) {}

Tzor_Chinese::GlyphTarget::~GlyphTarget() {
    if (left_ < right_ && top_ < bottom_)
        platform::NoteWrite(view.pixels, view.pitch, left_, top_, right_ - left_, bottom_ - top_);
}

void Tzor_Chinese::GlyphTarget::Wrote(int32_t x, int32_t y, int32_t w, int32_t h) const {
    left_ = std::min(left_, x), top_ = std::min(top_, y);
    right_ = std::max(right_, x + w), bottom_ = std::max(bottom_, y + h);
}

void Tzor_Chinese::DrawGlyph(int cache, uint16_t code, bool fullWidth, int32_t x, int32_t y, bool transparent,
                             const GlyphTarget& target) {
    const int32_t slot = CellFor(cache, code, fullWidth);
    if (!target.loaded) throw GeneralError("memory not load");
    // Only glyphs copied from an atlas are kept; a kept text with any other is walked every time.
    bool fromAtlas = false;
    Tzor_PlainPic& pic = caches_[static_cast<size_t>(cache)]->cells[static_cast<size_t>(slot)].picture;
    const GlyphCacheShape& s = Shapes[cache];
    const int32_t w = TextStyle == 1 ? s.outlinedWidth : s.drawnWidth;
    platform::PixelView from = pic.View();
    PicRect src{0, 0, w, s.drawnHeight};
    uint16_t key = 0;
    bool convert = false;
    if (target.display) {
        const int32_t ax = (slot % AtlasColumns) * s.cellWidth, ay = (slot / AtlasColumns) * s.cellHeight;
        const platform::Surface* atlas = Atlases[cache].get();
        if (atlas && ax + s.cellWidth <= atlas->Width() && ay + s.cellHeight <= atlas->Height()) {
            // The atlas copy of the cell, already in the display's pixel format; keyed, only its inked
            // rows are gone through.
            from = atlas->View();
            src = {ax, ay, ax + w, ay + s.drawnHeight};
            if (transparent) {
                const GlyphCell& cell = caches_[static_cast<size_t>(cache)]->cells[static_cast<size_t>(slot)];
                const int32_t inkTop = std::min(cell.inkTop, s.drawnHeight);
                src.Top = ay + inkTop;
                src.Bottom = ay + std::clamp(cell.inkBottom, inkTop, s.drawnHeight);
                y += inkTop;
                if (src.Bottom <= src.Top) return;  // a blank glyph
                fromAtlas = true;
            }
        } else {
            // No atlas place for this cell: copy from the cell itself.
            convert = Rgb555Display;
        }
    } else {
        // Cells are drawn into pictures as they are, keyed by their own background.
        if (transparent) pic.SetKeyColour(BackColour);
        key = pic.KeyColour;
    }
    // The source rectangle lies inside its picture by construction; the check keeps a cache shape that
    // ever broke that from reading past the picture. Clipping against the target is done inline: it runs
    // once per glyph.
    if (keeping_ && !fromAtlas) keeping_->keepable_ = false;
    if (from.Empty() || target.view.Empty() || src.Right > from.width || src.Bottom > from.height) return;
    const int64_t left = std::max<int64_t>(0, -int64_t(x)), top = std::max<int64_t>(0, -int64_t(y));
    const int64_t right = std::min<int64_t>(src.Width(), int64_t(target.view.width) - x);
    const int64_t bottom = std::min<int64_t>(src.Height(), int64_t(target.view.height) - y);
    if (keeping_ && (left > 0 || top > 0 || right < src.Width() || bottom < src.Height())) keeping_->clipped_ = true;
    if (right <= left || bottom <= top) return;
    const PicRect part{src.Left + int32_t(left), src.Top + int32_t(top), src.Left + int32_t(right),
                       src.Top + int32_t(bottom)};
    const int32_t dx = x + int32_t(left), dy = y + int32_t(top);
    uint16_t* const out = target.view.pixels;
    const int32_t outPitch = target.view.pitch;
    if (convert && transparent)
        BlitKeyedTo555(from.pixels, out, part, dx, dy, key, from.pitch, outPitch);
    else if (convert)
        BlitCopyTo555(from.pixels, out, part, dx, dy, from.pitch, outPitch);
    else if (transparent) {
        // The keyed glyph rows are written here, not by a blit routine: the frame's marks need them, and
        // get them with the text's other glyphs when the target goes.
        GlyphRowsKeyed(from.Row(part.Top) + part.Left, from.pitch, target.view.Row(dy) + dx, outPitch, part.Width(),
                       part.Height(), key);
        target.Wrote(dx, dy, part.Width(), part.Height());
        if (keeping_) {
            keeping_->glyphs_.push_back({from.Row(part.Top) + part.Left, from.pitch, dx, dy,
                                         static_cast<int16_t>(part.Width()), static_cast<int16_t>(part.Height())});
            keeping_->left_ = std::min(keeping_->left_, dx), keeping_->top_ = std::min(keeping_->top_, dy);
            keeping_->right_ = std::max(keeping_->right_, dx + part.Width());
            keeping_->bottom_ = std::max(keeping_->bottom_, dy + part.Height());
        }
    }
    else
        BlitCopy(from.pixels, out, part, dx, dy, from.pitch, outPitch);
}

// Texts of up to MaxBytes bytes, one slot per hash: a window redrawn call by call draws the same names
// and labels frame after frame, and finds them here as the glyph rows to copy from the atlases, without
// converting, looking up and clipping each character again. At most Slots x MaxBytes glyphs are kept.
struct Tzor_Chinese::RecentTexts {
    static constexpr size_t Slots = 256, MaxBytes = 96;
    struct Entry {
        uint64_t hash = 0;
        Size size = Size::Px16;
        int64_t below = 0;  // what the walk returned, less the y it drew at
        KeptText kept{std::string(), 0, 0, 0, 0, 0};
    };
    std::array<Entry, Slots> slots;
};

namespace {

uint64_t RecentTextHash(int32_t size, int32_t style, uint16_t textColour, uint16_t backColour, int32_t wrapWidth,
                        int32_t lineStep, std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ULL; };
    for (const char c : text) mix(static_cast<uint8_t>(c));
    mix(uint64_t(uint32_t(size)) << 8 | uint64_t(uint8_t(style)));
    mix(uint64_t(textColour) << 16 | backColour);
    mix(uint64_t(uint32_t(wrapWidth)) << 32 | uint32_t(lineStep));
    return h ^ h >> 29;
}

}  // namespace

template <class Walk>
bool Tzor_Chinese::KeepWalk(KeptText& kept, int32_t x, int32_t y, const platform::PixelView& view, const Walk& walk) {
    kept.cellState_ = 0;
    kept.glyphs_.clear();
    kept.keepable_ = true;
    kept.clipped_ = false;
    kept.left_ = INT32_MAX, kept.top_ = INT32_MAX, kept.right_ = INT32_MIN, kept.bottom_ = INT32_MIN;
    const uint64_t before = CellState;
    {
        struct Keeping {
            KeptText*& slot;
            ~Keeping() { slot = nullptr; }
        } keeping{keeping_ = &kept};
        walk();
    }
    // A walk that built a cell may have reused the slot of a glyph it drew earlier: the next one, with
    // every cell in place, is kept instead.
    if (!kept.keepable_ || CellState != before) return false;
    kept.cellState_ = before;
    kept.fontKind_ = FontKind;
    kept.x_ = x, kept.y_ = y;
    kept.targetWidth_ = view.width, kept.targetHeight_ = view.height;
    return true;
}

int32_t Tzor_Chinese::DrawText(Size size, int32_t x, int32_t y, int32_t style, uint16_t textColour,
                               uint16_t backColour, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                               const GlyphTarget& target, bool transparent) {
    // Only keyed texts onto the display are kept: their glyphs come from the atlases, which stay put
    // while no cell changes. A kept text's own walk (keeping_) goes its own way.
    if (!transparent || !target.display || keeping_ || text.size() > RecentTexts::MaxBytes)
        return static_cast<int32_t>(
            WalkAndDraw(size, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent));
    if (!recent_) recent_ = std::make_unique<RecentTexts>();
    const uint64_t hash = RecentTextHash(static_cast<int32_t>(size), style, textColour, backColour, wrapWidth, lineStep, text);
    RecentTexts::Entry& e = recent_->slots[hash % RecentTexts::Slots];
    KeptText& k = e.kept;
    const platform::PixelView& view = target.view;
    if (e.hash == hash && k.cellState_ == CellState && k.fontKind_ == FontKind && e.size == size &&
        k.style_ == style && k.textColour_ == textColour && k.backColour_ == backColour && k.wrapWidth_ == wrapWidth &&
        k.lineStep_ == lineStep && k.text_ == text) {
        // The same glyphs at the same offsets from (x, y): drawn again where the walk drew them, or moved
        // where none of them was cut and all of them land inside the target.
        const int64_t dx = int64_t(x) - k.x_, dy = int64_t(y) - k.y_;
        const bool inside = !k.clipped_ && k.left_ < k.right_ && k.left_ + dx >= 0 && k.top_ + dy >= 0 &&
                            k.right_ + dx <= view.width && k.bottom_ + dy <= view.height;
        if (inside || k.Holds(x, y, view)) {
            k.DrawGlyphs(view, dx, dy);
            if (k.left_ < k.right_)
                target.Wrote(int32_t(k.left_ + dx), int32_t(k.top_ + dy), k.right_ - k.left_, k.bottom_ - k.top_);
            return static_cast<int32_t>(e.below + y);
        }
    }
    e.hash = 0;
    k.text_.assign(text);
    k.style_ = style, k.textColour_ = textColour, k.backColour_ = backColour;
    k.wrapWidth_ = wrapWidth, k.lineStep_ = lineStep;
    int64_t below = 0;
    if (KeepWalk(k, x, y, view, [&] {
            below = WalkAndDraw(size, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent);
        })) {
        e.hash = hash;
        e.size = size;
        e.below = below - y;
    }
    return static_cast<int32_t>(below);
}

bool Tzor_Chinese::KeptText::Holds(int32_t x, int32_t y, const platform::PixelView& view) const {
    return cellState_ == CellState && fontKind_ == FontKind && x_ == x && y_ == y && targetWidth_ == view.width &&
           targetHeight_ == view.height;
}

void Tzor_Chinese::KeptText::DrawGlyphs(const platform::PixelView& view, int64_t dx, int64_t dy) const {
    for (const Glyph& g : glyphs_)
        GlyphRowsKeyed(g.from, g.fromPitch, view.Row(int32_t(g.y + dy)) + (g.x + dx), view.pitch, g.width, g.height, 0);
}

void Tzor_Chinese::DrawKeptText(int32_t x, int32_t y, KeptText& kept, platform::Surface& target) {
    const platform::PixelView view = target.View();
    if (kept.Holds(x, y, view)) {
        // The glyphs the walk drew, each wholly inside the target as it was then and is now.
        kept.DrawGlyphs(view, 0, 0);
        if (kept.left_ < kept.right_)
            platform::NoteWrite(view.pixels, view.pitch, kept.left_, kept.top_, kept.right_ - kept.left_,
                                kept.bottom_ - kept.top_);
        return;
    }
    KeepWalk(kept, x, y, view, [&] {
        DrawText(Size::Px16, x, y, kept.style_, kept.textColour_, kept.backColour_, kept.wrapWidth_, kept.lineStep_,
                 kept.text_, target, true);
    });
}

void Tzor_Chinese::DrawHalfGlyph16(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t value) {
    DrawGlyph(CacheA, value, false, x, y, transparent, target);
}
void Tzor_Chinese::DrawFullGlyph16(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t part,
                                   uint16_t number) {
    DrawGlyph(CacheD, FullIndex(part, number), true, x, y, transparent, target);
}
void Tzor_Chinese::DrawHalfGlyph20(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t value) {
    DrawGlyph(CacheB, value, false, x, y, transparent, target);
}
void Tzor_Chinese::DrawFullGlyph20(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t part,
                                   uint16_t number) {
    DrawGlyph(CacheE, FullIndex(part, number), true, x, y, transparent, target);
}
void Tzor_Chinese::DrawHalfGlyph24(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t value) {
    DrawGlyph(CacheC, value, false, x, y, transparent, target);
}
void Tzor_Chinese::DrawFullGlyph24(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t part,
                                   uint16_t number) {
    DrawGlyph(CacheF, FullIndex(part, number), true, x, y, transparent, target);
}

size_t Tzor_Chinese::CopyGlyphBits(uint8_t* destination, size_t capacity, int32_t kind, int32_t lastOffset) {
    size_t size;
    bool big;
    switch (kind) {
    case 1: size = Full16Bytes, big = false; break;
    case 2: size = Half16Bytes, big = false; break;
    case 3: size = Full24Bytes, big = true; break;
    case 4: size = Half24Bytes, big = true; break;
    default: return 0;
    }
    const FontSet& set = Fonts[IsSimplifiedChinese(false) ? 0 : 1];
    const std::vector<uint8_t>& file = big ? set.font24 : set.font16;
    if (!destination || capacity < size || lastOffset < 0) return 0;
    const int64_t first = int64_t(lastOffset) - int64_t(size) + 1;
    if (first < 0 || static_cast<size_t>(lastOffset) >= file.size()) return 0;
    std::memcpy(destination, file.data() + first, size);
    return size;
}

const Tzor_PlainPic& Tzor_Chinese::CellPicture(int cache, int32_t slot) const {
    if (cache < 0 || cache >= GlyphCacheCount) throw RangeError("no such glyph cache");
    const Cache& c = *caches_[static_cast<size_t>(cache)];
    if (slot < 0 || slot >= static_cast<int32_t>(c.cells.size())) throw RangeError("no such glyph cell");
    return c.cells[static_cast<size_t>(slot)].picture;
}

int32_t Tzor_Chinese::CellsInUse(int cache) const {
    return cache >= 0 && cache < GlyphCacheCount ? static_cast<int32_t>(caches_[static_cast<size_t>(cache)]->cells.size())
                                                 : 0;
}
