/*
 * Copies, blends and lights rectangles of 16-bit RGB565 pixels, one pixel at a time. The unscaled
 * blits share one loop, Each, and differ only in the lambda that decides whether and how a
 * destination pixel changes; BlitStretch walks its own destination loop, and the two frame
 * composers go through EachLit. Channel arithmetic happens between Split and Join. Nothing is
 * clipped or kept between calls, so callers must pass rectangles that lie inside both buffers.
 */
#include "blit_reference.h"

#include <algorithm>
#include <cstddef>

namespace blitref {
namespace {

struct Rgb {
    int r, g, b;
};
Rgb Split(uint16_t p) {
    return {p >> 11, (p >> 5) & 63, p & 31};
}
// Channels are not masked, so callers limit them first: a green of 64 would carry into red.
uint16_t Join(int r, int g, int b) {
    return uint16_t((r << 11) | (g << 5) | b);
}

// The pitch counts bytes, not pixels: with pitch 1600, pixel (3, 2) lies 2 * 1600 + 3 * 2 = 3206
// bytes from base.
uint16_t& At(uint16_t* base, int32_t pitch, int32_t x, int32_t y) {
    return *reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(base) + ptrdiff_t(y) * pitch +
                                        ptrdiff_t(x) * 2);
}
uint16_t At(const uint16_t* base, int32_t pitch, int32_t x, int32_t y) {
    return *reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(base) + ptrdiff_t(y) * pitch +
                                              ptrdiff_t(x) * 2);
}

// Calls f(source pixel, destination pixel reference, column, row) for every pixel of the rectangle.
template <class F>
void Each(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t sp,
          int32_t dp, F f) {
    // An empty or inverted rectangle runs no iteration. Rows go top down and left to right, so
    // with overlapping buffers later reads see earlier writes.
    for (int32_t j = 0; j < r.Bottom - r.Top; ++j)
        for (int32_t i = 0; i < r.Right - r.Left; ++i)
            f(At(src, sp, r.Left + i, r.Top + j), At(dst, dp, dx + i, dy + j), i, j);
}

// Adds channel by channel and saturates: red 20 plus tint red 15 gives 31, not 35.
uint16_t Tint(uint16_t s, uint16_t tint) {
    const Rgb a = Split(s), t = Split(tint);
    return Join(std::min(31, a.r + t.r), std::min(63, a.g + t.g), std::min(31, a.b + t.b));
}

} // namespace

void BlitKeyed(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
               int32_t sp, int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        if (s != key) d = s;
    });
}

void BlitKeyedTo555(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    uint16_t key, int32_t sp, int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        // Both sides are compared after conversion, so a source pixel that differs from the key
        // but converts to the same value is skipped too.
        if (To555(s) != To555(key)) d = To555(s);
    });
}

void BlitCopy(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t sp,
              int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) { d = s; });
}

void BlitCopyTo555(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t sp,
                   int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) { d = To555(s); });
}

void BlitTinted(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                uint16_t tint, int32_t sp, int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        // The key is tested on the untinted source pixel; a tinted result equal to the key is
        // still written.
        if (s != key) d = Tint(s, tint);
    });
}

void BlitAdditive(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                  int32_t sp, int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        if (s == key) return;
        const Rgb a = Split(s), b = Split(d);
        d = Join(std::min(31, a.r + b.r), std::min(63, a.g + b.g), std::min(31, a.b + b.b));
    });
}

void BlitAlpha(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t alpha,
               uint16_t key, int32_t sp, int32_t dp) {
    const int a = std::clamp(alpha, 0, 256);
    // Adding 64 keeps the product non-negative, as s - d is at least -63, and a >> 2 takes the
    // bias out again. With s = 31, d = 0, a = 128: (95 * 128) >> 8 = 47, minus 32 gives 15. Alpha
    // 0 keeps d, 256 gives s, and the result never leaves the range between them, so packing needs
    // no limit.
    auto blend = [a](int s, int d) { return d + (((s - d + 64) * a) >> 8) - (a >> 2); };
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        if (s == key) return;
        const Rgb x = Split(s), y = Split(d);
        d = uint16_t((blend(x.r, y.r) << 11) | (blend(x.g, y.g) << 5) | blend(x.b, y.b));
    });
}

void BlitBrightness(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    int32_t factor, uint16_t key, int32_t sp, int32_t dp) {
    // 64 leaves a channel unchanged and 256 multiplies it by four before saturation; at 96, red 10
    // becomes 960 >> 6 = 15.
    const int f = std::clamp(factor, 0, 256);
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        if (s == key) return;
        const Rgb x = Split(s);
        d = Join(std::min(31, (x.r * f) >> 6), std::min(63, (x.g * f) >> 6), std::min(31, (x.b * f) >> 6));
    });
}

void BlitStipple(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                 int32_t sp, int32_t dp, int32_t phase) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int i, int j) {
        // A checkerboard counted from the rectangle's corner, not the screen's: phase 0 writes
        // even columns on even rows and odd columns on odd rows, and an odd phase swaps them.
        if (s != key && (i & 1) == ((phase + j) & 1)) d = s;
    });
}

void BlitTintedStipple(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                       uint16_t key, uint16_t tint, int32_t sp, int32_t dp, int32_t phase) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int i, int j) {
        if (s != key && (i & 1) == ((phase + j) & 1)) d = Tint(s, tint);
    });
}

void BlitMax(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t sp,
             int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        // Compares whole words as signed numbers, not channels: 0xF800 counts as negative and
        // loses to 0x0001.
        if (int16_t(s) > int16_t(d)) d = s;
    });
}

void BlitMaxDoubled(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t sp,
                    int32_t dp) {
    Each(src, dst, r, dx, dy, sp, dp, [&](uint16_t s, uint16_t& d, int, int) {
        // The cast drops the top bit before the signed comparison, so 0x8001 becomes 0x0002.
        const uint16_t doubled = uint16_t(s << 1);
        if (int16_t(doubled) > int16_t(d)) d = doubled;
    });
}

void BlitStretch(const uint16_t* src, uint16_t* dst, const PicRect& r, const PicRect& d, const PicRect& v,
                 bool keyed, bool to555, int32_t sp, int32_t dp) {
    // Walks v in destination coordinates while d sets the scale, so v must lie within d for
    // samples to stay inside r, and d must not be empty when v has pixels.
    for (int32_t y = v.Top; y < v.Bottom; ++y)
        for (int32_t x = v.Left; x < v.Right; ++x) {
            // Nearest sample, rounded down inside d: 10 source columns over 20 destination columns
            // map offset 7 to 3. The 64-bit product cannot overflow before the division.
            const int64_t sx = r.Left + (int64_t(x) - d.Left) * r.Width() / d.Width();
            const int64_t sy = r.Top + (int64_t(y) - d.Top) * r.Height() / d.Height();
            const uint16_t p = At(src, sp, int32_t(sx), int32_t(sy));
            // The key is fixed at 0 here and tested before any conversion.
            if (keyed && p == 0) continue;
            At(dst, dp, x, y) = to555 ? To555(p) : p;
        }
}

namespace {
// Writes pixel(scene channels, light word) for every pixel of rows of 800.
template <class Pixel>
void EachLit(const uint16_t* scene, uint16_t* surface, const uint16_t* light, int32_t rows, int32_t surfacePitch,
             Pixel pixel) {
    // Scene and light rows are packed without gaps; only the surface has its own byte pitch.
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < ScreenRowPixels; ++i)
            At(surface, surfacePitch, i, j) =
                pixel(Split(scene[j * ScreenRowPixels + i]), int64_t(light[j * ScreenRowPixels + i]));
}
} // namespace

void ComposeLitFrame(const uint16_t* scene, uint16_t* surface, const uint16_t* light, uint16_t tint,
                     int32_t rows, int32_t surfacePitch) {
    const Rgb t = Split(tint);
    EachLit(scene, surface, light, rows, surfacePitch, [&](const Rgb& s, int64_t l) {
        // Light 64 is neutral. The tint is added after scaling, so it shows even where light is 0:
        // red 20 at light 96 gives 30, and tint red 3 then saturates it to 31.
        return Join(int(std::min<int64_t>(31, ((s.r * l) >> 6) + t.r)),
                    int(std::min<int64_t>(63, ((s.g * l) >> 6) + t.g)),
                    int(std::min<int64_t>(31, ((s.b * l) >> 6) + t.b)));
    });
}

void ComposeLitFrame555(const uint16_t* scene, uint16_t* surface, const uint16_t* light, uint16_t tint,
                        int32_t rows, int32_t surfacePitch) {
    const Rgb t = Split(tint);
    EachLit(scene, surface, light, rows, surfacePitch, [&](const Rgb& s, int64_t l) {
        const int r = int(std::min<int64_t>(31, ((s.r * l) >> 6) + t.r));
        // The extra shift brings six-bit green down to five: green 40 at light 64 gives 20, plus
        // tint green 10 >> 1 makes 25.
        const int g = int(std::min<int64_t>(31, ((s.g * l) >> 7) + (t.g >> 1)));
        const int b = int(std::min<int64_t>(31, ((s.b * l) >> 6) + t.b));
        return uint16_t((r << 10) | (g << 5) | b);
    });
}

} // namespace blitref
