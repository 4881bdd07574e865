// The four-pixel routines: the fast forms against the scalar references on random buffers, and the
// hand-computed results the pixel rules give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "blit_reference.h"
#include "media/blit_runs.h"
#include "media/mmxutil.h"

namespace {

// Nothing is masked, so each argument must already fit its field: red and blue 0..31, green 0..63.
// A green of 64 would spill into the red bits. Rgb(31, 63, 31) gives 0xFFFF.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r << 11) | (g << 5) | b); }

// A buffer of rows with a pitch and 4 guard pixels after the last pixel of the last row.
struct Buffer {
    // The pitch is in bytes, as the blit routines take it, while words counts pixels, so code that
    // indexes the vector halves the pitch first.
    int32_t width = 0, height = 0, pitch = 0;
    std::vector<uint16_t> words;
    static constexpr uint16_t Guard = 0xBEEF;

    Buffer(int32_t w, int32_t h, int32_t extraPixels = 0) : width(w), height(h), pitch(2 * (w + extraPixels)) {
        // The last row gets no padding, which puts the guards directly behind its last pixel. With
        // w = 3, h = 2 and one extra pixel the pitch is 8 bytes and the vector holds 4 + 3 + 4 =
        // 11 words: the last pixel is word 6 and the guards are words 7 to 10.
        words.assign(size_t(pitch / 2) * (h - 1) + w + 4, 0);
        for (int i = 0; i < 4; ++i) words[words.size() - 1 - i] = Guard;
    }
    uint16_t* data() { return words.data(); }
    uint16_t& at(int x, int y) { return words[size_t(y) * (pitch / 2) + x]; }
    // This sees only writes past the last row. A stray write into the padding of an earlier row
    // shows up when the tests compare the whole words vectors of two buffers.
    bool GuardsIntact() const {
        for (int i = 0; i < 4; ++i)
            if (words[words.size() - 1 - i] != Guard) return false;
        return true;
    }
};

// Fills with colours from a small set so that keys, all-key runs and equal pixels occur often.
void FillRandom(Buffer& b, std::mt19937& rng, uint16_t key) {
    // Indices 0 to 7 of the 12 picks come from this table and the other four give any 16-bit word,
    // so at least a quarter of the picks are the key. 0x0020 is black but for the lowest green
    // bit, the bit that a 555 pixel cannot hold.
    const uint16_t palette[] = {key, key, key, 0x0000, 0xFFFF, 0x0020, Rgb(20, 40, 20), Rgb(31, 0, 31)};
    std::uniform_int_distribution<int> pick(0, 11);
    std::uniform_int_distribution<int> any(0, 0xFFFF);
    // Decided once for a buffer. When set, columns 0..15, 32..47 and so on are all key and the
    // columns between stay mixed, so a row 53 wide has keyed spans on both sides of a mixed one.
    const bool longRuns = rng() % 2;  // keyed spans of 16 and more
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const int k = pick(rng);
            b.at(x, y) = longRuns && (x / 16) % 2 == 0 ? key : (k < 8 ? palette[k] : uint16_t(any(rng)));
        }
}

// A sprite-like picture: an opaque ellipse on the key, with a few holes, leaving transparent rows above
// and below and runs of every length from one pixel to the whole width.
void FillBlob(Buffer& b, std::mt19937& rng, uint16_t key) {
    const double cx = (b.width - 1) / 2.0, cy = (b.height - 1) / 2.0;
    // The floor of 1.0 keeps the divisions below valid for tiny pictures: a width of 2 would give
    // a radius of 0 and a width of 1 a negative one.
    const double rx = std::max(1.0, b.width / 2.0 - 1), ry = std::max(1.0, b.height / 2.0 - 1);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            const bool inside = u * u + v * v <= 1.0 && rng() % 23 != 0;
            uint16_t p = uint16_t(rng());
            // A random colour that happens to equal the key is moved to its neighbour by flipping
            // the lowest bit, so key pixels inside the ellipse come only from the 1 in 23 holes.
            if (p == key) p ^= 1;
            b.at(x, y) = inside ? p : key;
        }
}

using RectRoutine = std::function<void(const uint16_t*, uint16_t*, const PicRect&, int32_t, int32_t, uint16_t key,
                                       uint16_t tint, int32_t param, int32_t sp, int32_t dp, int32_t phase)>;

// A random source rectangle of a sw × sh picture (the whole picture when asked) and a destination a few
// pixels larger, placed so the rectangle now and then ends at its last pixel, against the guards.
struct Placement {
    PicRect r;
    int32_t dw = 0, dh = 0, dx = 0, dy = 0;
};
Placement RandomPlacement(std::mt19937& rng, int32_t sw, int32_t sh, bool whole) {
    Placement p;
    // Both sides must be at least 1, or the remainder divides by zero. Right lands in Left +
    // 1..sw, so the rectangle is not empty and stays inside the picture: with sw = 5 and Left = 3,
    // Right is 4 or 5. Top and Bottom work the same way.
    p.r.Left = int32_t(rng() % sw);
    p.r.Right = p.r.Left + 1 + int32_t(rng() % (sw - p.r.Left));
    p.r.Top = int32_t(rng() % sh);
    p.r.Bottom = p.r.Top + 1 + int32_t(rng() % (sh - p.r.Top));
    // This has to come before the destination is sized, because dw and dh are derived from the
    // final rectangle.
    if (whole) p.r = {0, 0, sw, sh};
    p.dw = p.r.Width() + int32_t(rng() % 4);
    p.dh = p.r.Height() + int32_t(rng() % 3);
    // The offset runs from 0 to the spare width inclusive, so the rectangle fits the destination
    // and no clipping is asked of the routines. A rectangle 5 wide in a destination 7 wide may
    // start at 0, 1 or 2, and at 2 it touches the right edge.
    p.dx = int32_t(rng() % (p.dw - p.r.Width() + 1));
    p.dy = int32_t(rng() % (p.dh - p.r.Height() + 1));
    return p;
}

// The fast form and its reference share one signature, so a test can hand both exactly the same
// arguments and compare what they leave behind.
struct RoutinePair {
    const char* name;
    RectRoutine fast, ref;
};

// Each lambda adapts one routine to the common signature and drops the arguments that routine
// doesn't take. Mind the order when adding one: BlitAlpha and BlitBrightness take their parameter
// before the key, while the tinted forms take the tint after it. The names are also used as
// selectors by PixelRulesGiveTheHandComputedResults, where a renamed entry would match no branch
// and silently lose its checks.
std::vector<RoutinePair> Routines() {
    using R = const PicRect&;
    return {
        {"Keyed",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { BlitKeyed(s, d, r, x, y, k, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { blitref::BlitKeyed(s, d, r, x, y, k, sp, dp); }},
        {"KeyedTo555",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { BlitKeyedTo555(s, d, r, x, y, k, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { blitref::BlitKeyedTo555(s, d, r, x, y, k, sp, dp); }},
        {"Copy",
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { BlitCopy(s, d, r, x, y, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { blitref::BlitCopy(s, d, r, x, y, sp, dp); }},
        {"CopyTo555",
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { BlitCopyTo555(s, d, r, x, y, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { blitref::BlitCopyTo555(s, d, r, x, y, sp, dp); }},
        {"Tinted",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto t, auto, auto sp, auto dp, auto) { BlitTinted(s, d, r, x, y, k, t, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto t, auto, auto sp, auto dp, auto) { blitref::BlitTinted(s, d, r, x, y, k, t, sp, dp); }},
        {"Additive",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { BlitAdditive(s, d, r, x, y, k, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { blitref::BlitAdditive(s, d, r, x, y, k, sp, dp); }},
        {"Alpha",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto a, auto sp, auto dp, auto) { BlitAlpha(s, d, r, x, y, a, k, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto a, auto sp, auto dp, auto) { blitref::BlitAlpha(s, d, r, x, y, a, k, sp, dp); }},
        {"Brightness",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto f, auto sp, auto dp, auto) { BlitBrightness(s, d, r, x, y, f, k, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto f, auto sp, auto dp, auto) { blitref::BlitBrightness(s, d, r, x, y, f, k, sp, dp); }},
        {"Stipple",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto ph) { BlitStipple(s, d, r, x, y, k, sp, dp, ph); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto ph) { blitref::BlitStipple(s, d, r, x, y, k, sp, dp, ph); }},
        {"TintedStipple",
         [](auto s, auto d, R r, auto x, auto y, auto k, auto t, auto, auto sp, auto dp, auto ph) { BlitTintedStipple(s, d, r, x, y, k, t, sp, dp, ph); },
         [](auto s, auto d, R r, auto x, auto y, auto k, auto t, auto, auto sp, auto dp, auto ph) { blitref::BlitTintedStipple(s, d, r, x, y, k, t, sp, dp, ph); }},
        {"Max",
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { BlitMax(s, d, r, x, y, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { blitref::BlitMax(s, d, r, x, y, sp, dp); }},
        {"MaxDoubled",
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { BlitMaxDoubled(s, d, r, x, y, sp, dp); },
         [](auto s, auto d, R r, auto x, auto y, auto, auto, auto, auto sp, auto dp, auto) { blitref::BlitMaxDoubled(s, d, r, x, y, sp, dp); }},
    };
}

TEST(BlitRoutines, FastFormsMatchTheReferenceOnRandomInput) {
    // The fixed seed replays the same sequence on each run, so a failing iteration can be reached
    // again. Adding, removing or reordering a draw from rng changes all later cases. The
    // distributions in FillRandom may also give different pixels under another standard library,
    // since their algorithm is not fixed by the standard.
    std::mt19937 rng(20240611);
    // Includes values outside 0..256 on both sides, so the two forms must also agree on how they
    // treat those. Only Alpha and Brightness read the parameter; the other routines get it and
    // ignore it.
    const int32_t params[] = {0, 1, 63, 64, 100, 128, 255, 256, 300, -5};
    for (const auto& routine : Routines()) {
        SCOPED_TRACE(routine.name);
        for (int iteration = 0; iteration < 400; ++iteration) {
            // Widths 1..5 and odd widths often; some wide enough for whole spans of 16.
            const int32_t sw = iteration < 100 ? 1 + iteration % 5 : 1 + int32_t(rng() % 53);
            const int32_t sh = 1 + int32_t(rng() % 6);
            const auto [r, dw, dh, dx, dy] = RandomPlacement(rng, sw, sh, iteration % 7 == 0);
            const uint16_t key = iteration % 3 == 0 ? 0 : uint16_t(rng());
            const uint16_t tint = uint16_t(rng());
            const int32_t param = params[rng() % std::size(params)];
            const int32_t phase = int32_t(rng() % 4);

            Buffer src(sw, sh, int32_t(rng() % 3)), fast(dw, dh, int32_t(rng() % 3));
            FillRandom(src, rng, key);
            FillRandom(fast, rng, key);
            // The copy is taken after the random fill and before either draw, so both forms blend
            // with the same background. It also copies the padding and guards, which makes the
            // comparison below cover pixels outside the rectangle.
            Buffer ref = fast;
            routine.fast(src.data(), fast.data(), r, dx, dy, key, tint, param, src.pitch, fast.pitch, phase);
            routine.ref(src.data(), ref.data(), r, dx, dy, key, tint, param, src.pitch, ref.pitch, phase);
            ASSERT_EQ(fast.words, ref.words) << "src " << sw << "x" << sh << " rect " << r.Left << "," << r.Top << ","
                                             << r.Right << "," << r.Bottom << " at " << dx << "," << dy << " key "
                                             << key << " param " << param << " phase " << phase;
            // Not covered by the comparison above: if both forms overran the end in the same way,
            // their words would still be equal.
            ASSERT_TRUE(fast.GuardsIntact());
        }
    }
}

// Stretches grow and shrink, with the destination rectangle reaching past the buffer on any side, so the
// visible part starts and ends inside the scaled picture.
TEST(BlitRoutines, StretchMatchesTheReferenceOnRandomInput) {
    std::mt19937 rng(99);
    for (int iteration = 0; iteration < 600; ++iteration) {
        const int32_t sw = 1 + int32_t(rng() % 40), sh = 1 + int32_t(rng() % 12);
        PicRect r;
        r.Left = int32_t(rng() % sw);
        r.Right = r.Left + 1 + int32_t(rng() % (sw - r.Left));
        r.Top = int32_t(rng() % sh);
        r.Bottom = r.Top + 1 + int32_t(rng() % (sh - r.Top));
        const int32_t bw = 1 + int32_t(rng() % 50), bh = 1 + int32_t(rng() % 14);
        PicRect d;
        // Left lies between -10 and bw - 1, so the rectangle may begin outside the buffer on the
        // left but not beyond its right edge. Its width of 1 to 70 can carry it past the right
        // edge.
        d.Left = int32_t(rng() % (bw + 10)) - 10;
        d.Right = d.Left + 1 + int32_t(rng() % 70);
        d.Top = int32_t(rng() % (bh + 6)) - 6;
        d.Bottom = d.Top + 1 + int32_t(rng() % 20);
        const PicRect v{std::max(d.Left, 0), std::max(d.Top, 0), std::min(d.Right, bw), std::min(d.Bottom, bh)};
        // A rectangle wholly to the left of or above the buffer leaves nothing visible: Left = -10
        // with a width of 5 gives v from 0 to -5. Such a case is skipped before any buffer is
        // made.
        if (v.Empty()) continue;
        const bool keyed = rng() % 2, to555 = rng() % 3 == 0;
        Buffer src(sw, sh, int32_t(rng() % 3)), fast(bw, bh, int32_t(rng() % 3));
        // BlitStretch has a keyed flag but no key argument, so the pictures are filled with 0 as
        // the frequent colour to give the keyed draws pixels to leave out.
        FillRandom(src, rng, 0);
        FillRandom(fast, rng, 0);
        Buffer ref = fast;
        BlitStretch(src.data(), fast.data(), r, d, v, keyed, to555, src.pitch, fast.pitch);
        blitref::BlitStretch(src.data(), ref.data(), r, d, v, keyed, to555, src.pitch, ref.pitch);
        ASSERT_EQ(fast.words, ref.words) << "iteration " << iteration;
        ASSERT_TRUE(fast.GuardsIntact());
    }
}

// A run-form draw of each mode against the keyed reference of the same mode, on random pictures whose
// key pixels come in long runs and alone, clipped anywhere.
TEST(BlitRoutines, RunFormDrawsMatchTheKeyedReference) {
    using R = const PicRect&;
    // Pairs a run mode with the scalar routine that serves as its reference. The reference reads
    // the key from the pixels themselves, so it checks the run lists as well as the drawing.
    struct ModeRef {
        RunMode mode;
        RectRoutine ref;
    };
    const ModeRef modes[] = {
        {RunMode::Keyed, [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { blitref::BlitKeyed(s, d, r, x, y, k, sp, dp); }},
        {RunMode::Tinted, [](auto s, auto d, R r, auto x, auto y, auto k, auto t, auto, auto sp, auto dp, auto) { blitref::BlitTinted(s, d, r, x, y, k, t, sp, dp); }},
        {RunMode::Additive, [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto) { blitref::BlitAdditive(s, d, r, x, y, k, sp, dp); }},
        {RunMode::Alpha, [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto a, auto sp, auto dp, auto) { blitref::BlitAlpha(s, d, r, x, y, a, k, sp, dp); }},
        {RunMode::Brightness, [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto f, auto sp, auto dp, auto) { blitref::BlitBrightness(s, d, r, x, y, f, k, sp, dp); }},
        {RunMode::Stipple, [](auto s, auto d, R r, auto x, auto y, auto k, auto, auto, auto sp, auto dp, auto ph) { blitref::BlitStipple(s, d, r, x, y, k, sp, dp, ph); }},
        {RunMode::TintedStipple, [](auto s, auto d, R r, auto x, auto y, auto k, auto t, auto, auto sp, auto dp, auto ph) { blitref::BlitTintedStipple(s, d, r, x, y, k, t, sp, dp, ph); }},
    };
    std::mt19937 rng(5150);
    const int32_t params[] = {0, 1, 64, 100, 128, 256, 300, -5};
    for (const ModeRef& m : modes) {
        SCOPED_TRACE(int(m.mode));
        for (int iteration = 0; iteration < 300; ++iteration) {
            // One iteration in four uses the ellipse, on pictures up to 140 x 20; the others use
            // the mixed fill on up to 70 x 6.
            const bool blob = iteration % 4 == 1;
            const int32_t sw = 1 + int32_t(rng() % (blob ? 140 : 70)), sh = 1 + int32_t(rng() % (blob ? 20 : 6));
            const auto [r, dw, dh, dx, dy] = RandomPlacement(rng, sw, sh, iteration % 5 == 0);
            const uint16_t key = iteration % 3 == 0 ? 0 : uint16_t(rng());
            const uint16_t tint = uint16_t(rng());
            const int32_t param = params[rng() % std::size(params)];
            const int32_t phase = int32_t(rng() % 4);
            Buffer src(sw, sh, int32_t(rng() % 3)), fast(dw, dh, int32_t(rng() % 3));
            blob ? FillBlob(src, rng, key) : FillRandom(src, rng, key);
            FillRandom(fast, rng, key);
            Buffer ref = fast;
            // Built once src holds its final pixels, and from the whole picture, not from r.
            // BlitRuns takes no key, so the key reaches the fast draw only through these runs, and
            // clipping to r is left to the draw.
            const PixelRuns runs(platform::PixelView{src.data(), src.pitch, sw, sh}, key);
            BlitRuns(m.mode, src.data(), fast.data(), r, dx, dy, runs, tint, param, src.pitch, fast.pitch, phase);
            m.ref(src.data(), ref.data(), r, dx, dy, key, tint, param, src.pitch, ref.pitch, phase);
            ASSERT_EQ(fast.words, ref.words) << "iteration " << iteration;
            ASSERT_TRUE(fast.GuardsIntact());
        }
    }
}

// Scene and light are packed rows of 800 words, while the output rows are 808 apart. The eight
// spare words of each output row start at 0 in both vectors and are compared too, so a write past
// column 799 by one form alone fails the test.
TEST(BlitRoutines, ComposeLitFrameMatchesTheReference) {
    std::mt19937 rng(7);
    const int rows = 6;
    std::vector<uint16_t> scene(800 * rows), light(800 * rows);
    for (auto& p : scene) p = uint16_t(rng());
    for (size_t i = 0; i < 800 * 3; ++i) {
        const uint16_t choices[] = {0, 1, 63, 64, 65, 128, 255, 1000, 4096, 40000, 65535};
        light[i] = i % 2 ? uint16_t(rng() % 300) : choices[rng() % std::size(choices)];
    }
    // An unchanged row, and unchanged rows but for one word at the start, the middle and the end.
    std::fill(light.begin() + 800 * 3, light.end(), uint16_t(64));
    // A light of 64 leaves a pixel as it is, so these words test any shortcut for unchanged rows.
    // 0x0140 is 320, whose low byte is 0x40 = 64: looking at low bytes alone would take it for
    // unchanged.
    light[800 * 4] = 65;
    light[800 * 5 + 401] = 0x0140;  // 64 in its low byte
    light[800 * 5 + 799] = 63;
    for (uint16_t tint : {uint16_t(0), Rgb(3, 5, 7), uint16_t(0xFFFF), uint16_t(rng())}) {
        const int32_t pitch = 2 * 808;
        std::vector<uint16_t> fast(808 * rows), ref(808 * rows);
        ComposeLitFrame(scene.data(), fast.data(), light.data(), tint, rows, pitch);
        blitref::ComposeLitFrame(scene.data(), ref.data(), light.data(), tint, rows, pitch);
        EXPECT_EQ(fast, ref) << tint;
        ComposeLitFrame555(scene.data(), fast.data(), light.data(), tint, rows, pitch);
        blitref::ComposeLitFrame555(scene.data(), ref.data(), light.data(), tint, rows, pitch);
        EXPECT_EQ(fast, ref) << tint;
    }
}

// An evenly lit frame is the frame lit by a light picture holding that one word everywhere.
TEST(BlitRoutines, EvenlyLitFrameEqualsTheFrameUnderAFilledLight) {
    std::mt19937 rng(11);
    const int rows = 3;
    std::vector<uint16_t> scene(800 * rows);
    for (auto& p : scene) p = uint16_t(rng());
    for (uint16_t level : {uint16_t(0), uint16_t(1), uint16_t(26), uint16_t(63), uint16_t(64), uint16_t(65),
                           uint16_t(128), uint16_t(4095), uint16_t(4096), uint16_t(0x7FFF), uint16_t(0xFFFF)})
        for (uint16_t tint : {uint16_t(0), Rgb(3, 5, 7), uint16_t(0xFFFF)}) {
            const std::vector<uint16_t> light(800 * rows, level);
            const int32_t pitch = 2 * 808;
            // Both start with the same filler so that the eight words behind each row of 800 can
            // be compared along with the pixels.
            std::vector<uint16_t> even(808 * rows, 0xAAAA), filled(808 * rows, 0xAAAA);
            ComposeEvenlyLitFrame(scene.data(), even.data(), level, tint, rows, pitch);
            ComposeLitFrame(scene.data(), filled.data(), light.data(), tint, rows, pitch);
            EXPECT_EQ(even, filled) << level << " " << tint;
        }
}

// One pixel through a routine: source s onto destination d.
uint16_t One(const RectRoutine& f, uint16_t s, uint16_t d, uint16_t key, uint16_t tint = 0, int32_t param = 0) {
    Buffer src(1, 1), dst(1, 1);
    src.at(0, 0) = s;
    dst.at(0, 0) = d;
    // A pitch of 2 bytes is a row of one pixel. If the routine leaves the pixel out, the result is
    // d itself, which is how the callers recognise a skipped key.
    f(src.data(), dst.data(), {0, 0, 1, 1}, 0, 0, key, tint, param, 2, 2, 0);
    return dst.at(0, 0);
}

TEST(BlitRoutines, PixelRulesGiveTheHandComputedResults) {
    for (const auto& routine : Routines()) {
        // The reference goes through the same checks as the fast form, because the random tests
        // show only that the two agree and would pass if both broke a rule alike.
        for (const RectRoutine* f : {&routine.fast, &routine.ref}) {
            const std::string name = routine.name;
            SCOPED_TRACE(name + (f == &routine.fast ? " fast" : " reference"));
            if (name == "Tinted") {
                EXPECT_EQ(One(*f, 0xFFFF, 0x1234, 1, Rgb(5, 9, 2)), 0xFFFF);
                EXPECT_EQ(One(*f, 0x0000, 0x1234, 1, Rgb(5, 9, 2)), Rgb(5, 9, 2));
                EXPECT_EQ(One(*f, 0x0000, 0x1234, 0, Rgb(5, 9, 2)), 0x1234);  // the key stays out
            } else if (name == "Additive") {
                // Each channel is added and held at its own maximum: 20 + 20 = 40 becomes 31 and
                // green 40 + 40 = 80 becomes 63. The second case stays below the limits, so plain
                // sums are expected.
                EXPECT_EQ(One(*f, Rgb(20, 40, 20), Rgb(20, 40, 20), 1), Rgb(31, 63, 31));
                EXPECT_EQ(One(*f, Rgb(1, 2, 3), Rgb(4, 5, 6), 1), Rgb(5, 7, 9));
            } else if (name == "Alpha") {
                const uint16_t s = Rgb(30, 60, 2), d = Rgb(10, 20, 12);
                EXPECT_EQ(One(*f, s, d, 1, 0, 300), s);
                EXPECT_EQ(One(*f, s, d, 1, 0, 256), s);
                EXPECT_EQ(One(*f, s, d, 1, 0, 0), d);
                // Half of each: red (30 + 10) / 2 = 20, green (60 + 20) / 2 = 40, blue (2 + 12) /
                // 2 = 7.
                EXPECT_EQ(One(*f, s, d, 1, 0, 128), Rgb(20, 40, 7));
            } else if (name == "Brightness") {
                const uint16_t s = Rgb(9, 17, 30);
                EXPECT_EQ(One(*f, s, 0x1234, 1, 0, 64), s);
                EXPECT_EQ(One(*f, s, 0x1234, 1, 0, 0), 0);
                // 64 is the neutral factor, so 256 multiplies by four: 9, 17 and 30 become 36, 68
                // and 120 and are held to 31, 63 and 31. The dimmer colour on the next line stays
                // within the limits.
                EXPECT_EQ(One(*f, s, 0x1234, 1, 0, 256), Rgb(31, 63, 31));
                EXPECT_EQ(One(*f, Rgb(3, 7, 1), 0x1234, 1, 0, 256), Rgb(12, 28, 4));
                EXPECT_EQ(One(*f, s, 0x1234, s, 0, 0), 0x1234);  // key pixels excepted
            } else if (name == "Max") {
                EXPECT_EQ(One(*f, 100, 64, 0), 100);
                EXPECT_EQ(One(*f, 40, 64, 0), 64);
                EXPECT_EQ(One(*f, 0x8000, 64, 0), 64);  // signed: 0x8000 is the smallest
            } else if (name == "MaxDoubled") {
                // The source is doubled before the comparison: 40 gives 80, which beats 64, while
                // 20 gives 40, which loses to it.
                EXPECT_EQ(One(*f, 40, 64, 0), 80);
                EXPECT_EQ(One(*f, 20, 64, 0), 64);
            } else if (name == "KeyedTo555") {
                EXPECT_EQ(One(*f, 0x0000, 0x1111, 0), 0x1111);
                EXPECT_EQ(One(*f, 0x0020, 0x1111, 0), 0x1111);  // differs from the key in the lowest green bit only
                EXPECT_EQ(One(*f, 0xFFFF, 0x1111, 0), 0x7FFF);
                // Red moves down one bit when green shrinks to five: 31 << 10 is 0x7C00.
                EXPECT_EQ(One(*f, Rgb(31, 0, 0), 0x1111, 0), 0x7C00);
            }
        }
    }
}

TEST(BlitRoutines, NarrowRowsChangeExactlyTheirOwnPixels) {
    // Widths 1 to 5 cover a row shorter than a group of four, exactly one group, and a group with
    // one pixel left over. The three extra destination columns hold 0x0101 and must keep it.
    for (int32_t w = 1; w <= 5; ++w) {
        SCOPED_TRACE(w);
        Buffer src(w, 2), dst(w + 3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) src.at(x, y) = 0x5555;
        for (auto& p : dst.words) p = p == Buffer::Guard ? p : 0x0101;
        BlitKeyed(src.data(), dst.data(), {0, 0, w, 2}, 0, 0, 0, src.pitch, dst.pitch);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w + 3; ++x) EXPECT_EQ(dst.at(x, y), x < w ? 0x5555 : 0x0101) << x << "," << y;
    }
    // A one-pixel row that ends the buffer: the slack after it is left as it was.
    Buffer src(1, 1), dst(1, 1);
    // The buffer is five words, one pixel and four guards, so a group of four starting at the
    // pixel reaches three guards. They must hold their value afterwards.
    src.at(0, 0) = 7;
    BlitAlpha(src.data(), dst.data(), {0, 0, 1, 1}, 0, 0, 128, 1, 2, 2);
    EXPECT_TRUE(dst.GuardsIntact());
}

TEST(BlitRoutines, CopyOntoItsOwnPictureMovesEachRowWhole) {
    // A picture drawn onto itself a few pixels along: each row reads as it was before the copy (the
    // overlapping rows), and a copy to rows of its own below gives the same pixels.
    for (const int32_t shift : {-3, -1, 1, 3, 40}) {
        SCOPED_TRACE(shift);
        Buffer b(64, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 64; ++x) b.at(x, y) = uint16_t(y * 100 + x);
        // The part that stays inside the picture after the move: a shift of -3 takes columns 3..63
        // to 0..60, and a shift of 3 takes 0..60 to 3..63. At 40 the two spans, 0..23 and 40..63,
        // don't overlap.
        const int32_t left = shift < 0 ? -shift : 0, width = 64 - std::abs(shift);
        // The copy to rows 2 and 3 must come first, while rows 0 and 1 still hold their numbers.
        // The second copy overwrites its own source.
        BlitCopy(b.data(), b.data(), {left, 0, left + width, 2}, left + shift, 2, b.pitch, b.pitch);
        BlitCopy(b.data(), b.data(), {left, 0, left + width, 2}, left + shift, 0, b.pitch, b.pitch);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(b.at(left + shift + x, y), uint16_t((y % 2) * 100 + left + x)) << x << "," << y;
        EXPECT_TRUE(b.GuardsIntact());
    }
}

TEST(BlitRoutines, StippleDrawsACheckerboardThatFlipsEachRow) {
    Buffer src(4, 4), dst(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.at(x, y) = 9;
    // Four characters for each row. A pixel is drawn where x + y + phase is even, so phases 0 and
    // 2 give the first pattern and 1 and 3 the second. The source is 9 throughout with key 0, so
    // each gap is due to the pattern.
    const char* expected[2] = {"X.X..X.XX.X..X.X", ".X.XX.X..X.XX.X."};
    for (int phase = 0; phase < 4; ++phase) {
        // Skipped pixels keep their old value, so the last phase's pixels have to be cleared
        // first. The range stops before the four guards.
        std::fill(dst.words.begin(), dst.words.end() - 4, 0);
        BlitStipple(src.data(), dst.data(), {0, 0, 4, 4}, 0, 0, 0, src.pitch, dst.pitch, phase);
        std::string got;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) got += dst.at(x, y) == 9 ? 'X' : '.';
        EXPECT_EQ(got, expected[phase % 2]) << phase;
    }
}

TEST(BlitRoutines, ComposeLitFrameLightsAndTints) {
    std::vector<uint16_t> scene(800), light(800, 64), out(800);
    for (int i = 0; i < 800; ++i) scene[i] = uint16_t(i * 77);
    ComposeLitFrame(scene.data(), out.data(), light.data(), 0, 1, 1600);
    // Light 64 with no tint gives the scene back unchanged. The values i * 77 reach 61523 at most,
    // so they don't wrap.
    EXPECT_EQ(out, scene);
    std::fill(light.begin(), light.end(), 0);
    ComposeLitFrame(scene.data(), out.data(), light.data(), Rgb(4, 8, 12), 1, 1600);
    // Light 0 turns each pixel black before the tint is added, so only the tint is left, whatever
    // the scene held.
    EXPECT_EQ(out, std::vector<uint16_t>(800, Rgb(4, 8, 12)));
    std::fill(light.begin(), light.end(), 128);
    scene[0] = Rgb(10, 40, 20);
    ComposeLitFrame(scene.data(), out.data(), light.data(), 0, 1, 1600);
    // Light 128 doubles the channels: red 10 gives 20, green 40 gives 80 held to 63, and blue 20
    // gives 40 held to 31.
    EXPECT_EQ(out[0], Rgb(20, 63, 31));
    ComposeLitFrame555(scene.data(), out.data(), light.data(), Rgb(0, 6, 0), 1, 1600);
    EXPECT_EQ(out[0], uint16_t((20 << 10) | (31 << 5) | 31));  // green 40 * 128 >> 7 = 40, held to 31
}

TEST(BlitRoutines, FillsWriteRowsOf800) {
    std::vector<uint16_t> buf(800 * 3 + 4, 0xAAAA);
    FillRows800(buf.data(), 0x1234, 2);
    EXPECT_EQ(buf[0], 0x1234);
    EXPECT_EQ(buf[1599], 0x1234);
    EXPECT_EQ(buf[1600], 0xAAAA);

    FillLightPattern800(buf.data(), 7, 3);
    // The four values 7, 3, 3, 0 repeat along a row, and each row starts one step later: column j
    // of row y takes entry (j - y) mod 4. Row 2, column 0 takes entry 2, which is 3.
    const uint16_t row0[] = {7, 3, 3, 0, 7}, row1[] = {0, 7, 3, 3, 0}, row2[] = {3, 0, 7, 3, 3};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(buf[j], row0[j]);
        EXPECT_EQ(buf[800 + j], row1[j]);
        EXPECT_EQ(buf[1600 + j], row2[j]);
    }
    EXPECT_EQ(buf[799], 0);  // (799 - 0) mod 4 = 3
    // Word 2400 is the first one after three rows of 800 and must still hold the filler.
    EXPECT_EQ(buf[2400], 0xAAAA);
}

TEST(BlitRoutines, ProcessorCheckPasses) { EXPECT_TRUE(HasMMX()); }

}  // namespace
