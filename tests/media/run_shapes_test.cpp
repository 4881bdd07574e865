// Drawing through the run form, shape by shape: rows of hand-made runs (none, one pixel, odd lengths,
// runs of a vector and more, a run touching either side) under clips that cut a run, end on a run's edge
// or keep a single column, drawn into a frame with a guard around it, against the plain keyed reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blit_reference.h"
#include "media/blit_runs.h"
#include "media/mmxutil.h"

namespace {

constexpr uint16_t Key = 0xF81F;

// A picture from rows of text: '.' is the key, any other character an opaque pixel whose colour tells
// its row and column apart. Rows are padded with the key to the longest.
struct Picture {
    int32_t width = 0, height = 0, pitchPixels = 0;
    std::vector<uint16_t> pixels;
    Picture(const std::vector<std::string>& rows, int32_t slack) {
        height = int32_t(rows.size());
        for (const std::string& r : rows) width = std::max(width, int32_t(r.size()));
        pitchPixels = width + slack;
        pixels.assign(size_t(pitchPixels) * size_t(height), 0x1234); // slack pixels are never drawn
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const bool opaque = x < int32_t(rows[size_t(y)].size()) && rows[size_t(y)][size_t(x)] != '.';
                pixels[size_t(y * pitchPixels + x)] = opaque ? uint16_t(0x0841 * (y + 1) + x) : Key;
            }
    }
    platform::PixelView View() const { return {const_cast<uint16_t*>(pixels.data()), pitchPixels * 2, width, height}; }
};

struct Shape {
    const char* name;
    std::vector<std::string> rows;
};

std::string Long(size_t n, char c = 'o') { return std::string(n, c); }

std::vector<Shape> Shapes() {
    return {
        {"empty picture rows", {"....", "....", "...."}},
        {"one pixel", {".o.."}},
        {"one pixel at each side", {"o..o", "o...", "...o"}},
        {"odd lengths", {".ooo.ooooo.o", "ooooooo.....", ".....ooooooo"}},
        {"empty rows between", {"oo.oo", ".....", "", ".ooo."}},
        {"vector and more", {"." + Long(16) + "." + Long(17) + ".." + Long(33), Long(15) + "." + Long(31) + "." + Long(64) + "o",
                             Long(70), "..." + Long(129)}},
        {"many short runs", {"o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.", ".oo.oo.oo.oo.oo.oo.oo.oo.oo.oo.oo.oo.oo."}},
    };
}

// Source rectangles, in the picture's pixels, of a w × h picture.
std::vector<PicRect> Clips(int32_t w, int32_t h) {
    std::vector<PicRect> out = {{0, 0, w, h}};
    if (w > 1) out.push_back({1, 0, w, h});             // cuts the first run or skips a one-pixel run
    if (w > 1) out.push_back({0, 0, w - 1, h});         // cuts the last
    if (w > 2) out.push_back({w / 2, 0, w / 2 + 1, h}); // one column
    if (w > 6) out.push_back({3, 0, w - 3, h});
    if (h > 1) out.push_back({0, 1, w, h});             // without the first row
    if (w > 17 && h > 1) out.push_back({17, 1, w - 5, h});
    return out;
}

TEST(RunShapes, KeyedAndBlendedDrawsMatchThePlainReference) {
    struct ModeRef {
        RunMode mode;
        void (*ref)(const uint16_t*, uint16_t*, const PicRect&, int32_t, int32_t, int32_t, int32_t);
    };
    const ModeRef modes[] = {
        {RunMode::Keyed, [](const uint16_t* s, uint16_t* d, const PicRect& r, int32_t x, int32_t y, int32_t sp, int32_t dp) {
             blitref::BlitKeyed(s, d, r, x, y, Key, sp, dp);
         }},
        {RunMode::Additive, [](const uint16_t* s, uint16_t* d, const PicRect& r, int32_t x, int32_t y, int32_t sp, int32_t dp) {
             blitref::BlitAdditive(s, d, r, x, y, Key, sp, dp);
         }},
    };
    constexpr int32_t Guard = 3;
    for (const Shape& shape : Shapes())
        for (const int32_t slack : {0, 5}) {
            const Picture pic(shape.rows, slack);
            // The same pixels at another pitch: the run form made from the first draws the second.
            const Picture moved(shape.rows, slack + 7);
            const PixelRuns runs(pic.View(), Key);
            for (const PicRect& clip : Clips(pic.width, pic.height))
                for (const ModeRef& m : modes) {
                    SCOPED_TRACE(std::string(shape.name) + " slack " + std::to_string(slack) + " clip " +
                                 std::to_string(clip.Left) + ".." + std::to_string(clip.Right) + " mode " +
                                 std::to_string(int(m.mode)));
                    const int32_t fw = clip.Width() + 2 * Guard, fh = clip.Height() + 2 * Guard;
                    std::vector<uint16_t> fast(size_t(fw * fh));
                    for (size_t i = 0; i < fast.size(); ++i) fast[i] = uint16_t(0x2104 + i * 7);
                    std::vector<uint16_t> ref = fast;
                    BlitRuns(m.mode, moved.pixels.data(), fast.data(), clip, Guard, Guard, runs, 0, 0,
                             moved.pitchPixels * 2, fw * 2, 0);
                    m.ref(pic.pixels.data(), ref.data(), clip, Guard, Guard, pic.pitchPixels * 2, fw * 2);
                    ASSERT_EQ(fast, ref);
                }
        }
}

} // namespace
