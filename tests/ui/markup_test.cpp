// Coloured-text markup: tags, colours, what is drawn where, and the stripped text.
#include <gtest/gtest.h>

#include "media/text_colours.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/global.h"
#include "base/settings.h"
#include "support/font_writer.h"
#include "ui/markup.h"

namespace {

// Checks tagged text by drawing it twice: once through DrawMarkupText, and once as plain runs
// placed by hand with the text renderer, after which the two surfaces must match pixel for pixel.
// The fixture writes a made-up font and loads it, so the pictures depend only on cell positions
// and colours. Stripping tags and looking up cell sizes need no fonts and are tested without the
// fixture.
constexpr uint16_t Gold = 0xFE04, Red = 0xF800, Blue = 0x001F, White = 0xFFFF;

// Each half-width glyph has ink in its left four columns, so a drawn cell shows both its text colour
// (left) and its background (right).
fixtures::FontPair HalfInkFonts() {
    fixtures::FontPair f{fixtures::BlankFont16(), fixtures::BlankFont24()};
    fixtures::GlyphBits g(8, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 4; ++x) g.Set(x, y);
    // All 256 byte values share one glyph, so a picture shows how many cells were drawn, where and
    // in which colours, but not which letters.
    for (int b = 0; b < 256; ++b) fixtures::PutGlyph(f.font16, fixtures::GlyphSlot::Half16, b, g);
    return f;
}

class Markup : public ::testing::Test {
protected:
    void SetUp() override {
        auto fonts = HalfInkFonts();
        // The files must exist before LoadFontFiles reads them, and the renderer is made last;
        // TearDown goes the other way round.
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
    }
    void TearDown() override {
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
    }

    fixtures::TempDataRoot root;
};

struct Drawn {
    int32_t x, y;
    uint16_t font, back;
    std::string text;
};

int Differences(const platform::Surface& a, const platform::Surface& b) {
    int n = 0;
    // The comparison binds tighter than +=, so each unequal pixel adds 1. The size comes from a,
    // so b must be at least as large.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.PixelAt(x, y) != b.PixelAt(x, y);
    return n;
}

TEST_F(Markup, TagsColourTheTextThatFollows) {
    // Cells are 8 by 15. In the wrapping case, width 16 holds AB on the first line and C on the
    // second, so D follows C at x = 10 + 8 = 18, y = 20 + 15 = 35. Colours carry over between
    // tags: in the last case B keeps Red and only its background changes.
    struct Case {
        const char* what;
        std::string text;
        int32_t width;
        std::vector<Drawn> runs;  // drawn at (10, 20) unless said; font colour White, back 0 to start
    } cases[] = {
        {"empty text", "", 100, {}},
        {"names ignore case", "[[[fontcolor=Gold]]]AB", 100, {{10, 20, Gold, 0, "AB"}}},
        {"both commands in one tag", "[[[FontColor=Red BackColor=Blue]]]A", 100, {{10, 20, Red, Blue, "A"}}},
        {"unknown command ignored", "[[[Size=Red]]]AB", 100, {{10, 20, White, 0, "AB"}}},
        {"token without =", "[[[Red]]]AB", 100, {{10, 20, White, 0, "AB"}}},
        {"unknown colour draws nothing more", "[[[FontColor=Grey]]]AB", 100, {}},
        {"unknown colour after text", "AB[[[FontColor=Grey]]]CD", 100, {{10, 20, White, 0, "AB"}}},
        {"unknown colour of an unknown command is ignored", "[[[Size=Grey]]]AB", 100, {{10, 20, White, 0, "AB"}}},
        {"closing marker first: drawn unchanged", "]]]A[[[FontColor=Red]]]", 100,
         {{10, 20, White, 0, "]]]A[[[FontColor=Red]]]"}}},
        {"unclosed tag is plain text", "[[[FontColor=Red A", 100, {{10, 20, White, 0, "[[[FontColor=Red A"}}},
        {"text before a tag, then the rest after it", "AB[[[FontColor=Red]]]CD", 100,
         {{10, 20, White, 0, "AB"}, {26, 20, Red, 0, "CD"}}},
        {"text before a tag that wraps", "ABC[[[FontColor=Red]]]D", 16,
         {{10, 20, White, 0, "ABC"}, {18, 35, Red, 0, "D"}}},
        {"two tags", "[[[FontColor=Red]]]A[[[BackColor=Gold]]]B", 100,
         {{10, 20, Red, 0, "A"}, {18, 20, Red, Gold, "B"}}},
    };
    for (const Case& c : cases) {
        platform::Surface drawn(120, 60), expected(120, 60);
        DrawMarkupText(drawn, 10, 20, c.width, White, 0, 0, c.text);
        for (const Drawn& p : c.runs)
            the<Tzor_Chinese>().DrawTextToSurface(p.x, p.y, 0, p.font, p.back, c.width, 15, p.text, expected, true);
        EXPECT_EQ(Differences(drawn, expected), 0) << c.what;
    }
    // Spot check of one case against plain pixels: Gold ink, no background.
    platform::Surface s(40, 20);
    // Both pictures above come from the same renderer, so this check reads pixels directly: x = 1
    // lies in the glyph's ink, x = 6 in its empty half.
    DrawMarkupText(s, 0, 0, 100, White, 0, 0, "[[[fontcolor=Gold]]]A");
    EXPECT_EQ(s.PixelAt(1, 1), Gold);
    EXPECT_EQ(s.PixelAt(6, 1), 0);
}

TEST_F(Markup, LargerFontSizesKeepTheirLineHeight) {
    platform::Surface drawn(60, 80), expected(60, 80);
    DrawMarkupText(drawn, 0, 0, 16, White, 0, 2, "ABCD");
    the<Tzor_Chinese>().DrawTextToSurface(0, 0, 0, White, 0, 16, 24, "ABCD", expected, true);
    EXPECT_EQ(Differences(drawn, expected), 0);
    DrawMarkupText(drawn, 0, 0, 16, White, 0, 7, "ABCD");  // no such font size: nothing
    // The surface still holds the size 2 picture, so the same expected surface serves again.
    EXPECT_EQ(Differences(drawn, expected), 0);
}

// Colour names are not looked up here, so a tag that would stop drawing is stripped like the rest.
// In the last case the tag ends at the first ]]], and the bracket left over joins the two before
// the tag; the ]]] this forms is not scanned again.
TEST(MarkupText, StripRemovesEveryCompleteTag) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"[[[FontColor=Gold]]]text", "text"},
        {"a[[[x]]]b[[[y z]]]c", "abc"},
        {"]]]a[[[x]]]", "]]]a[[[x]]]"},
        {"a[[[never closed", "a[[[never closed"},
        {"[[[FontColor=Grey]]]kept", "kept"},
        {"x]][[[a]]]]y", "x]]]y"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripMarkup(c.in), c.out) << c.in;
}

TEST(MarkupText, FontCells) {
    struct Case {
        int32_t size, width, height;
    } cases[] = {{0, 8, 15}, {1, 10, 19}, {2, 12, 24}, {3, -1, -1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        // Starting from -1 makes a size that writes nothing show up as -1.
        int32_t w = -1, h = -1;
        GetFontCellSize(c.size, w, h);
        EXPECT_EQ(w, c.width) << c.size;
        EXPECT_EQ(h, c.height) << c.size;
    }
}

}  // namespace
