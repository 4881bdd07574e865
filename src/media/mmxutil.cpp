// One row walker, and per mode a small per-span operation written twice: on vectors of sixteen pixels
// (plain operators on GCC/Clang vector types, no intrinsics) and on one pixel for the last few of a
// row. This file is built with -O3 in release. Every result equals the scalar reference of
// bench/blit_reference.cpp bit for bit; tests/media compare the two on random input.
#include "media/mmxutil.h"

#include "media/blit_runs.h"
#include "platform/written_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__GNUC__) && !defined(__clang__)
// The 32-byte vector type crosses no function boundary that matters; the ABI note does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Each routine is built twice, for the base x86-64 instruction set and for AVX2, and the loader picks
// the one the processor runs; elsewhere there is one build. Clang (sanitizer and fuzz builds) keeps to
// base-width vectors, as it refuses wide vectors across calls it may leave un-inlined.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PIXEL_ROUTINE __attribute__((target_clones("avx2", "default")))
#define PIXEL_VECTOR_BYTES 32
#else
#define PIXEL_ROUTINE
#define PIXEL_VECTOR_BYTES 16
#endif
// Helpers on vectors always melt into their caller, even in unoptimised builds.
#define VECTOR_INLINE inline __attribute__((always_inline))

namespace {

using u16 = uint16_t;
using i16 = int16_t;

// Walks the rows of a clipped rectangle and hands each row's span to op(src, dst, width, row).
template <class Op>
inline void WalkRows(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
                     int32_t dstPitch, const Op& op) {
    const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0) return;
    platform::NoteWrite(dst, dstPitch, dx, dy, w, h);
    const auto* s =
        reinterpret_cast<const uint8_t*>(src) + ptrdiff_t(r.Top) * srcPitch + ptrdiff_t(r.Left) * 2;
    auto* d = reinterpret_cast<uint8_t*>(dst) + ptrdiff_t(dy) * dstPitch + ptrdiff_t(dx) * 2;
    for (int32_t row = 0; row < h; ++row, s += srcPitch, d += dstPitch)
        op(reinterpret_cast<const u16*>(s), reinterpret_cast<u16*>(d), w, row);
}

// Channel helpers on 16-bit lanes; signed min/max keep to instructions the base vector set has.
inline u16 Red(u16 p) {
    return u16(p >> 11);
}
inline u16 Green(u16 p) {
    return u16((p >> 5) & 63);
}
inline u16 Blue(u16 p) {
    return u16(p & 31);
}
inline u16 Min16(u16 a, u16 b) {
    return u16(std::min(i16(a), i16(b)));
}
inline u16 Pack(u16 r, u16 g, u16 b) {
    return u16((r << 11) | (g << 5) | b);
}
// All-ones where a equals b, else 0.
inline u16 EqMask(u16 a, u16 b) {
    return u16(-u16(a == b));
}
inline u16 Select(u16 mask, u16 ifSet, u16 ifClear) {
    return u16((ifSet & mask) | (ifClear & ~mask));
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
    return u16((AlphaChannel(Red(s), Red(d), a, quarter) << 11) |
               (AlphaChannel(Green(s), Green(d), a, quarter) << 5) |
               AlphaChannel(Blue(s), Blue(d), a, quarter));
}

inline u16 BrightPixel(u16 s, u16 f) {
    return Pack(Min16(u16(u16(Red(s) * f) >> 6), 31), Min16(u16(u16(Green(s) * f) >> 6), 63),
                Min16(u16(u16(Blue(s) * f) >> 6), 31));
}

int32_t Clamp256(int32_t v) {
    return std::clamp(v, 0, 256);
}

// ---- a vector of pixels at a time ----
// GCC/Clang vector types: plain operators on sixteen 16-bit lanes (eight under Clang), compiled to the
// processor's vector instructions (two SSE2 registers, or one AVX2 register in the AVX2 clones) and to
// scalar code on other processors. Comparisons give all-ones lanes.
typedef u16 V __attribute__((vector_size(PIXEL_VECTOR_BYTES)));
typedef i16 S __attribute__((vector_size(PIXEL_VECTOR_BYTES)));
constexpr int32_t Lanes = PIXEL_VECTOR_BYTES / 2;

VECTOR_INLINE V Load(const u16* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
VECTOR_INLINE void Store(u16* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}
VECTOR_INLINE V Splat(u16 x) {
#if PIXEL_VECTOR_BYTES == 32
    return V{x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x}; // one broadcast
#else
    return V{x, x, x, x, x, x, x, x};
#endif
}
// 0, 1, 2, ... across the lanes.
VECTOR_INLINE V Lane() {
#if PIXEL_VECTOR_BYTES == 32
    return V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
#else
    return V{0, 1, 2, 3, 4, 5, 6, 7};
#endif
}
VECTOR_INLINE V Eq(const V& a, const V& b) {
    return V(a == b);
}
VECTOR_INLINE V Sel(const V& mask, const V& ifSet, const V& ifClear) {
    return (ifSet & mask) | (ifClear & ~mask);
}
// Signed lane minimum and maximum (pminsw / pmaxsw); channel values here are far below 32768.
VECTOR_INLINE V MinS(const V& a, const V& b) {
    return V(S(a) < S(b) ? S(a) : S(b));
}
VECTOR_INLINE V MaxS(const V& a, const V& b) {
    return V(S(a) > S(b) ? S(a) : S(b));
}
VECTOR_INLINE V RedV(const V& p) {
    return p >> 11;
}
VECTOR_INLINE V GreenV(const V& p) {
    return (p >> 5) & 63;
}
VECTOR_INLINE V BlueV(const V& p) {
    return p & 31;
}
VECTOR_INLINE V PackV(const V& r, const V& g, const V& b) {
    return (r << 11) | (g << 5) | b;
}

VECTOR_INLINE V TintV(const V& s, const V& tr, const V& tg, const V& tb) {
    return PackV(MinS(RedV(s) + tr, Splat(31)), MinS(GreenV(s) + tg, Splat(63)),
                 MinS(BlueV(s) + tb, Splat(31)));
}
VECTOR_INLINE V AddV(const V& s, const V& d) {
    return PackV(MinS(RedV(s) + RedV(d), Splat(31)), MinS(GreenV(s) + GreenV(d), Splat(63)),
                 MinS(BlueV(s) + BlueV(d), Splat(31)));
}
VECTOR_INLINE V AlphaChannelV(const V& s, const V& d, const V& a, const V& quarter) {
    return d + (((s - d + 64) * a) >> 8) - quarter;
}
VECTOR_INLINE V AlphaV(const V& s, const V& d, const V& a, const V& quarter) {
    return (AlphaChannelV(RedV(s), RedV(d), a, quarter) << 11) |
           (AlphaChannelV(GreenV(s), GreenV(d), a, quarter) << 5) |
           AlphaChannelV(BlueV(s), BlueV(d), a, quarter);
}
VECTOR_INLINE V BrightV(const V& s, const V& f) {
    return PackV(MinS((RedV(s) * f) >> 6, Splat(31)), MinS((GreenV(s) * f) >> 6, Splat(63)),
                 MinS((BlueV(s) * f) >> 6, Splat(31)));
}
VECTOR_INLINE V To555V(const V& p) {
    return ((p >> 6) << 5) | (p & 0x1F);
}

// Runs a keyed rule over a span: a vector of pixels at a time, then the last pixels one by one. Groups that
// are all key are blended like any other (their pixels come out unchanged): measured on sprites and
// whole frames, a branch to pass them over costs more in mispredictions than the stores it saves.
template <class Vec, class One>
inline void KeyedSpan(const u16* __restrict s, u16* __restrict d, int32_t w, u16 key, const V& k,
                      const Vec& vec, const One& one) {
    int32_t i = 0;
    for (; i + Lanes <= w; i += Lanes) {
        const V sv = Load(s + i);
        const V transparent = Eq(sv, k);
        const V dv = Load(d + i);
        Store(d + i, Sel(transparent, dv, vec(sv, dv)));
    }
    for (; i < w; ++i) {
        const u16 sv = s[i], dv = d[i];
        d[i] = Select(EqMask(sv, key), dv, one(sv, dv));
    }
}

// Writes happen where the pixel's offset in the row has the parity `par` and the source is not the key.
template <class Vec, class One>
inline void StippleSpan(const u16* __restrict s, u16* __restrict d, int32_t w, u16 key, const V& k,
                        int32_t par, const Vec& vec, const One& one) {
    // Even lanes hold even offsets (the groups start on even offsets).
    const V odd = Splat(0xFFFF) & (Lane() & 1) * 0xFFFF;
    const V lanes = par ? odd : ~odd;
    int32_t i = 0;
    for (; i + Lanes <= w; i += Lanes) {
        const V sv = Load(s + i);
        const V write = lanes & ~Eq(sv, k);
        const V dv = Load(d + i);
        Store(d + i, Sel(write, vec(sv), dv));
    }
    for (; i < w; ++i)
        if ((i & 1) == par && s[i] != key) d[i] = one(s[i]);
}

// Runs an unkeyed rule over a span.
template <class Vec, class One>
inline void PlainSpan(const u16* __restrict s, u16* __restrict d, int32_t w, const Vec& vec, const One& one) {
    int32_t i = 0;
    for (; i + Lanes <= w; i += Lanes)
        Store(d + i, vec(Load(s + i), Load(d + i)));
    for (; i < w; ++i)
        d[i] = one(s[i], d[i]);
}

} // namespace

PIXEL_ROUTINE void BlitKeyed(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key,
                             int32_t srcPitch, int32_t dstPitch) {
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [key, k](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(
            s, d, w, key, k, [](const V& sv, const V&) __attribute__((always_inline)) { return sv; }, [](u16 sv, u16) { return sv; });
    });
}

PIXEL_ROUTINE void BlitKeyedTo555(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key,
                                  int32_t srcPitch, int32_t dstPitch) {
    const u16 key555 = To555(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [key555](const u16* s, u16* d, int32_t w, int32_t) {
        // Compared after conversion, so the key test runs on converted pixels.
        const V k = Splat(key555);
        PlainSpan(
            s, d, w,
            [k](const V& sv, const V& dv) __attribute__((always_inline)) {
                const V c = To555V(sv);
                return Sel(Eq(c, k), dv, c);
            },
            [key555](u16 sv, u16 dv) {
                const u16 c = To555(sv);
                return Select(EqMask(c, key555), dv, c);
            });
    });
}

void BlitCopy(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
              int32_t dstPitch) {
    // A row that overlaps its source (a picture drawn onto itself) needs memmove; the others take memcpy,
    // the same bytes, which the address sanitizer checks and then copies at full speed where its memmove
    // copies byte by byte.
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* s, u16* d, int32_t w, int32_t) {
        const size_t bytes = size_t(w) * 2;
        const auto from = reinterpret_cast<uintptr_t>(s), to = reinterpret_cast<uintptr_t>(d);
        if (to + bytes <= from || from + bytes <= to)
            std::memcpy(d, s, bytes);
        else
            std::memmove(d, s, bytes);
    });
}

PIXEL_ROUTINE void BlitCopyTo555(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                                 int32_t srcPitch, int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* s, u16* d, int32_t w, int32_t) {
        PlainSpan(
            s, d, w, [](const V& sv, const V&) __attribute__((always_inline)) { return To555V(sv); }, [](u16 sv, u16) { return To555(sv); });
    });
}

PIXEL_ROUTINE void BlitTinted(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key,
                              u16 tint, int32_t srcPitch, int32_t dstPitch) {
    const u16 tr = Red(tint), tg = Green(tint), tb = Blue(tint);
    const V vr = Splat(tr), vg = Splat(tg), vb = Splat(tb);
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(
            s, d, w, key, k, [=](const V& sv, const V&) __attribute__((always_inline)) { return TintV(sv, vr, vg, vb); },
            [=](u16 sv, u16) { return TintPixel(sv, tr, tg, tb); });
    });
}

PIXEL_ROUTINE void BlitAdditive(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key,
                                int32_t srcPitch, int32_t dstPitch) {
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [key, k](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(
            s, d, w, key, k, [](const V& sv, const V& dv) __attribute__((always_inline)) { return AddV(sv, dv); },
            [](u16 sv, u16 dv) { return AddPixel(sv, dv); });
    });
}

PIXEL_ROUTINE void BlitAlpha(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                             int32_t alpha, u16 key, int32_t srcPitch, int32_t dstPitch) {
    const u16 a = u16(Clamp256(alpha)), quarter = u16(a >> 2);
    const V va = Splat(a), vq = Splat(quarter);
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(
            s, d, w, key, k, [=](const V& sv, const V& dv) __attribute__((always_inline)) { return AlphaV(sv, dv, va, vq); },
            [=](u16 sv, u16 dv) { return AlphaPixel(sv, dv, a, quarter); });
    });
}

PIXEL_ROUTINE void BlitBrightness(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                                  int32_t factor, u16 key, int32_t srcPitch, int32_t dstPitch) {
    const u16 f = u16(Clamp256(factor));
    const V vf = Splat(f);
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t) {
        KeyedSpan(
            s, d, w, key, k, [=](const V& sv, const V&) __attribute__((always_inline)) { return BrightV(sv, vf); },
            [=](u16 sv, u16) { return BrightPixel(sv, f); });
    });
}

PIXEL_ROUTINE void BlitStipple(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, u16 key,
                               int32_t srcPitch, int32_t dstPitch, int32_t phase) {
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t row) {
        StippleSpan(
            s, d, w, key, k, (phase + row) & 1, [](const V& sv) __attribute__((always_inline)) { return sv; }, [](u16 sv) { return sv; });
    });
}

PIXEL_ROUTINE void BlitTintedStipple(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                                     u16 key, u16 tint, int32_t srcPitch, int32_t dstPitch, int32_t phase) {
    const u16 tr = Red(tint), tg = Green(tint), tb = Blue(tint);
    const V vr = Splat(tr), vg = Splat(tg), vb = Splat(tb);
    const V k = Splat(key);
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [=](const u16* s, u16* d, int32_t w, int32_t row) {
        StippleSpan(
            s, d, w, key, k, (phase + row) & 1, [=](const V& sv) __attribute__((always_inline)) { return TintV(sv, vr, vg, vb); },
            [=](u16 sv) { return TintPixel(sv, tr, tg, tb); });
    });
}

PIXEL_ROUTINE void BlitMax(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                           int32_t srcPitch, int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* s, u16* d, int32_t w, int32_t) {
        PlainSpan(
            s, d, w, [](const V& sv, const V& dv) __attribute__((always_inline)) { return MaxS(sv, dv); },
            [](u16 sv, u16 dv) { return u16(std::max(i16(sv), i16(dv))); });
    });
}

PIXEL_ROUTINE void BlitMaxDoubled(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                                  int32_t srcPitch, int32_t dstPitch) {
    WalkRows(src, dst, r, dx, dy, srcPitch, dstPitch, [](const u16* s, u16* d, int32_t w, int32_t) {
        PlainSpan(
            s, d, w, [](const V& sv, const V& dv) __attribute__((always_inline)) { return MaxS(sv << 1, dv); },
            [](u16 sv, u16 dv) { return u16(std::max(i16(u16(sv << 1)), i16(dv))); });
    });
}

namespace {

// Walks the runs of the clipped rows and hands each visible part to op(src, dst, width, row, offset),
// offset being the part's first column relative to r.Left. Runs are few per row; the choice of
// operation was made once, by the caller. The tables and the clip are held in locals: stores into the
// destination go through memcpy, which may alias anything, and would otherwise reload them per run.
// BlitRuns has noted the writes.
template <class Op>
__attribute__((always_inline)) inline void WalkRuns(const u16* src, u16* dst, const PicRect& r, int32_t dx,
                                                    int32_t dy, const PixelRuns& runs, int32_t srcPitch,
                                                    int32_t dstPitch, const Op& op) {
    const int32_t clipLeft = r.Left, clipRight = r.Right;
    const int32_t top = std::max(r.Top, runs.FirstRow()), bottom = std::min(r.Bottom, runs.EndRow());
    if (clipRight <= clipLeft || bottom <= top) return;
    const uint32_t* const starts = runs.RowStarts();
    const PixelRun* const all = runs.Runs();
    const auto* s = reinterpret_cast<const uint8_t*>(src) + ptrdiff_t(top) * srcPitch;
    auto* d = reinterpret_cast<uint8_t*>(dst) + ptrdiff_t(dy + top - r.Top) * dstPitch + ptrdiff_t(dx - clipLeft) * 2;
    const bool wholeRows = clipLeft == 0 && clipRight == runs.Width();
    for (int32_t y = top; y < bottom; ++y, s += srcPitch, d += dstPitch) {
        const u16* srow = reinterpret_cast<const u16*>(s);
        u16* drow = reinterpret_cast<u16*>(d);
        const PixelRun* run = all + starts[y];
        const PixelRun* const end = all + starts[y + 1];
        if (wholeRows) {
            for (; run != end; ++run)
                op(srow + run->left, drow + run->left, run->right - run->left, y - r.Top, run->left);
            continue;
        }
        for (; run != end; ++run) {
            if (run->left >= clipRight) break;
            const int32_t left = std::max(run->left, clipLeft), right = std::min(run->right, clipRight);
            if (left < right) op(srow + left, drow + left, right - left, y - r.Top, left - clipLeft);
        }
    }
}

// A run's pixels are all drawn, a vector at a time. A run of a vector or more ends with one more vector
// flush with its end, overlapping the last whole one; that vector is worked out from the pixels as they
// were before the run was drawn, so storing it last gives every pixel its value once.
template <class Vec, class One>
VECTOR_INLINE void RunSpan(const u16* __restrict s, u16* __restrict d, int32_t w, const Vec& vec, const One& one) {
    if (w < Lanes) {
        for (int32_t i = 0; i < w; ++i)
            d[i] = one(s[i], d[i]);
        return;
    }
    const V last = vec(Load(s + w - Lanes), Load(d + w - Lanes));
    for (int32_t i = 0; i + Lanes <= w; i += Lanes)
        Store(d + i, vec(Load(s + i), Load(d + i)));
    Store(d + w - Lanes, last);
}

// The stipple of a run: offsets of parity par written, with the same closing vector as RunSpan.
template <class Vec, class One>
VECTOR_INLINE void RunStippleSpan(const u16* __restrict s, u16* __restrict d, int32_t w, int32_t par,
                                  const Vec& vec, const One& one) {
    if (w < Lanes) {
        for (int32_t i = 0; i < w; ++i)
            if ((i & 1) == par) d[i] = one(s[i]);
        return;
    }
    const V odd = (Lane() & 1) * 0xFFFF;
    const V lanes = par ? odd : ~odd;
    const V lastLanes = ((w - Lanes) & 1) ? ~lanes : lanes;
    const V last = Sel(lastLanes, vec(Load(s + w - Lanes)), Load(d + w - Lanes));
    for (int32_t i = 0; i + Lanes <= w; i += Lanes)
        Store(d + i, Sel(lanes, vec(Load(s + i)), Load(d + i)));
    Store(d + w - Lanes, last);
}

// A keyed run is a plain copy. Short runs (most of a sprite's edge) take two overlapping moves of the
// largest size that fits, as a memcpy of small sizes does, rather than a pixel loop.
template <int Bytes> VECTOR_INLINE void Move2(const u16* __restrict s, u16* __restrict d, int32_t w) {
    struct alignas(1) Block {
        unsigned char b[Bytes];
    };
    Block head, tail;
    std::memcpy(&head, s, Bytes);
    std::memcpy(&tail, s + w - Bytes / 2, Bytes);
    std::memcpy(d, &head, Bytes);
    std::memcpy(d + w - Bytes / 2, &tail, Bytes);
}

VECTOR_INLINE void RunCopy(const u16* __restrict s, u16* __restrict d, int32_t w) {
    if (w > 4 * Lanes) {
        const V last = Load(s + w - Lanes);
        for (int32_t i = 0; i + Lanes <= w; i += Lanes)
            Store(d + i, Load(s + i));
        Store(d + w - Lanes, last);
        return;
    }
    // Up to four vectors: the first and last two (or one) overlap in the middle, so the copy is
    // straight-line code whose only branch is the size class, which changes seldom from row to row.
    if (w >= 2 * Lanes) {
        const V a = Load(s), b = Load(s + Lanes), c = Load(s + w - 2 * Lanes), e = Load(s + w - Lanes);
        Store(d, a);
        Store(d + Lanes, b);
        Store(d + w - 2 * Lanes, c);
        Store(d + w - Lanes, e);
        return;
    }
    if (w >= Lanes) {
        const V a = Load(s), e = Load(s + w - Lanes);
        Store(d, a);
        Store(d + w - Lanes, e);
        return;
    }
#if PIXEL_VECTOR_BYTES == 32
    if (w >= 8) return Move2<16>(s, d, w);
#endif
    if (w >= 4) return Move2<8>(s, d, w);
    if (w >= 2) return Move2<4>(s, d, w);
    if (w == 1) d[0] = s[0];
}

// The keyed walk in a function of its own: it builds none of the other modes' constants, and its row
// loop is laid out and given registers apart from theirs. Inside BlitRuns with them, a lone 64 × 96
// sprite drew about a quarter slower. It starts on a cache line: where the link put it on a half line,
// its copy loop straddled two and a whole-frame keyed copy ran a sixth slower.
__attribute__((noinline, aligned(64), optimize("no-tree-loop-distribute-patterns"))) PIXEL_ROUTINE void
KeyedRuns(const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy, const PixelRuns& runs,
          int32_t srcPitch, int32_t dstPitch) {
    WalkRuns(src, dst, r, dx, dy, runs, srcPitch, dstPitch,
             [](const u16* s, u16* d, int32_t w, int32_t, int32_t) __attribute__((always_inline)) { RunCopy(s, d, w); });
}

} // namespace

// Runs are short: a library call per run costs more than the copy, so copy loops stay loops.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) PIXEL_ROUTINE void BlitRuns(RunMode mode, const u16* src, u16* dst, const PicRect& r, int32_t dx, int32_t dy,
                            const PixelRuns& runs, u16 tint, int32_t param, int32_t srcPitch, int32_t dstPitch,
                            int32_t phase) {
    // Only the box of the picture's opaque pixels inside the clip is noted as written: the clear margins
    // of a picture are then neither restored, compared, composed nor presented by the frame's consumers.
    // Noted here, once, so that the run walks stay as tight as they were.
    const int32_t top = std::max(r.Top, runs.FirstRow()), bottom = std::min(r.Bottom, runs.EndRow());
    const int32_t left = std::max(r.Left, runs.FirstColumn()), right = std::min(r.Right, runs.EndColumn());
    if (right <= left || bottom <= top) return;
    platform::NoteWrite(dst, dstPitch, dx + left - r.Left, dy + top - r.Top, right - left, bottom - top);
    if (mode == RunMode::Keyed) return KeyedRuns(src, dst, r, dx, dy, runs, srcPitch, dstPitch);
    const u16 tr = Red(tint), tg = Green(tint), tb = Blue(tint);
    const V vr = Splat(tr), vg = Splat(tg), vb = Splat(tb);
    const u16 amount = u16(Clamp256(param)), quarter = u16(amount >> 2);
    const V va = Splat(amount), vq = Splat(quarter);
    auto walk = [&](const auto& op) __attribute__((always_inline)) { WalkRuns(src, dst, r, dx, dy, runs, srcPitch, dstPitch, op); };
    switch (mode) {
    case RunMode::Keyed:
        break;
    case RunMode::Tinted:
        walk([&](const u16* s, u16* d, int32_t w, int32_t, int32_t) __attribute__((always_inline)) {
            RunSpan(
                s, d, w, [&](const V& sv, const V&) __attribute__((always_inline)) { return TintV(sv, vr, vg, vb); },
                [&](u16 sv, u16) { return TintPixel(sv, tr, tg, tb); });
        });
        break;
    case RunMode::Additive:
        walk([](const u16* s, u16* d, int32_t w, int32_t, int32_t) __attribute__((always_inline)) {
            RunSpan(
                s, d, w, [](const V& sv, const V& dv) __attribute__((always_inline)) { return AddV(sv, dv); },
                [](u16 sv, u16 dv) { return AddPixel(sv, dv); });
        });
        break;
    case RunMode::Alpha:
        walk([&](const u16* s, u16* d, int32_t w, int32_t, int32_t) __attribute__((always_inline)) {
            RunSpan(
                s, d, w, [&](const V& sv, const V& dv) __attribute__((always_inline)) { return AlphaV(sv, dv, va, vq); },
                [&](u16 sv, u16 dv) { return AlphaPixel(sv, dv, amount, quarter); });
        });
        break;
    case RunMode::Brightness:
        walk([&](const u16* s, u16* d, int32_t w, int32_t, int32_t) __attribute__((always_inline)) {
            RunSpan(
                s, d, w, [&](const V& sv, const V&) __attribute__((always_inline)) { return BrightV(sv, va); },
                [&](u16 sv, u16) { return BrightPixel(sv, amount); });
        });
        break;
    case RunMode::Stipple:
        walk([&](const u16* s, u16* d, int32_t w, int32_t row, int32_t offset) __attribute__((always_inline)) {
            RunStippleSpan(
                s, d, w, (phase + row + offset) & 1, [](const V& sv) __attribute__((always_inline)) { return sv; }, [](u16 sv) { return sv; });
        });
        break;
    case RunMode::TintedStipple:
        walk([&](const u16* s, u16* d, int32_t w, int32_t row, int32_t offset) __attribute__((always_inline)) {
            RunStippleSpan(
                s, d, w, (phase + row + offset) & 1, [&](const V& sv) __attribute__((always_inline)) { return TintV(sv, vr, vg, vb); },
                [&](u16 sv) { return TintPixel(sv, tr, tg, tb); });
        });
        break;
    }
}

namespace {

// One row of a stretch: a gather through the column table, the key test and the conversion fixed per blit.
template <bool Keyed, bool Convert>
__attribute__((always_inline)) inline void StretchRow(const u16* __restrict s, u16* __restrict d,
                                                      const int32_t* __restrict columns, int32_t w) {
    for (int32_t i = 0; i < w; ++i) {
        const u16 p = s[columns[i]];
        const u16 c = Convert ? To555(p) : p;
        d[i] = Keyed ? Select(EqMask(p, 0), d[i], c) : c;
    }
}

template <bool Keyed, bool Convert>
__attribute__((always_inline)) inline void Stretch(const u16* src, u16* dst, const PicRect& r, const PicRect& dr,
                                                   const PicRect& v, int32_t srcPitch, int32_t dstPitch) {
    const int32_t w = v.Width();
    // Source columns of the visible destination columns, worked out once for every row.
    std::vector<int32_t> columns(size_t(std::max(w, 0)));
    for (int32_t i = 0; i < w; ++i)
        columns[size_t(i)] = int32_t(r.Left + (int64_t(v.Left) + i - dr.Left) * r.Width() / dr.Width());
    const auto* srcBytes = reinterpret_cast<const uint8_t*>(src);
    auto* dstBytes = reinterpret_cast<uint8_t*>(dst);
    for (int32_t y = v.Top; y < v.Bottom; ++y) {
        const int64_t sy = r.Top + (int64_t(y) - dr.Top) * r.Height() / dr.Height();
        const auto* s = reinterpret_cast<const u16*>(srcBytes + sy * srcPitch);
        auto* d = reinterpret_cast<u16*>(dstBytes + ptrdiff_t(y) * dstPitch) + v.Left;
        StretchRow<Keyed, Convert>(s, d, columns.data(), w);
    }
}

} // namespace

PIXEL_ROUTINE void BlitStretch(const u16* src, u16* dst, const PicRect& r, const PicRect& d, const PicRect& v,
                               bool keyed, bool to555, int32_t srcPitch, int32_t dstPitch) {
    if (v.Empty() || r.Empty() || d.Empty()) return;
    platform::NoteWrite(dst, dstPitch, v.Left, v.Top, v.Width(), v.Height());
    if (keyed)
        to555 ? Stretch<true, true>(src, dst, r, d, v, srcPitch, dstPitch)
              : Stretch<true, false>(src, dst, r, d, v, srcPitch, dstPitch);
    else
        to555 ? Stretch<false, true>(src, dst, r, d, v, srcPitch, dstPitch)
              : Stretch<false, false>(src, dst, r, d, v, srcPitch, dstPitch);
}

namespace {

// One channel of the lit frame: (c * L) >> 6 for a channel c ≤ 63. A light of 4096 or more saturates
// every channel that is not 0, so L is held to 4095 and split so that no product leaves 16 bits:
// (c * L) >> 6 = c * (L >> 6) + ((c * (L & 63)) >> 6).
VECTOR_INLINE V LitV(const V& c, const V& hi, const V& lo) {
    return c * hi + ((c * lo) >> 6);
}

// Inlined into each clone of the public routines, so that each gets its own instruction set. With
// `Uniform` every light word is `level` and the light picture is not read: the frame's light holds one
// fill wherever no glow was combined, and reading it cost a third of the composite's memory traffic.
template <bool To555Out, bool Uniform>
__attribute__((always_inline)) inline void Compose(const u16* scene, u16* surface, const u16* light, u16 level,
                                                   u16 tint, int32_t rows, int32_t surfacePitch, int32_t first,
                                                   int32_t end) {
    // Columns in whole vector groups: a wider span composes the same pixels the whole frame would.
    first = std::clamp(first, 0, ScreenRowPixels) & ~(Lanes - 1);
    end = std::min((std::clamp(end, 0, ScreenRowPixels) + Lanes - 1) & ~(Lanes - 1), ScreenRowPixels);
    if (rows <= 0 || end <= first) return;
    platform::NoteWrite(surface, surfacePitch, first, 0, end - first, rows);
    const u16 greenMax = To555Out ? 31 : 63;
    const V tr = Splat(Red(tint)), tg = Splat(To555Out ? u16(Green(tint) >> 1) : Green(tint)),
            tb = Splat(Blue(tint));
    const u16 held = std::min<u16>(level, 4095);
    const V uniformHi = Splat(u16(held >> 6)), uniformLo = Splat(u16(held & 63));
    auto* out = reinterpret_cast<uint8_t*>(surface);
    for (int32_t row = 0; row < rows; ++row, out += surfacePitch) {
        const u16* s = scene + ptrdiff_t(row) * ScreenRowPixels;
        const u16* l = Uniform ? nullptr : light + ptrdiff_t(row) * ScreenRowPixels;
        u16* d = reinterpret_cast<u16*>(out);
        for (int32_t i = first; i < end; i += Lanes) { // 800 is a whole number of groups
            const V sv = Load(s + i);
            V hi = uniformHi, lo = uniformLo;
            if constexpr (!Uniform) {
                V lv = Load(l + i);
                lv = lv > 4095 ? Splat(4095) : lv;
                hi = lv >> 6;
                lo = lv & 63;
            }
            const V r = MinS(LitV(RedV(sv), hi, lo) + tr, Splat(31));
            // The 555 green is (g * L) >> 7: the 6-bit product halved.
            const V g = MinS((To555Out ? LitV(GreenV(sv), hi, lo) >> 1 : LitV(GreenV(sv), hi, lo)) + tg,
                             Splat(greenMax));
            const V b = MinS(LitV(BlueV(sv), hi, lo) + tb, Splat(31));
            Store(d + i, To555Out ? (r << 10) | (g << 5) | b : PackV(r, g, b));
        }
    }
}

} // namespace

PIXEL_ROUTINE void ComposeLitFrame(const u16* scene, u16* surface, const u16* light, u16 tint, int32_t rows,
                                   int32_t surfacePitch, int32_t first, int32_t end) {
    Compose<false, false>(scene, surface, light, 0, tint, rows, surfacePitch, first, end);
}

PIXEL_ROUTINE void ComposeLitFrame555(const u16* scene, u16* surface, const u16* light, u16 tint,
                                      int32_t rows, int32_t surfacePitch, int32_t first, int32_t end) {
    Compose<true, false>(scene, surface, light, 0, tint, rows, surfacePitch, first, end);
}

PIXEL_ROUTINE void ComposeEvenlyLitFrame(const u16* scene, u16* surface, u16 light, u16 tint, int32_t rows,
                                         int32_t surfacePitch, int32_t first, int32_t end) {
    if (light == 64 && tint == 0) {
        // Daylight: the lit frame is the scene itself.
        first = std::clamp(first, 0, ScreenRowPixels);
        end = std::clamp(end, 0, ScreenRowPixels);
        if (rows <= 0 || end <= first) return;
        platform::NoteWrite(surface, surfacePitch, first, 0, end - first, rows);
        auto* out = reinterpret_cast<uint8_t*>(surface) + ptrdiff_t(first) * 2;
        for (int32_t row = 0; row < rows; ++row, out += surfacePitch)
            std::memcpy(out, scene + ptrdiff_t(row) * ScreenRowPixels + first, size_t(end - first) * sizeof(u16));
        return;
    }
    Compose<false, true>(scene, surface, nullptr, light, tint, rows, surfacePitch, first, end);
}

void FillRows800(u16* buffer, u16 colour, int32_t rows) {
    if (rows <= 0) return;
    platform::NoteWrite(buffer, ScreenRowPixels * 2, 0, 0, ScreenRowPixels, rows);
    std::fill_n(buffer, ptrdiff_t(rows) * ScreenRowPixels, colour);
}

void FillLightPattern800(u16* buffer, int16_t value, int32_t rows) {
    const u16 v = u16(value), h = u16(int16_t(value / 2));
    const u16 pattern[4] = {v, h, h, 0};
    if (rows > 0) platform::NoteWrite(buffer, ScreenRowPixels * 2, 0, 0, ScreenRowPixels, rows);
    for (int32_t row = 0; row < rows; ++row) {
        u16* d = buffer + ptrdiff_t(row) * ScreenRowPixels;
        // Column j holds pattern[(j - row) mod 4].
        for (int32_t j = 0; j < ScreenRowPixels; ++j)
            d[j] = pattern[(j - row) & 3];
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
