// The per-span operations are written branch-free over plain arrays so that the compiler turns each
// loop into vector code (this file is built with -O3 in release). Every result equals the scalar
// reference of blit_reference.cpp bit for bit; tests/media compare the two on random input.
#include "media/mmxutil.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

using u16 = uint16_t;
using i16 = int16_t;

// Walks the rows of a clipped rectangle and hands each row's span to op(src, dst, width, row).
template <class Op>
inline void WalkRows(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
                     int32_t dstPitch, Op op) {
    const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0) return;
    const auto* s = reinterpret_cast<const uint8_t*>(src) + ptrdiff_t(r.Top) * srcPitch + ptrdiff_t(r.Left) * 2;
    auto* d = reinterpret_cast<uint8_t*>(dst) + ptrdiff_t(dy) * dstPitch + ptrdiff_t(dx) * 2;
    for (int32_t row = 0; row < h; ++row, s += srcPitch, d += dstPitch)
        op(reinterpret_cast<const u16*>(s), reinterpret_cast<u16*>(d), w, row);
}

// Channel helpers on 16-bit lanes; signed min/max keep to instructions the base vector set has.
inline u16 Red(u16 p) { return u16(p >> 11); }
inline u16 Green(u16 p) { return u16((p >> 5) & 63); }
inline u16 Blue(u16 p) { return u16(p & 31); }
inline u16 Min16(u16 a, u16 b) { return u16(std::min(i16(a), i16(b))); }
inline u16 MinU16(u16 a, u16 b) { return std::min(a, b); }
inline u16 Pack(u16 r, u16 g, u16 b) { return u16((r << 11) | (g << 5) | b); }
// All-ones where a equals b, else 0.
inline u16 EqMask(u16 a, u16 b) { return u16(-u16(a == b)); }
inline u16 Select(u16 mask, u16 ifSet, u16 ifClear) { return u16((ifSet & mask) | (ifClear & ~mask)); }

// A span of 16 pixels that are all the key is passed over without touching the destination; the test
// costs one vector compare and keeps unchanged destination lines out of the cache.
constexpr int32_t Chunk = 16;
inline bool AllKey(const u16* __restrict s, u16 key) {
    u16 any = 0;
    for (int32_t i = 0; i < Chunk; ++i) any |= u16(s[i] ^ key);
    return any == 0;
}

// Runs a keyed per-pixel rule over a span: in chunks of 16 (skipping all-key chunks), then the tail.
template <class Pixel>
inline void KeyedSpan(const u16* __restrict s, u16* __restrict d, int32_t w, u16 key, Pixel px) {
    int32_t i = 0;
    for (; i + Chunk <= w; i += Chunk) {
        if (AllKey(s + i, key)) continue;
        for (int32_t k = 0; k < Chunk; ++k) {
            const u16 sv = s[i + k], dv = d[i + k];
            d[i + k] = Select(EqMask(sv, key), dv, px(sv, dv));
        }
    }
    for (; i < w; ++i) {
        const u16 sv = s[i], dv = d[i];
        d[i] = Select(EqMask(sv, key), dv, px(sv, dv));
    }
}

inline u16 TintPixel(u16 s, u16 tr, u16 tg, u16 tb) {
    return Pack(Min16(u16(Red(s) + tr), 31), Min16(u16(Green(s) + tg), 63), Min16(u16(Blue(s) + tb), 31));
}

inline u16 AddPixel(u16 s, u16 d) {
    return Pack(Min16(u16(Red(s) + Red(d)), 31), Min16(u16(Green(s) + Green(d)), 63),
                Min16(u16(Blue(s) + Blue(d)), 31));
}

// One channel of the blend; every intermediate fits a 16-bit lane (difference + 64 in 1..127, a ≤ 256).
inline u16 AlphaChannel(u16 s, u16 d, u16 a, u16 quarter) {
    return u16(d + u16(u16(u16(s - d + 64) * a) >> 8) - quarter);
}

inline u16 AlphaPixel(u16 s, u16 d, u16 a, u16 quarter) {
    return u16((AlphaChannel(Red(s), Red(d), a, quarter) << 11) | (AlphaChannel(Green(s), Green(d), a, quarter) << 5) |
               AlphaChannel(Blue(s), Blue(d), a, quarter));
}

inline u16 BrightPixel(u16 s, u16 f) {
    return Pack(Min16(u16(u16(Red(s) * f) >> 6), 31), Min16(u16(u16(Green(s) * f) >> 6), 63),
                Min16(u16(u16(Blue(s) * f) >> 6), 31));
}

// High half of a 16 × 16 unsigned product.
inline u16 MulHi(u16 a, u16 b) { return u16((uint32_t(a) * uint32_t(b)) >> 16); }

int32_t Clamp256(int32_t v) { return std::clamp(v, 0, 256); }

// Writes happen where the pixel's offset in the row has the parity `par` and the source is not the key.
template <class Pixel>
inline void StippleSpan(const u16* __restrict s, u16* __restrict d, int32_t w, u16 key, int32_t par, Pixel px) {
    for (int32_t i = 0; i < w; ++i) {
        const u16 sv = s[i], dv = d[i];
        const u16 on = u16(~EqMask(sv, key) & EqMask(u16(i & 1), u16(par)));
        d[i] = Select(on, px(sv), dv);
    }
}

}  // namespace

void BlitKeyed(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key, int32_t srcPitch,
               int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [key](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(s, d, w, key, [](u16 sv, u16) { return sv; });
    });
}

void BlitKeyedTo555(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key,
                    int32_t srcPitch, int32_t dstPitch) {
    const u16 key555 = To555(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [key555](const u16* __restrict s, u16* __restrict d, int32_t w, int32_t) {
        for (int32_t i = 0; i < w; ++i) {
            const u16 c = To555(s[i]);
            d[i] = Select(EqMask(c, key555), d[i], c);
        }
    });
}

void BlitCopy(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
              int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch,
             [](const u16* s, u16* d, int32_t w, int32_t) { std::memmove(d, s, size_t(w) * 2); });
}

void BlitCopyTo555(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
                   int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* __restrict s, u16* __restrict d, int32_t w, int32_t) {
        for (int32_t i = 0; i < w; ++i) d[i] = To555(s[i]);
    });
}

void BlitTinted(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key, u16 tint,
                int32_t srcPitch, int32_t dstPitch) {
    const u16 tr = Red(tint), tg = Green(tint), tb = Blue(tint);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(s, d, w, key, [=](u16 sv, u16) { return TintPixel(sv, tr, tg, tb); });
    });
}

void BlitAdditive(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key, int32_t srcPitch,
                  int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [key](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(s, d, w, key, [](u16 sv, u16 dv) { return AddPixel(sv, dv); });
    });
}

void BlitAlpha(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t alpha, u16 key,
               int32_t srcPitch, int32_t dstPitch) {
    const u16 a = u16(Clamp256(alpha)), quarter = u16(a >> 2);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(s, d, w, key, [=](u16 sv, u16 dv) { return AlphaPixel(sv, dv, a, quarter); });
    });
}

void BlitBrightness(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t factor, u16 key,
                    int32_t srcPitch, int32_t dstPitch) {
    const u16 f = u16(Clamp256(factor));
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(s, d, w, key, [=](u16 sv, u16) { return BrightPixel(sv, f); });
    });
}

void BlitStipple(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key, int32_t srcPitch,
                 int32_t dstPitch, int32_t phase) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t row) {
        StippleSpan(s, d, w, key, (phase + row) & 1, [](u16 sv) { return sv; });
    });
}

void BlitTintedStipple(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key, u16 tint,
                       int32_t srcPitch, int32_t dstPitch, int32_t phase) {
    const u16 tr = Red(tint), tg = Green(tint), tb = Blue(tint);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t row) {
        StippleSpan(s, d, w, key, (phase + row) & 1, [=](u16 sv) { return TintPixel(sv, tr, tg, tb); });
    });
}

void BlitMax(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
             int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* __restrict s, u16* __restrict d, int32_t w, int32_t) {
        for (int32_t i = 0; i < w; ++i) d[i] = u16(std::max(i16(s[i]), i16(d[i])));
    });
}

void BlitMaxDoubled(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
                    int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* __restrict s, u16* __restrict d, int32_t w, int32_t) {
        for (int32_t i = 0; i < w; ++i) d[i] = u16(std::max(i16(u16(s[i] << 1)), i16(d[i])));
    });
}

void ComposeLitFrame(const u16* scene, u16* surface, const u16* light, u16 tint, int32_t rows, int32_t surfacePitch) {
    const u16 tr = Red(tint), tg = Green(tint), tb = Blue(tint);
    auto* out = reinterpret_cast<uint8_t*>(surface);
    for (int32_t row = 0; row < rows; ++row, out += surfacePitch) {
        const u16* __restrict s = scene + ptrdiff_t(row) * ScreenRowPixels;
        const u16* __restrict l = light + ptrdiff_t(row) * ScreenRowPixels;
        u16* __restrict d = reinterpret_cast<u16*>(out);
        for (int32_t i = 0; i < ScreenRowPixels; ++i) {
            const u16 sv = s[i], lv = l[i];
            // (c * L) >> 6 is the high half of (c << 10) * L, exact for every 16-bit L.
            const u16 r = Min16(u16(MinU16(MulHi(u16(Red(sv) << 10), lv), 255) + tr), 31);
            const u16 g = Min16(u16(MinU16(MulHi(u16(Green(sv) << 10), lv), 255) + tg), 63);
            const u16 b = Min16(u16(MinU16(MulHi(u16(Blue(sv) << 10), lv), 255) + tb), 31);
            d[i] = Pack(r, g, b);
        }
    }
}

void ComposeLitFrame555(const u16* scene, u16* surface, const u16* light, u16 tint, int32_t rows,
                        int32_t surfacePitch) {
    const u16 tr = Red(tint), tg = u16(Green(tint) >> 1), tb = Blue(tint);
    auto* out = reinterpret_cast<uint8_t*>(surface);
    for (int32_t row = 0; row < rows; ++row, out += surfacePitch) {
        const u16* __restrict s = scene + ptrdiff_t(row) * ScreenRowPixels;
        const u16* __restrict l = light + ptrdiff_t(row) * ScreenRowPixels;
        u16* __restrict d = reinterpret_cast<u16*>(out);
        for (int32_t i = 0; i < ScreenRowPixels; ++i) {
            const u16 sv = s[i], lv = l[i];
            const u16 r = Min16(u16(MinU16(MulHi(u16(Red(sv) << 10), lv), 255) + tr), 31);
            const u16 g = Min16(u16(MinU16(MulHi(u16(Green(sv) << 9), lv), 255) + tg), 31);
            const u16 b = Min16(u16(MinU16(MulHi(u16(Blue(sv) << 10), lv), 255) + tb), 31);
            d[i] = u16((r << 10) | (g << 5) | b);
        }
    }
}

void FillRows800(u16* buffer, u16 colour, int32_t rows) {
    if (rows > 0) std::fill_n(buffer, ptrdiff_t(rows) * ScreenRowPixels, colour);
}

void FillLightPattern800(u16* buffer, int16_t value, int32_t rows) {
    const u16 v = u16(value), h = u16(int16_t(value / 2));
    const u16 pattern[4] = {v, h, h, 0};
    for (int32_t row = 0; row < rows; ++row) {
        u16* d = buffer + ptrdiff_t(row) * ScreenRowPixels;
        // Column j holds pattern[(j - row) mod 4].
        for (int32_t j = 0; j < ScreenRowPixels; ++j) d[j] = pattern[(j - row) & 3];
    }
}

bool HasMMX() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("mmx");
#else
    // Other processors run the same portable code; nothing is missing.
    return true;
#endif
}
