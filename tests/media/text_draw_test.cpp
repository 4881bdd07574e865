// Text drawing and measuring: which glyph each character draws, where lines break, what is measured.
#include <gtest/gtest.h>

#include <functional>

#include "media/text_colours.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "support/font_writer.h"

namespace {

using fixtures::GlyphBits;
using fixtures::GlyphSlot;

// Every glyph different: its number written in binary across its rows, with a frame line on the left
// so that blank numbers still show.
GlyphBits NumberedGlyph(int w, int h, int number) {
    GlyphBits g(w, h);
    for (int y = 0; y < h; ++y) g.Set(0, y);
    for (int bit = 0; bit < 16; ++bit)
        if (number >> bit & 1) g.Set(1 + bit % (w - 1), 1 + bit / (w - 1));
    return g;
}

fixtures::FontPair NumberedFonts(size_t full16Glyphs = fixtures::Font16FullCount) {
    fixtures::FontPair f{fixtures::BlankFont16(), fixtures::BlankFont24()};
    for (int b = 0; b < 256; ++b) {
        fixtures::PutGlyph(f.font16, GlyphSlot::Half16, b, NumberedGlyph(8, 15, b));
        fixtures::PutGlyph(f.font24, GlyphSlot::Half24, b, NumberedGlyph(12, 24, b));
    }
    for (int i = 0; i < fixtures::Font16FullCount; ++i)
        fixtures::PutGlyph(f.font16, GlyphSlot::Full16, i, NumberedGlyph(16, 15, i));
    for (int i = 0; i < fixtures::Font24FullCount; ++i)
        fixtures::PutGlyph(f.font24, GlyphSlot::Full24, i, NumberedGlyph(24, 24, i));
    f.font16.resize(3840 + full16Glyphs * 30);
    return f;
}

const uint16_t Gold = ColourOf(TColorType::Gold);

class TextDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts = new fixtures::FontPair(NumberedFonts());
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    void SetUp() override {
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, *fonts, *fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(2);
        renderer = std::make_unique<Tzor_Chinese>();
    }
    void TearDown() override {
        renderer.reset();
        FreeGlyphAtlases();
        FreeFontFiles();
    }

    static inline fixtures::FontPair* fonts = nullptr;
    fixtures::TempDataRoot root;
    std::unique_ptr<Tzor_Chinese> renderer;
};

int CountDifferences(const platform::Surface& a, const platform::Surface& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.PixelAt(x, y) != b.PixelAt(x, y);
    return n;
}

// One expected glyph: half-width byte or full-width index, at a place.
struct Glyph {
    bool full;
    uint16_t code;
    int32_t x, y;
};

TEST_F(TextDraw, CharactersLandWhereTheWalkPutsThem) {
    const std::string zhong = "中"_gbk, luan = "亂"_gbk;
    struct Case {
        const char* what;
        std::string text;
        int32_t wrap;
        std::vector<Glyph> glyphs;
        int32_t returned;  // y of the line after the last, drawn at (10, 20) with line step 16
    } cases[] = {
        {"empty text", "", 100, {}, 36},
        {"two letters", "AB", 100, {{false, 'A', 10, 20}, {false, 'B', 18, 20}}, 36},
        {"half-width glyph ending exactly at the wrap width stays", "AB", 16,
         {{false, 'A', 10, 20}, {false, 'B', 18, 20}}, 36},
        {"full-width glyph one pixel past the wrap width moves down", "A" + zhong, 23,
         {{false, 'A', 10, 20}, {true, 66, 10, 36}}, 52},
        {"wrap narrower than one glyph: each on its own line, the first already one step down", "AB", 5,
         {{false, 'A', 10, 36}, {false, 'B', 10, 52}}, 68},
        {"a lone lead byte at the end is a half-width glyph", "A\xD6", 100,
         {{false, 'A', 10, 20}, {false, 0xD6, 18, 20}}, 36},
        {"an invalid double-byte code is one question mark for two bytes", "\x80\x41" "B", 100,
         {{false, '?', 10, 20}, {false, 'B', 18, 20}}, 36},
        {"line breaks are glyphs too", "\r\n", 100, {{false, 13, 10, 20}, {false, 10, 18, 20}}, 36},
        // 亂 is GBK 8179, no Big5 code as it stands; its Big5 code is B6C3.
        {"a GBK character found by its Big5 code", luan + zhong, 100,
         {{true, Tzor_Chinese::GlyphIndex(0xB6, 0xC3), 10, 20}, {true, 66, 26, 20}}, 36},
    };
    for (const Case& c : cases) {
        platform::Surface drawn(200, 100), expected(200, 100);
        const int32_t y = renderer->DrawTextToSurface(10, 20, 0, Gold, 0, c.wrap, 16, c.text, drawn, true);
        EXPECT_EQ(y, c.returned) << c.what;
        renderer->SetColours(Gold, 0);
        for (const Glyph& g : c.glyphs) {
            if (g.full)
                renderer->DrawFullGlyph16(g.x, g.y, true, expected, 1, g.code);
            else
                renderer->DrawHalfGlyph16(g.x, g.y, true, expected, static_cast<uint8_t>(g.code));
        }
        renderer->SetColours(0xFFFF, 0);
        EXPECT_EQ(CountDifferences(drawn, expected), 0) << c.what;
    }
}

TEST_F(TextDraw, SizesAndStylesAdvanceByTheirCells) {
    const std::string text = "A" + "中"_gbk + "B";
    struct Case {
        int size;  // 16, 20, 24
        int32_t style;
        int32_t half;
    } cases[] = {{16, 0, 8}, {16, 1, 9}, {16, 2, 8}, {20, 0, 10}, {20, 1, 11}, {24, 0, 12}, {24, 1, 13}};
    for (const Case& c : cases) {
        platform::Surface drawn(200, 60), expected(200, 60);
        if (c.size == 16) renderer->DrawTextToSurface(0, 0, c.style, Gold, 0, 200, 30, text, drawn, true);
        if (c.size == 20) renderer->DrawText20ToSurface(0, 0, c.style, Gold, 0, 200, 30, text, drawn, true);
        if (c.size == 24) renderer->DrawText24ToSurface(0, 0, c.style, Gold, 0, 200, 30, text, drawn, true);
        renderer->SetColours(Gold, 0);
        renderer->TextStyle = static_cast<uint8_t>(c.style);
        const int32_t a = c.half;
        if (c.size == 16) {
            renderer->DrawHalfGlyph16(0, 0, true, expected, 'A');
            renderer->DrawFullGlyph16(a, 0, true, expected, 1, 66);
            renderer->DrawHalfGlyph16(3 * a, 0, true, expected, 'B');
            EXPECT_EQ(renderer->TextWidth16(text, c.style), 4 * a);
        } else if (c.size == 20) {
            renderer->DrawHalfGlyph20(0, 0, true, expected, 'A');
            renderer->DrawFullGlyph20(a, 0, true, expected, 1, 66);
            renderer->DrawHalfGlyph20(3 * a, 0, true, expected, 'B');
            EXPECT_EQ(renderer->TextWidth20(text, c.style), 4 * a);
        } else {
            renderer->DrawHalfGlyph24(0, 0, true, expected, 'A');
            renderer->DrawFullGlyph24(a, 0, true, expected, 1, 66);
            renderer->DrawHalfGlyph24(3 * a, 0, true, expected, 'B');
            EXPECT_EQ(renderer->TextWidth24(text, c.style), 4 * a);
        }
        renderer->SetColours(0xFFFF, 0);
        renderer->TextStyle = 0;
        EXPECT_EQ(CountDifferences(drawn, expected), 0) << c.size << " style " << c.style;
    }
}

// The measured width is what drawing advances by: a wrap width of exactly the measured width keeps the
// text on one line, one pixel less breaks it.
TEST_F(TextDraw, MeasuredWidthMatchesDrawing) {
    const std::string texts[] = {"AB", "中"_gbk, "亂"_gbk + "A", "\x80\x41", "龍龍"_gbk, "A\xD6", "\xFE\xF3",
                                 "[[[x]]]", "混合 text 和中文"_gbk};
    platform::Surface target(800, 200);
    for (const std::string& t : texts) {
        for (int32_t style : {0, 1}) {
            const int32_t w16 = renderer->TextWidth16(t, style);
            EXPECT_EQ(renderer->DrawTextToSurface(0, 0, style, 0xFFFF, 0, w16, 10, t, target, true), 10) << t;
            EXPECT_GT(renderer->DrawTextToSurface(0, 0, style, 0xFFFF, 0, w16 - 1, 10, t, target, true), 10) << t;
            const int32_t w24 = renderer->TextWidth24(t, style);
            EXPECT_EQ(renderer->DrawText24ToSurface(0, 0, style, 0xFFFF, 0, w24, 10, t, target, true), 10) << t;
            const int32_t w20 = renderer->TextWidth20(t, style);
            EXPECT_EQ(renderer->DrawText20ToSurface(0, 0, style, 0xFFFF, 0, w20, 10, t, target, true), 10) << t;
        }
    }
    // A GBK character whose own bytes are no Big5 code but whose Big5 form is a full-width glyph.
    EXPECT_EQ(renderer->TextWidth16("亂"_gbk, 0), 16);
}

TEST_F(TextDraw, GlyphsBeyondTheLoadedFontAreSingleBytes) {
    // FEF3 names place 13,867: inside the 16-pixel font, one past the end of the 24-pixel one.
    const std::string code = "\xFE\xF3";
    EXPECT_EQ(renderer->TextWidth16(code, 0), 16);
    EXPECT_EQ(renderer->TextWidth24(code, 0), 24);  // two half-width glyphs of 12
    platform::Surface drawn(100, 40), expected(100, 40);
    renderer->DrawText24ToSurface(0, 0, 0, Gold, 0, 100, 30, code, drawn, true);
    renderer->SetColours(Gold, 0);
    renderer->DrawHalfGlyph24(0, 0, true, expected, 0xFE);
    renderer->DrawHalfGlyph24(12, 0, true, expected, 0xF3);
    EXPECT_EQ(CountDifferences(drawn, expected), 0);

    // A simplified 16-pixel file that ends after 66 full-width glyphs: 中 (place 66) is no longer in it.
    fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, NumberedFonts(66), *fonts);
    LoadFontFiles();
    EXPECT_EQ(renderer->TextWidth16("中"_gbk, 0), 16);  // two single bytes of 8
    EXPECT_EQ(renderer->TextWidth16("\xA4\x40", 0), 16);  // place 0 is still there
}

TEST_F(TextDraw, PictureAndSurfaceFormsAgree) {
    const std::string text = "Abc 中文 龍"_gbk;
    for (int size : {16, 24}) {
        platform::Surface onSurface(300, 60);
        Tzor_PlainPic onPic(300, 60);
        for (int y = 0; y < 60; ++y) std::fill_n(onPic.Row(y), 300, uint16_t(0));
        if (size == 16) {
            renderer->DrawTextToSurface(3, 4, 1, Gold, 0x0841, 120, 30, text, onSurface, false);
            renderer->DrawTextToPic(3, 4, 1, Gold, 0x0841, 120, 30, text, onPic, false);
        } else {
            renderer->DrawText24ToSurface(3, 4, 1, Gold, 0x0841, 120, 30, text, onSurface, false);
            renderer->DrawText24ToPic(3, 4, 1, Gold, 0x0841, 120, 30, text, onPic, false);
        }
        int differing = 0, inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x) {
                differing += onSurface.PixelAt(x, y) != onPic.PixelAt(x, y);
                inked += onPic.PixelAt(x, y) == Gold;
            }
        EXPECT_EQ(differing, 0) << size;
        EXPECT_GT(inked, 50) << size;
    }
}

TEST_F(TextDraw, RendererStateComesBack) {
    renderer->SetColours(0x1234, 0x4321);
    renderer->TextStyle = 2;
    platform::Surface target(100, 40);
    renderer->DrawTextToSurface(0, 0, 1, Gold, 0, 100, 16, "AB", target, true);
    EXPECT_EQ(renderer->TextColour, 0x1234);
    EXPECT_EQ(renderer->BackColour, 0x4321);
    EXPECT_EQ(renderer->OutlineColour, 0x1234);
    EXPECT_EQ(renderer->TextStyle, 2);
    // Also when the target cannot be drawn into.
    Tzor_PlainPic unloaded;
    EXPECT_THROW(renderer->DrawTextToPic(0, 0, 1, Gold, 0, 100, 16, "AB", unloaded, true), ClientError);
    EXPECT_EQ(renderer->TextColour, 0x1234);
    EXPECT_EQ(renderer->TextStyle, 2);
}

TEST_F(TextDraw, KeptTextDrawsWhatAWalkDrawsAfterAnyChange) {
    // Two lines (the wrap breaks after the full-width glyphs), gold on black.
    const std::string text = "Ab" + "中文"_gbk + " x9";
    Tzor_Chinese::KeptText kept(text, 0, Gold, 0, 56, 16);
    struct Case {
        const char* what;
        std::function<void()> between;
        int32_t x, y, width;  // where the second draw goes, on a target of that width
    } cases[] = {
        {"nothing changed", [] {}, 10, 20, 200},
        {"its cells now hold other glyphs", [&] {
             // As many new cells as the 16-pixel half-width cache has: every slot is built again.
             std::string other;
             for (int b = 1; b <= GlyphCellsInUse[CacheA]; ++b) other += static_cast<char>(b);
             platform::Surface scratch(800, 100);
             renderer->DrawTextToSurface(0, 0, 0, 0xF800, 0, 800, 16, other, scratch, true);
         }, 10, 20, 200},
        {"a new renderer with other glyphs in the first cells", [&] {
             renderer = std::make_unique<Tzor_Chinese>();
             platform::Surface scratch(200, 100);
             renderer->DrawTextToSurface(0, 0, 0, Gold, 0, 200, 16, "zy" + "龍"_gbk, scratch, true);
         }, 10, 20, 200},
        {"another place", [] {}, 13, 21, 200},
        {"a narrower target that cuts the text", [] {}, 10, 20, 40},
    };
    for (const Case& c : cases) {
        platform::Surface first(200, 100);
        renderer->DrawKeptText(10, 20, kept, first);
        renderer->DrawKeptText(10, 20, kept, first);  // from what the walk kept
        c.between();
        // Twice again: the first walks the text once more, the second draws what that walk kept.
        for (int round = 0; round < 2; ++round) {
            platform::Surface drawn(c.width, 100), walked(c.width, 100);
            renderer->DrawKeptText(c.x, c.y, kept, drawn);
            renderer->DrawTextToSurface(c.x, c.y, 0, Gold, 0, 56, 16, text, walked, true);
            EXPECT_EQ(CountDifferences(drawn, walked), 0) << c.what << ", draw " << round;
        }
    }
    // A text with more glyphs than its cache holds takes the cells of its own first glyphs.
    std::string many;
    for (int b = 1; b <= GlyphCellsInUse[CacheA] + 1; ++b) many += static_cast<char>(b);
    Tzor_Chinese::KeptText long_(many, 0, Gold, 0, 800, 16);
    platform::Surface walked(800, 100);
    renderer->DrawTextToSurface(0, 0, 0, Gold, 0, 800, 16, many, walked, true);
    for (int round = 0; round < 2; ++round) {
        platform::Surface drawn(800, 100);
        renderer->DrawKeptText(0, 0, long_, drawn);
        EXPECT_EQ(CountDifferences(drawn, walked), 0) << "a text longer than its cache, draw " << round;
    }
    // A kept draw notes the rows it writes as the walk does.
    platform::Surface tracked(200, 100);
    tracked.TrackWrites();
    const auto marks = [&](const std::function<void()>& draw) {
        tracked.Writes().changed.Clear();
        draw();
        std::vector<uint16_t> rows;
        for (int32_t y = 0; y < 100; ++y) rows.push_back(tracked.Writes().changed.Row(y));
        return rows;
    };
    const auto walk = marks([&] { renderer->DrawTextToSurface(30, 40, 0, Gold, 0, 56, 16, text, tracked, true); });
    renderer->DrawKeptText(30, 40, kept, tracked);
    EXPECT_EQ(marks([&] { renderer->DrawKeptText(30, 40, kept, tracked); }), walk);
    EXPECT_NE(walk, std::vector<uint16_t>(100, 0));
}

TEST_F(TextDraw, ARedrawnTextDrawsWhatAWalkDraws) {
    // Two lines (the wrap breaks after the full-width glyphs), gold on black: drawn once (walked and
    // kept), then again somewhere, compared with what a fresh renderer's walk draws there.
    const std::string text = "Ab" + "中文"_gbk + " x9";
    std::string many;  // every cell of the 16-pixel half-width cache built again
    for (int b = 1; b <= GlyphCellsInUse[CacheA]; ++b) many += static_cast<char>(b);
    struct Case {
        const char* what;
        int32_t x0, y0, width0;  // the first draw, on a target of that width
        bool rebuildCells;       // other glyphs take every cell between the draws
        int32_t x1, y1, width1;  // the second
    } cases[] = {
        {"the same place", 10, 20, 200, false, 10, 20, 200},
        {"moved inside the target", 10, 20, 200, false, 63, 41, 200},
        {"moved so that the target cuts it", 10, 20, 200, false, 170, 20, 200},
        {"moved onto a target that cuts it", 10, 20, 200, false, 10, 20, 40},
        {"cut when first drawn, then moved inside", 170, 20, 200, false, 10, 20, 200},
        {"partly left of the target when first drawn", -20, 20, 200, false, 30, 20, 200},
        {"its cells built again in between", 10, 20, 200, true, 10, 20, 200},
    };
    const auto marks = [](platform::Surface& s) {
        std::vector<uint32_t> rows;
        for (int32_t y = 0; y < s.Height(); ++y) rows.push_back(s.Writes().changed.Row(y));
        return rows;
    };
    for (const Case& c : cases) {
        renderer = std::make_unique<Tzor_Chinese>();
        // The first walk builds the cells; the second, building none, is the one kept.
        platform::Surface first(c.width0, 100);
        for (int round = 0; round < 2; ++round)
            renderer->DrawTextToSurface(c.x0, c.y0, 0, Gold, 0, 56, 16, text, first, true);
        if (c.rebuildCells) {
            platform::Surface scratch(800, 100);
            renderer->DrawTextToSurface(0, 0, 0, 0xF800, 0, 800, 16, many, scratch, true);
        }
        platform::Surface drawn(c.width1, 100), walked(c.width1, 100);
        drawn.TrackWrites();
        walked.TrackWrites();
        const int32_t drawnBelow = renderer->DrawTextToSurface(c.x1, c.y1, 0, Gold, 0, 56, 16, text, drawn, true);
        renderer = std::make_unique<Tzor_Chinese>();
        const int32_t walkedBelow = renderer->DrawTextToSurface(c.x1, c.y1, 0, Gold, 0, 56, 16, text, walked, true);
        EXPECT_EQ(CountDifferences(drawn, walked), 0) << c.what;
        EXPECT_EQ(drawnBelow, walkedBelow) << c.what;
        EXPECT_EQ(marks(drawn), marks(walked)) << c.what;
    }
}

TEST(TextColours, NamesAndValues) {
    EXPECT_EQ(ColorTypeByName("gold"), TColorType::Gold);
    EXPECT_EQ(ColorTypeByName("DARKGRAY"), TColorType::DarkGray);
    EXPECT_EQ(ColorTypeByName("Grey"), std::nullopt);
    EXPECT_EQ(ColorTypeByName(""), std::nullopt);
    EXPECT_EQ(ColourOf(TColorType::Gold), 0xFE04);
    EXPECT_EQ(ColourOf(TColorType::NearBlack), 0x0841);
    EXPECT_EQ(ColourOf(TColorType::DarkGray), 0x528A);
}

}  // namespace
