// Keyed text drawn onto a tracked surface: every pixel it writes lies in the written marks (a text's
// glyphs are noted together, once the text is drawn), and the keyed draw shows exactly the opaque draw's
// ink (the rows of a cell without ink are skipped, none with ink).
#include <gtest/gtest.h>

#include <string>

#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "render_fixture.h"

namespace {

using TextMarks = uitest::RenderBench;

constexpr uint16_t White = 0xFFFF, Under = 0x0841;

int32_t Draw(int size, platform::Surface& s, int32_t x, int32_t y, int32_t wrap, const std::string& text,
             uint16_t back, bool keyed) {
    Tzor_Chinese& c = the<Tzor_Chinese>();
    if (size == 16) return c.DrawTextToSurface(x, y, 0, White, back, wrap, 18, text, s, keyed);
    if (size == 20) return c.DrawText20ToSurface(x, y, 0, White, back, wrap, 22, text, s, keyed);
    return c.DrawText24ToSurface(x, y, 0, White, back, wrap, 26, text, s, keyed);
}

TEST_F(TextMarks, KeyedTextWritesOnlyItsInkAndAllOfItIsMarked) {
    struct Case {
        int size;
        int32_t x, y, wrap;
        std::string text;
    };
    const Case cases[] = {
        {16, 3, 5, 400, "Ab,gjq_|"},
        {20, 10, 2, 400, "Hy'.-~"},
        {24, 0, 0, 400, "QWgp^y"},
        {16, 7, 9, 40, "wrapped over several lines of text"},  // lines apart: one box around them all
        {24, -5, -9, 400, "clipped at the top left"},
        {20, 150, 100, 400, "clipped at the bottom right"},
        {16, 20, 20, 400, "    "},  // blank glyphs: nothing written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " px: " + c.text);
        // What the text's ink is: its opaque draw onto 0s, the background 0 being the key.
        platform::Surface opaque(200, 120);
        opaque.Fill(0);
        Draw(c.size, opaque, c.x, c.y, c.wrap, c.text, 0, false);

        platform::Surface s(200, 120);
        s.TrackWrites();
        s.Fill(Under);
        platform::TrackedBuffer& w = s.Writes();
        w.changed.Clear();
        w.covered.Clear();
        Draw(c.size, s, c.x, c.y, c.wrap, c.text, 0, true);

        int ink = 0, wrong = 0, unmarked = 0;
        for (int32_t y = 0; y < s.Height(); ++y)
            for (int32_t x = 0; x < s.Width(); ++x) {
                const uint16_t want = opaque.PixelAt(x, y) != 0 ? opaque.PixelAt(x, y) : Under;
                wrong += s.PixelAt(x, y) != want;
                if (s.PixelAt(x, y) == Under) continue;
                ++ink;
                const bool marked = (w.changed.Row(y) >> (x >> w.changed.ChunkShift())) & 1u;
                unmarked += !marked || !((w.covered.Row(y) >> (x >> w.covered.ChunkShift())) & 1u);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(unmarked, 0);
        if (c.text.find_first_not_of(' ') != std::string::npos) {
            EXPECT_GT(ink, 0);
        } else {
            EXPECT_EQ(ink, 0);
            EXPECT_FALSE(w.changed.Any());
        }
    }
}

}  // namespace
