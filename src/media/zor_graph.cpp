/*
 * Holds 16-bit pictures in memory, fills them from archive entries or 24-bit rows, and draws one
 * onto another with clipping. A draw checks that its target is loaded, offers the blit to the
 * observer, cuts the source rectangle to what lands on the target, then takes the source's
 * prebuilt runs when they match the key, or else the per-pixel blit. The hit-testing draws also
 * compare the pointer with the pixels they cover and record the owner in a shared global. Runs are
 * tied to a buffer address, size and key, so code that replaces or refills pixels drops them
 * first.
 */
#include "media/zor_graph.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "media/blit_runs.h"
#include "media/zor_file.h"
#include "base/bytes.h"
#include "base/errors.h"

bool Rgb555Display = false;
int32_t SpriteHitX = 0;
int32_t SpriteHitY = 0;
// Set by the hit-testing draws on a hit and left alone on a miss, so when pictures overlap the one
// drawn last wins. Nothing here clears it; a caller that wants a fresh answer resets it before
// drawing.
void* ObjectUnderPointer = nullptr;

Tzor_PlainPic SceneFramePic(800, 600);
Tzor_PlainPic LightMapPic(800, 600);

namespace {

// Room after the last pixel: callers may still hand these buffers to code that works in groups of four.
constexpr size_t SlackPixels = 4;
// Pictures made here hold fewer than 2^30 pixels in rows of fewer than 2^30: Pitch (2 x width) and every
// byte count (2 x pixels) stay inside 32 bits, even for a picture with no rows at all.
constexpr int64_t MaxPixels = int64_t(1) << 30;

// The pixels themselves are left uninitialised; only the slack is zeroed. Because of the slack,
// even a 0 x 0 picture gets a non-null buffer.
std::unique_ptr<uint16_t[]> AllocatePixels(int32_t width, int32_t height) {
    const size_t count = size_t(width) * size_t(height);
    std::unique_ptr<uint16_t[]> buffer(new uint16_t[count + SlackPixels]);
    std::fill_n(buffer.get() + count, SlackPixels, uint16_t(0));
    return buffer;
}

// Takes 64-bit values so that the product of two 32-bit sizes cannot overflow. The separate width
// test matters when height is 0: the product is then 0 and would let a width of any size through
// to the pitch.
bool SizeAllowed(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width * height < MaxPixels && width < MaxPixels;
}

// Edges are half-open: left and top belong to the rectangle, right and bottom do not. The sums run
// in 64 bits because positions far off the target would overflow 32. Narrowing the result loses
// nothing, since one of the two rectangles always comes from 32-bit edges and the overlap lies
// inside it.
PicRect Intersect(int64_t l1, int64_t t1, int64_t r1, int64_t b1, int64_t l2, int64_t t2, int64_t r2,
                  int64_t b2) {
    const int64_t l = std::max(l1, l2), t = std::max(t1, t2), r = std::min(r1, r2), b = std::min(b1, b2);
    if (r <= l || b <= t) return {};
    return {int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
}

bool Inside(const PicRect& r, int64_t x, int64_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Both tests are needed: an empty picture still has a buffer, and a borrowed one may have a size
// but a null pointer.
bool HasPixels(const Tzor_MemSur& pic) {
    return pic.Pixels != nullptr && pic.Width > 0 && pic.Height > 0;
}

} // namespace

// ---- clipping ------------------------------------------------------------------------------------------

PicRect ClipToDestination(int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
    // The destination seen in source coordinates, cut to the source.
    return Intersect(-int64_t(x), -int64_t(y), int64_t(dw) - x, int64_t(dh) - y, 0, 0, sw, sh);
}

// Cuts r first to the source, then to the part that lands on the destination, all in source
// coordinates. Columns 10 to 30 drawn at x = -5 give left = 10 + 5 = 15, so columns 15 to 30
// remain.
PicRect ClipRectToDestination(int32_t x, int32_t y, const PicRect& r, int32_t sw, int32_t sh, int32_t dw,
                              int32_t dh) {
    const PicRect inSource = Intersect(r.Left, r.Top, r.Right, r.Bottom, 0, 0, sw, sh);
    if (inSource.Empty()) return {};
    // The source point that falls on destination (0, 0). It is taken from r as given, not from the
    // cut rectangle, so trimming r at the source's edge does not shift the picture.
    const int64_t left = int64_t(r.Left) - x, top = int64_t(r.Top) - y;
    return Intersect(inSource.Left, inSource.Top, inSource.Right, inSource.Bottom, left, top, left + dw,
                     top + dh);
}

// ---- Tzor_MemSur -----------------------------------------------------------------------------------------

void Tzor_MemSur::SetKeyFlag(bool on) {
    KeyFlag = on;
}
void Tzor_MemSur::SetKeyColour(uint16_t colour) {
    KeyColour = colour;
}

// A point outside the picture matches any colour, so a test against the key colour treats it as
// see-through.
bool Tzor_MemSur::IsColourAt(int32_t x, int32_t y, uint16_t colour) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height || Pixels == nullptr) return true;
    return PixelAt(x, y) == colour;
}

// Points with an even x + y answer true without being read: (1, 1) matches any colour, while (1,
// 0) is compared.
bool Tzor_MemSur::IsColourAtStipple(int32_t x, int32_t y, uint16_t colour) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height || Pixels == nullptr) return true;
    if (((x + y) & 1) == 0) return true;
    return PixelAt(x, y) == colour;
}

// ---- Tzor_PlainPic: buffers and loading -----------------------------------------------------------------

Tzor_PlainPic::Tzor_PlainPic(int32_t width, int32_t height) {
    SetSize(width, height);
}

Tzor_PlainPic::~Tzor_PlainPic() = default;

Tzor_PlainPic::Tzor_PlainPic(Tzor_PlainPic&& other) noexcept {
    Adopt(other);
}

Tzor_PlainPic& Tzor_PlainPic::operator=(Tzor_PlainPic&& other) noexcept {
    // Adopting itself would end by clearing the size and pixel pointer just taken over.
    if (this != &other) Adopt(other);
    return *this;
}

// The buffer keeps its address when its ownership moves, so runs copied with the base part still
// match the pixels. The other picture ends up unloaded, and drawing into it throws until it gets a
// new buffer.
void Tzor_PlainPic::Adopt(Tzor_PlainPic& other) noexcept {
    Tzor_MemSur::operator=(other);
    BorrowedPixels = other.BorrowedPixels;
    storage_ = std::move(other.storage_);
    other.Width = other.Height = other.Pitch = 0;
    other.Pixels = nullptr;
    other.Loaded = false;
    other.BorrowedPixels = false;
}

void Tzor_PlainPic::SetSize(int32_t width, int32_t height) {
    if (!SizeAllowed(width, height)) throw RangeError("picture size out of range");
    // New pixels: a later buffer at the address the runs were built from must not pass for their pixels.
    DropRunForm();
    // Allocated before the old buffer is let go: if this throws, the picture still has its former
    // size and pixels and has lost only its runs.
    auto buffer = AllocatePixels(width, height);
    storage_ = std::move(buffer);
    Pixels = storage_.get();
    Width = width;
    Height = height;
    Pitch = 2 * width;
    Loaded = true;
    BorrowedPixels = false;
}

// The caller keeps ownership and must keep the pixels alive while this picture uses them. Pitch is
// in bytes and may exceed 2 x width, so code that walks the picture must step by rows.
void Tzor_PlainPic::Borrow(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
    if (!SizeAllowed(width, height) || pitch < 2 * int64_t(width))
        throw RangeError("borrowed buffer out of range");
    DropRunForm();
    storage_.reset();
    Pixels = pixels;
    Width = width;
    Height = height;
    Pitch = pitch;
    Loaded = true;
    BorrowedPixels = true;
}

void Tzor_PlainPic::Release() {
    DropRunForm();
    storage_.reset();
    Pixels = nullptr;
    Width = Height = Pitch = 0;
    Loaded = false;
    BorrowedPixels = false;
}

// An entry is width and height as 32-bit integers, followed by the 16-bit pixels row by row. On
// failure the picture becomes 0 x 0 but stays loaded, so later draws into it do nothing instead of
// throwing.
bool Tzor_PlainPic::LoadRawFromMrg(Tzor_MrgFile& archive, int32_t entry) {
    DropRunForm();
    const int32_t size = archive.EntrySize(entry);
    if (size < 8) {
        SetSize(0, 0);
        return false;
    }
    char head[8] = {};
    // ReadAt puts the entry's cursor at 4 and the next Read moves it to 8, which is where the
    // pixel reads below carry on. Their order therefore matters.
    archive.ReadAt(entry, head, 4, 0);
    archive.Read(entry, head + 4, 4);
    bytes::Cursor in(std::string_view(head, sizeof head));
    const int32_t w = in.I32(), h = in.I32();
    // Archive reads may run on into the following entry, so the size is checked here. A 10 x 10
    // picture needs 200 bytes of pixels and thus an entry of at least 208.
    if (!SizeAllowed(w, h) || int64_t(w) * h * 2 > int64_t(size) - 8) {
        SetSize(0, 0);
        return false;
    }
    // With an unchanged size the present buffer is refilled in place, including a borrowed one,
    // whose pitch may be wider than its rows.
    if (!Loaded || w != Width || h != Height) SetSize(w, h);
    if (w == 0 || h == 0) return true;
    if (Pitch == 2 * w) {
        archive.Read(entry, Pixels, 2 * w * h);
    } else {
        for (int32_t row = 0; row < h; ++row)
            archive.Read(entry, Row(row), 2 * w);
    }
    return true;
}

// Converts into the size the picture already has; it never resizes. A stride of 0 means rows
// without padding, and a negative one is refused. The last row needs only its pixels, not its
// padding.
bool Tzor_PlainPic::LoadFrom24Bit(const uint8_t* rows, size_t size, int32_t rowStride) {
    DropRunForm();
    if (!HasPixels(*this)) return Width == 0 || Height == 0;
    const int64_t rowBytes = int64_t(Width) * 3;
    const int64_t stride = rowStride == 0 ? rowBytes : rowStride;
    if (rows == nullptr || stride < rowBytes || (int64_t(Height) - 1) * stride + rowBytes > int64_t(size))
        return false;
    for (int32_t y = 0; y < Height; ++y) {
        const uint8_t* p = rows + y * stride;
        // The first byte of a pixel goes to the low five bits, the second to the middle six, the
        // third to the top five: bytes 8, 4, 8 become 1 + 32 + 2048 = 0x0821.
        uint16_t* out = Row(y);
        for (int32_t x = 0; x < Width; ++x, p += 3)
            out[x] = static_cast<uint16_t>((p[0] >> 3) | ((p[1] >> 2) << 5) | ((p[2] >> 3) << 11));
    }
    return true;
}

// ---- run form ------------------------------------------------------------------------------------------

void Tzor_MemSur::MakeRunForm() {
    if (!HasPixels(*this)) {
        DropRunForm();
        return;
    }
    // The runs describe the pixels and key colour of this moment, so this has to be called after
    // the picture is filled and its key set.
    runs_ = std::make_shared<const PixelRuns>(View(), KeyColour);
    runsPixels_ = Pixels;
}

// Null sends the caller to the per-pixel blit. Pixels overwritten at the same address cannot be
// noticed here; whoever changes them must drop the runs or build them again.
const PixelRuns* Tzor_MemSur::RunForm(uint16_t key) const {
    return runs_ && runsPixels_ == Pixels && runs_->Fits(Width, Height, key) ? runs_.get() : nullptr;
}

// ---- Tzor_PlainPic: the blit family -----------------------------------------------------------------------

void Tzor_PlainPic::RequireLoaded() const {
    if (!Loaded) throw GeneralError("memory not load");
}

namespace {

// The key of the additive, blended and brightness forms: the source's own key when asked for and set,
// otherwise black, which these forms never draw.
uint16_t BlendKey(const Tzor_MemSur& src, bool useKey) {
    return useKey && src.KeyFlag ? src.KeyColour : 0;
}

// dx and dy are where the clip's top-left lands on the destination. They mean something only while
// the clip is not empty, so callers test Empty first.
struct Placement {
    PicRect clip; // in source pixels
    int32_t dx = 0, dy = 0;
    bool Empty() const { return clip.Empty(); }
};

// Moves the destination along with the cut edge: a picture 36 wide at x = -10 keeps columns 10 to
// 36 and starts at dx = 0.
Placement PlaceWhole(const Tzor_MemSur& dst, int32_t x, int32_t y, const Tzor_MemSur& src) {
    if (!HasPixels(src) || !HasPixels(dst)) return {};
    Placement p;
    p.clip = ClipToDestination(x, y, src.Width, src.Height, dst.Width, dst.Height);
    p.dx = x + p.clip.Left;
    p.dy = y + p.clip.Top;
    return p;
}

Placement PlaceRect(const Tzor_MemSur& dst, int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& r) {
    if (!HasPixels(src) || !HasPixels(dst)) return {};
    Placement p;
    p.clip = ClipRectToDestination(x, y, r, src.Width, src.Height, dst.Width, dst.Height);
    // x is where r's corner goes, so only the columns cut off r move the start. With r.Left = 10,
    // a clip starting at 15 and x = -5, dx is 0.
    p.dx = x + (p.clip.Left - r.Left);
    p.dy = y + (p.clip.Top - r.Top);
    return p;
}

// A keyed draw through the source's run form; false when it has none for that key.
bool ThroughRuns(RunMode mode, Tzor_PlainPic& dst, const Placement& p, const Tzor_MemSur& src, uint16_t key,
                 uint16_t tint = 0, int32_t param = 0, int32_t phase = 0) {
    const PixelRuns* runs = src.RunForm(key);
    if (!runs) return false;
    BlitRuns(mode, src.Pixels, dst.Pixels, p.clip, p.dx, p.dy, *runs, tint, param, src.Pitch, dst.Pitch, phase);
    return true;
}

// The key applies only when the caller asks for it and the source has its flag on; otherwise the
// pixels are copied opaquely, key colour included.
void CopyOrKey(Tzor_PlainPic& dst, const Placement& p, const Tzor_MemSur& src, bool useKey) {
    if (p.Empty()) return;
    if (useKey && src.KeyFlag) {
        if (!ThroughRuns(RunMode::Keyed, dst, p, src, src.KeyColour))
            BlitKeyed(src.Pixels, dst.Pixels, p.clip, p.dx, p.dy, src.KeyColour, src.Pitch, dst.Pitch);
    } else
        BlitCopy(src.Pixels, dst.Pixels, p.clip, p.dx, p.dy, src.Pitch, dst.Pitch);
}

// Parity of the first drawn pixel's destination, so the checkerboard stays fixed to the target
// however the picture is moved or clipped. A clip landing on (3, 4) starts in phase 1.
int32_t StipplePhase(const Placement& p) {
    return (p.dx + p.dy) & 1;
}

// P = the hit point in source coordinates (rectangle forms add the rectangle's corner): it has to lie
// on a pixel that this draw actually wrote.
struct HitPoint {
    int64_t x, y;
};

} // namespace

// Passes the rectangle and position as asked for, before clipping. Observer must be set when this
// runs.
bool Tzor_PlainPic::Notify(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect* rect, BlitMode mode,
                           bool useKey, int32_t value) const {
    return Observer->DrawsBlit(*this, BlitEvent{src, rect ? *rect : src.Bounds(), x, y, mode, useKey, value});
}

void Tzor_PlainPic::Draw(int32_t x, int32_t y, const Tzor_MemSur& src, bool useKey) {
    RequireLoaded();
    // True means the observer has taken over the draw, so no pixel is written here.
    if (Observe(x, y, src, nullptr, BlitMode::Plain, useKey)) return;
    CopyOrKey(*this, PlaceWhole(*this, x, y, src), src, useKey);
}

void Tzor_PlainPic::DrawRect(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& r, bool useKey) {
    RequireLoaded();
    if (Observe(x, y, src, &r, BlitMode::Plain, useKey)) return;
    CopyOrKey(*this, PlaceRect(*this, x, y, src, r), src, useKey);
}

// Skips the source's key colour even when its key flag is off, unlike the plain draws.
void Tzor_PlainPic::DrawTinted(int32_t x, int32_t y, const Tzor_MemSur& src, uint16_t tint) {
    RequireLoaded();
    if (Observe(x, y, src, nullptr, BlitMode::Tinted, true, tint)) return;
    const Placement p = PlaceWhole(*this, x, y, src);
    if (!p.Empty() && !ThroughRuns(RunMode::Tinted, *this, p, src, src.KeyColour, tint))
        BlitTinted(src.Pixels, Pixels, p.clip, p.dx, p.dy, src.KeyColour, tint, src.Pitch, Pitch);
}

void Tzor_PlainPic::DrawRectTinted(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& r,
                                   uint16_t tint) {
    RequireLoaded();
    if (Observe(x, y, src, &r, BlitMode::Tinted, true, tint)) return;
    const Placement p = PlaceRect(*this, x, y, src, r);
    if (!p.Empty() && !ThroughRuns(RunMode::Tinted, *this, p, src, src.KeyColour, tint))
        BlitTinted(src.Pixels, Pixels, p.clip, p.dx, p.dy, src.KeyColour, tint, src.Pitch, Pitch);
}

void Tzor_PlainPic::DrawAdditive(int32_t x, int32_t y, const Tzor_MemSur& src, bool useKey) {
    RequireLoaded();
    if (Observe(x, y, src, nullptr, BlitMode::Additive, useKey)) return;
    const Placement p = PlaceWhole(*this, x, y, src);
    // The fallback must use the same key as the run form, or the picture would change with whether
    // runs were built.
    if (!p.Empty() && !ThroughRuns(RunMode::Additive, *this, p, src, BlendKey(src, useKey)))
        BlitAdditive(src.Pixels, Pixels, p.clip, p.dx, p.dy, BlendKey(src, useKey), src.Pitch, Pitch);
}

void Tzor_PlainPic::DrawRectAdditive(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& r,
                                     bool useKey) {
    RequireLoaded();
    if (Observe(x, y, src, &r, BlitMode::Additive, useKey)) return;
    const Placement p = PlaceRect(*this, x, y, src, r);
    if (!p.Empty() && !ThroughRuns(RunMode::Additive, *this, p, src, BlendKey(src, useKey)))
        BlitAdditive(src.Pixels, Pixels, p.clip, p.dx, p.dy, BlendKey(src, useKey), src.Pitch, Pitch);
}

void Tzor_PlainPic::DrawRectAlpha(int32_t x, int32_t y, const Tzor_MemSur& src, int32_t alpha,
                                  const PicRect& r, bool useKey) {
    RequireLoaded();
    if (Observe(x, y, src, &r, BlitMode::Alpha, useKey, alpha)) return;
    const Placement p = PlaceRect(*this, x, y, src, r);
    // The 0 fills the tint argument, which this mode has no use for; alpha travels in the general
    // parameter, as the factor does for brightness.
    if (!p.Empty() && !ThroughRuns(RunMode::Alpha, *this, p, src, BlendKey(src, useKey), 0, alpha))
        BlitAlpha(src.Pixels, Pixels, p.clip, p.dx, p.dy, alpha, BlendKey(src, useKey), src.Pitch, Pitch);
}

void Tzor_PlainPic::DrawBrightness(int32_t x, int32_t y, const Tzor_MemSur& src, int32_t factor,
                                   bool useKey) {
    RequireLoaded();
    if (Observe(x, y, src, nullptr, BlitMode::Brightness, useKey, factor)) return;
    const Placement p = PlaceWhole(*this, x, y, src);
    if (!p.Empty() && !ThroughRuns(RunMode::Brightness, *this, p, src, BlendKey(src, useKey), 0, factor))
        BlitBrightness(src.Pixels, Pixels, p.clip, p.dx, p.dy, factor, BlendKey(src, useKey), src.Pitch,
                       Pitch);
}

void Tzor_PlainPic::DrawRectBrightness(int32_t x, int32_t y, const Tzor_MemSur& src, int32_t factor,
                                       const PicRect& r, bool useKey) {
    RequireLoaded();
    if (Observe(x, y, src, &r, BlitMode::Brightness, useKey, factor)) return;
    const Placement p = PlaceRect(*this, x, y, src, r);
    if (!p.Empty() && !ThroughRuns(RunMode::Brightness, *this, p, src, BlendKey(src, useKey), 0, factor))
        BlitBrightness(src.Pixels, Pixels, p.clip, p.dx, p.dy, factor, BlendKey(src, useKey), src.Pitch,
                       Pitch);
}

// Uses black as the key whatever key colour the source has, so the runs help only if they were
// built for key 0.
void Tzor_PlainPic::DrawStipple(int32_t x, int32_t y, const Tzor_MemSur& src) {
    RequireLoaded();
    if (Observe(x, y, src, nullptr, BlitMode::Stipple, false)) return;
    const Placement p = PlaceWhole(*this, x, y, src);
    if (!p.Empty() && !ThroughRuns(RunMode::Stipple, *this, p, src, 0, 0, 0, StipplePhase(p)))
        BlitStipple(src.Pixels, Pixels, p.clip, p.dx, p.dy, 0, src.Pitch, Pitch, StipplePhase(p));
}

void Tzor_PlainPic::DrawTintedStipple(int32_t x, int32_t y, const Tzor_MemSur& src, uint16_t tint) {
    RequireLoaded();
    if (Observe(x, y, src, nullptr, BlitMode::TintedStipple, false, tint)) return;
    const Placement p = PlaceWhole(*this, x, y, src);
    if (!p.Empty() && !ThroughRuns(RunMode::TintedStipple, *this, p, src, 0, tint, 0, StipplePhase(p)))
        BlitTintedStipple(src.Pixels, Pixels, p.clip, p.dx, p.dy, 0, tint, src.Pitch, Pitch, StipplePhase(p));
}

// The hit test runs even when the observer took the draw, because it reads the source's pixels and
// not the target's.
void Tzor_PlainPic::DrawAndHitTest(void* owner, int32_t hitX, int32_t hitY, int32_t x, int32_t y,
                                   const Tzor_MemSur& src, bool useKey) {
    RequireLoaded();
    const bool drawn = Observe(x, y, src, nullptr, BlitMode::Plain, useKey);
    const Placement p = PlaceWhole(*this, x, y, src);
    if (p.Empty()) return;
    if (!drawn) CopyOrKey(*this, p, src, useKey);
    const HitPoint h{int64_t(hitX) - x, int64_t(hitY) - y};
    // Tested against the clip, not the whole picture, so a part cut off at the target's edge
    // cannot be hit.
    if (!Inside(p.clip, h.x, h.y)) return;
    if (useKey && src.KeyFlag && src.PixelAt(int32_t(h.x), int32_t(h.y)) == src.KeyColour) return;
    ObjectUnderPointer = owner;
}

void Tzor_PlainPic::DrawRectAndHitTest(void* owner, int32_t hitX, int32_t hitY, int32_t x, int32_t y,
                                       const Tzor_MemSur& src, const PicRect& r, bool useKey) {
    RequireLoaded();
    const bool drawn = Observe(x, y, src, &r, BlitMode::Plain, useKey);
    const Placement p = PlaceRect(*this, x, y, src, r);
    if (p.Empty()) return;
    if (!drawn) CopyOrKey(*this, p, src, useKey);
    // Adds the rectangle's corner to reach source coordinates: with r.Left = 20, x = 100 and the
    // pointer at 105, the pixel looked at is in column 25.
    const HitPoint h{int64_t(hitX) - x + r.Left, int64_t(hitY) - y + r.Top};
    if (!Inside(p.clip, h.x, h.y)) return;
    if (useKey && src.KeyFlag && src.PixelAt(int32_t(h.x), int32_t(h.y)) == src.KeyColour) return;
    ObjectUnderPointer = owner;
}

void Tzor_PlainPic::DrawStippleAndHitTest(void* owner, int32_t hitX, int32_t hitY, int32_t x, int32_t y,
                                          const Tzor_MemSur& src) {
    RequireLoaded();
    const bool drawn = Observe(x, y, src, nullptr, BlitMode::Stipple, false);
    const Placement p = PlaceWhole(*this, x, y, src);
    if (p.Empty()) return;
    if (!drawn) BlitStipple(src.Pixels, Pixels, p.clip, p.dx, p.dy, 0, src.Pitch, Pitch, StipplePhase(p));
    const HitPoint h{int64_t(hitX) - x, int64_t(hitY) - y};
    if (!Inside(p.clip, h.x, h.y)) return;
    // Only pixels with even destination x + y were written, and black never is.
    if (((int64_t(hitX) + hitY) & 1) != 0 || src.PixelAt(int32_t(h.x), int32_t(h.y)) == 0) return;
    ObjectUnderPointer = owner;
}

// Marks every second pixel that differs from the source's key colour, whether or not the key flag
// is on, and zeroes the rest. Rows are written back to back, so the mask lines up as a picture
// only if the destination's pitch is twice the source's width.
bool Tzor_PlainPic::MakeShadowMask(const Tzor_MemSur& source, Tzor_MemSur& destination) const {
    if (source.Pixels == nullptr || destination.Pixels == nullptr || source.Width < 0 || source.Height < 0)
        return false;
    const int64_t need = int64_t(source.Width) * source.Height;
    // Pixels from the destination's first to the end of its last row, whose padding is not
    // counted. For 36 x 36 with a pitch of 72 that is 35 x 36 + 36 = 1296.
    const int64_t room = destination.Height > 0
                             ? (int64_t(destination.Height) - 1) * (destination.Pitch / 2) + destination.Width
                             : 0;
    if (need > room) return false;
    uint16_t* out = destination.Pixels;
    for (int32_t y = 0; y < source.Height; ++y) {
        const uint16_t* in = source.Row(y);
        const int32_t parity = y & 1;
        for (int32_t x = 0; x < source.Width; ++x)
            *out++ = (in[x] != source.KeyColour && (x & 1) == parity) ? uint16_t(0x0841) : uint16_t(0);
    }
    return true;
}

// ---- Tzor_Mem8bit -----------------------------------------------------------------------------------------

void Tzor_Mem8bit::AllocPixels() {
    if (!SizeAllowed(Width, Height)) throw RangeError("picture size out of range");
    storage_ = AllocatePixels(Width, Height);
    Pixels = storage_.get();
    Pitch = 2 * Width;
    Loaded = true;
}

// Leaves a loaded 0 x 0 picture, so drawing it or drawing into it does nothing.
void Tzor_Mem8bit::MakeEmpty() {
    Width = Height = 0;
    AllocPixels();
}

// A count byte of 1 to 255 repeats the next byte that many times; a count of 0 means the rest of
// the row follows as plain bytes. In a row of 5, the bytes 3 7 0 1 2 give 7 7 7 1 2. Runs never
// cross a row, and out needs width x height bytes.
bool Tzor_Mem8bit::DecodeRuns(std::string_view packed, int32_t width, int32_t height, uint8_t* out) {
    const auto* in = reinterpret_cast<const uint8_t*>(packed.data());
    const size_t size = packed.size();
    size_t pos = 0;
    for (int32_t row = 0; row < height; ++row) {
        int32_t produced = 0;
        while (produced < width) {
            if (pos >= size) return false;
            const uint8_t n = in[pos++];
            if (n == 0) {
                const size_t rest = size_t(width - produced);
                if (size - pos < rest) return false;
                std::memcpy(out, in + pos, rest);
                out += rest;
                pos += rest;
                break;
            }
            // A run longer than what is left of the row is refused, which keeps the writes inside
            // out.
            if (pos >= size || n > width - produced) return false;
            std::memset(out, in[pos++], n);
            out += n;
            produced += n;
        }
    }
    return true;
}

// The layout is width, height, two offsets, palette size, palette, packed size, packed indices,
// with the numbers as 32-bit integers. A failure leaves a 0 x 0 picture with zero offsets and does
// not touch consumed.
bool Tzor_Mem8bit::LoadFromBytes(std::string_view entry, size_t* consumed) {
    DropRunForm();
    auto fail = [this] {
        OffsetX = OffsetY = 0;
        MakeEmpty();
        return false;
    };
    bytes::Cursor in(entry);
    const int32_t w = in.I32(), h = in.I32(), offsetX = in.I32(), offsetY = in.I32();
    const int32_t paletteBytes = in.I32();
    // 512 bytes are 256 colours of two bytes, as many as a one-byte index can reach.
    if (in.Overrun() || !SizeAllowed(w, h) || paletteBytes < 0 || paletteBytes > 512) return fail();
    bytes::Cursor paletteWords(in.Bytes(size_t(paletteBytes)));
    const int32_t packedBytes = in.I32();
    if (in.Overrun() || packedBytes < 0) return fail();
    const std::string_view packed = in.Bytes(size_t(packedBytes));
    if (in.Overrun()) return fail();
    // Two packed bytes give at most 255 pixels, so a picture larger than this cannot be covered.
    if (int64_t(w) * h > int64_t(packedBytes) * 128) return fail();

    // Starts zeroed, so an index past a short palette gives 0. The odd byte of an uneven palette
    // size is passed over.
    std::array<uint16_t, 256> palette{};
    for (int32_t i = 0; i < paletteBytes / 2; ++i)
        palette[size_t(i)] = paletteWords.U16();

    std::vector<uint8_t> indices(size_t(w) * size_t(h));
    if (w > 0 && h > 0 && !DecodeRuns(packed, w, h, indices.data())) return fail();

    // Set only once the indices have decoded, and before AllocPixels, which takes its size from
    // these members.
    Width = w;
    Height = h;
    OffsetX = offsetX;
    OffsetY = offsetY;
    AllocPixels();
    // One running index is enough because AllocPixels leaves no padding between rows.
    for (size_t i = 0; i < indices.size(); ++i)
        Pixels[i] = palette[indices[i]];
    if (consumed) *consumed = in.Offset();
    return true;
}

// Reads from the entry's cursor, not from its beginning, so repeated calls walk through pictures
// stored one after another. With the cursor at the end there are no bytes left, and the load fails
// with an empty picture.
bool Tzor_Mem8bit::LoadFromMrg(Tzor_MrgFile& archive, int32_t entry) {
    const int32_t size = archive.EntrySize(entry);
    const int32_t start = archive.Tell(entry);
    // The cursor can stand past the entry's end, since archive reads and seeks are not held to the
    // entry; the subtraction below would then go negative.
    if (size < 0 || start < 0 || start > size) {
        OffsetX = OffsetY = 0;
        MakeEmpty();
        return false;
    }
    std::string bytes(size_t(size - start), '\0');
    if (!bytes.empty()) archive.Read(entry, bytes.data(), int32_t(bytes.size()));
    size_t consumed = 0;
    if (!LoadFromBytes(bytes, &consumed)) return false;
    // The read above took everything up to the entry's end, so the cursor is set back to just
    // after this picture. From 140 with 100 bytes used it goes to 240. After a failed decode it
    // stays at the end.
    archive.SeekEntry(entry, start + int32_t(consumed));
    return true;
}
