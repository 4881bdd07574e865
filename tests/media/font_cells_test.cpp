// Bitmap font files, glyph cells in their three styles, the six glyph caches and their atlases.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <algorithm>
#include <map>
#include <random>

#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/errors.h"
#include "base/settings.h"
#include "support/font_writer.h"

namespace {

using fixtures::FontPair;
using fixtures::GlyphBits;
using fixtures::GlyphSlot;

constexpr uint16_t T = 0xFFFF;    // white text
constexpr uint16_t O = 0x8410;    // its outline
constexpr uint16_t S = Tzor_Chinese::DefaultShadowColour;

// Fonts with a few hand-made glyphs: 'A' one ink pixel, 'B' ink in the last column, 'C' two pixels
// side by side, full-width index 0 the corners of its box, index 1 a dot at (3, 2).
FontPair TinyFonts(uint16_t marker) {
    // Both files start blank, so a glyph that is not put in below leaves only background in its
    // cell.
    FontPair f{fixtures::BlankFont16(), fixtures::BlankFont24()};
    GlyphBits a(8, 15);
    a.Set(2, 3);
    fixtures::PutGlyph(f.font16, GlyphSlot::Half16, 'A', a);
    GlyphBits b(8, 15);
    // Ink in the last column of the 8-pixel box, so its shadow has to fall outside the box.
    b.Set(7, 0);
    fixtures::PutGlyph(f.font16, GlyphSlot::Half16, 'B', b);
    GlyphBits c(8, 15);
    c.Set(2, 3);
    c.Set(3, 3);
    fixtures::PutGlyph(f.font16, GlyphSlot::Half16, 'C', c);
    GlyphBits corners(16, 15);
    // Opposite corners are the first and last pixels of the glyph, which shows up both a lost edge
    // when enlarging and a wrong bit order when copying raw bytes.
    corners.Set(0, 0);
    corners.Set(15, 14);
    fixtures::PutGlyph(f.font16, GlyphSlot::Full16, 0, corners);
    GlyphBits dot(16, 15);
    dot.Set(3, 2);
    fixtures::PutGlyph(f.font16, GlyphSlot::Full16, 1, dot);
    GlyphBits big(24, 24);
    big.Set(23, 23);
    fixtures::PutGlyph(f.font24, GlyphSlot::Full24, 0, big);
    // A glyph that tells the two sets apart.
    GlyphBits mark(16, 15);
    // A full row of ink at height marker: row 1 in the simplified set and row 9 in the traditional
    // one, so a drawn glyph shows which file it came from.
    for (int i = 0; i < 16; ++i) mark.Set(i, marker);
    fixtures::PutGlyph(f.font16, GlyphSlot::Full16, 2, mark);
    return f;
}

class FontCells : public ::testing::Test {
protected:
    // The order matters: the files must exist before they are loaded, and the caches are set up
    // before the renderer that draws through them. FontKind is a global that some tests change, so
    // each test starts by setting it back to 0.
    void SetUp() override {
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, TinyFonts(1), TinyFonts(9));
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        renderer = std::make_unique<Tzor_Chinese>();
    }
    // Undoes the setup in reverse, with the renderer going before the atlases and fonts.
    // Rgb555Display is global too; left on, it would change the pixels the next test reads.
    void TearDown() override {
        renderer.reset();
        FreeGlyphAtlases();
        FreeFontFiles();
        Rgb555Display = false;
    }

    // The cell of a glyph after drawing it once into a scratch picture.
    const Tzor_PlainPic& CellOf(int cache, uint16_t code) {
        // This only looks the glyph up, so the test must have drawn it already with the same style
        // and colours. A lookup that misses also uses up a slot.
        auto found = renderer->FindCell(cache, code, renderer->TextStyle);
        EXPECT_GE(found.hit, 0);
        return renderer->CellPicture(cache, found.hit);
    }

    fixtures::TempDataRoot root;
    std::unique_ptr<Tzor_Chinese> renderer;
    Tzor_PlainPic scratch{64, 64};
};

// Expected cell pixels from rows of characters: '.' 0, 'T' text, 'O' outline, 'S' shadow, 'B' background.
void ExpectCell(const Tzor_PlainPic& cell, const std::vector<std::string>& rows, uint16_t back = 0) {
    // Only the pixels spelled out in the rows are compared; the rest of the cell goes unchecked. A
    // letter that is not in this map makes at() throw.
    const std::map<char, uint16_t> colour{{'.', 0}, {'T', T}, {'O', O}, {'S', S}, {'B', back}};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            EXPECT_EQ(cell.PixelAt(x, y), colour.at(rows[y][x])) << "at " << x << "," << y;
}

TEST_F(FontCells, OutlinedGlyphHasOutlineThenShadowRing) {
    renderer->SetColours(T, 0);
    renderer->TextStyle = 1;
    renderer->DrawHalfGlyph16(0, 0, false, scratch, 'C');
    // The rings grow only right and down. Ink at (2, 3) and (3, 3) puts outline at (4, 3) and
    // along row 4, then shadow in column 5 and along row 5. The second ink pixel lies within the
    // first one's outline and must stay text, which is why this test uses 'C' and not 'A'.
    ExpectCell(CellOf(CacheA, 'C'), {
                                        "......",
                                        "......",
                                        "......",
                                        "..TTOS",
                                        "..OOOS",
                                        "..SSSS",
                                        "......",
                                    });
}

TEST_F(FontCells, OutlineOnColouredBackgroundHasNoShadowRing) {
    // Any background other than black takes the place of the shadow ring: the ink at (2, 3) keeps
    // its three outline pixels, and what lies beyond them is background.
    renderer->SetColours(T, 0x1234);
    renderer->TextStyle = 1;
    renderer->DrawHalfGlyph16(0, 0, false, scratch, 'A');
    ExpectCell(CellOf(CacheA, 'A'), {"BBBBB", "BBBBB", "BBBBB", "BBTOB", "BBOOB", "BBBBB"}, 0x1234);
}

TEST_F(FontCells, PlainCellFillsOnlyTheGlyphBox) {
    renderer->SetColours(T, 0x1234);
    renderer->TextStyle = 0;
    renderer->DrawHalfGlyph16(0, 0, false, scratch, 'A');
    const Tzor_PlainPic& cell = CellOf(CacheA, 'A');
    EXPECT_EQ(cell.PixelAt(2, 3), T);
    // The last pixel of the 8 x 15 box. The cell is larger than the box, and its margin stays 0
    // even when the background has a colour.
    EXPECT_EQ(cell.PixelAt(7, 14), 0x1234);
    EXPECT_EQ(cell.PixelAt(8, 0), 0);   // right of the box
    EXPECT_EQ(cell.PixelAt(0, 15), 0);  // below it
}

TEST_F(FontCells, ShadowPastTheDrawnWidthStaysInTheCell) {
    renderer->SetColours(T, 0);
    renderer->TextStyle = 2;
    Tzor_PlainPic target(16, 16);
    for (int y = 0; y < 16; ++y) std::fill_n(target.Row(y), 16, uint16_t(0x7777));
    renderer->DrawHalfGlyph16(0, 0, false, target, 'B');
    // The shadow falls one pixel right and one down, so ink at (7, 0) darkens (8, 1), in the
    // margin of the cell. Drawing copies only the box, which is why the target keeps its own
    // colour at that place.
    EXPECT_EQ(CellOf(CacheA, 'B').PixelAt(8, 1), S);
    EXPECT_EQ(target.PixelAt(7, 0), T);
    EXPECT_EQ(target.PixelAt(7, 1), 0);
    EXPECT_EQ(target.PixelAt(8, 1), 0x7777);  // the drawn area is 8 x 15
}

TEST_F(FontCells, TransparentPictureDrawLeavesTheBackgroundOut) {
    renderer->SetColours(T, 0x1234);
    // The glyph goes to (1, 1), so its ink at (2, 3) lands on (3, 4). In a picture the transparent
    // draw skips the cell's background colour even when it is not black; the opaque draw that
    // follows writes it.
    Tzor_PlainPic target(16, 16);
    for (int y = 0; y < 16; ++y) std::fill_n(target.Row(y), 16, uint16_t(0x7777));
    renderer->DrawHalfGlyph16(1, 1, true, target, 'A');
    EXPECT_EQ(target.PixelAt(3, 4), T);
    EXPECT_EQ(target.PixelAt(1, 1), 0x7777);
    renderer->DrawHalfGlyph16(1, 1, false, target, 'A');
    EXPECT_EQ(target.PixelAt(1, 1), 0x1234);
}

TEST_F(FontCells, EnlargedGlyphsRepeatRowsAndColumns) {
    platform::Surface target(40, 40);
    renderer->SetColours(T, 0);
    renderer->DrawFullGlyph20(0, 0, false, target, 1, 0);
    renderer->DrawFullGlyph20(0, 0, false, target, 1, 1);
    const Tzor_PlainPic& corners = CellOf(CacheE, 0);
    EXPECT_EQ(corners.PixelAt(0, 0), T);
    EXPECT_EQ(corners.PixelAt(19, 18), T);
    // A 16 x 15 glyph becomes 20 x 19, so four columns and four rows are drawn twice. The last
    // column is not among them: column 15 appears only at 19.
    EXPECT_EQ(corners.PixelAt(18, 18), 0);  // only output column 19 comes from source column 15
    const Tzor_PlainPic& dot = CellOf(CacheE, 1);
    int ink = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 20; ++x)
            if (dot.PixelAt(x, y) == T) {
                ++ink;
                EXPECT_TRUE((x == 3 || x == 4) && (y == 2 || y == 3)) << x << "," << y;
            }
    // Source column 3 and row 2 are both repeated, so the single dot at (3, 2) grows into a 2 x 2
    // block.
    EXPECT_EQ(ink, 4);
}

TEST_F(FontCells, SetColoursDerivesTheOutline) {
    struct Case {
        int32_t text, back;
        uint16_t wantText, wantBack, wantOutline;
    } cases[] = {
        {0xFFE0, 0, 0xFFE0, 0, 0xAD60},     {0x1234, 5, 0x1234, 5, 0x1234},
        {-1, 70000, 0xFFFF, 0xFFFF, 0x8410}, {0xC618, 0xFFFE, 0xC618, 0xFFFE, 0x528A},
        {0x001F, 0, 0x001F, 0, 0x0015},     {0xFFFF, 0, 0xFFFF, 0, 0x8410},
    };
    // Values outside 16 bits become 0xFFFF and do not wrap: 70000 would wrap to 0x1170. The
    // outline is not one fixed share of the text colour. In 5-6-5 parts, yellow (31, 63, 0) gives
    // (21, 43, 0), about two thirds, white gives (16, 32, 16), about half, and 0x1234 comes back
    // unchanged.
    for (const Case& c : cases) {
        renderer->SetColours(c.text, c.back);
        EXPECT_EQ(renderer->TextColour, c.wantText);
        EXPECT_EQ(renderer->BackColour, c.wantBack);
        EXPECT_EQ(renderer->OutlineColour, c.wantOutline) << std::hex << c.text;
    }
}

TEST_F(FontCells, CellsAreReusedPerStyleAndColours) {
    renderer->SetColours(T, 0);
    renderer->TextStyle = 1;
    renderer->DrawHalfGlyph16(0, 0, false, scratch, 'A');
    // The second draw must find the first one's cell; had it made another, the later slot numbers
    // would all be one higher.
    renderer->DrawHalfGlyph16(0, 0, false, scratch, 'A');
    EXPECT_EQ(renderer->FindCell(CacheA, 'A', 1).hit, 0);
    renderer->SetColours(T, 0x0841);
    EXPECT_EQ(renderer->FindCell(CacheA, 'A', 1).hit, -1);  // this miss hands out slot 1 ...
    renderer->DrawHalfGlyph16(0, 0, false, scratch, 'A');    // ... so the new cell goes to slot 2
    EXPECT_EQ(renderer->FindCell(CacheA, 'A', 1).hit, 2);
    // Changing colours drops nothing: going back to the first pair finds its cell still in slot 0.
    // Asking for another style misses, since style is part of the key as well.
    renderer->SetColours(T, 0);
    EXPECT_EQ(renderer->FindCell(CacheA, 'A', 1).hit, 0);
    EXPECT_EQ(renderer->FindCell(CacheA, 'A', 2).hit, -1);
}

TEST_F(FontCells, RoundRobinReplacesTheOldestCellAtEachTierBudget) {
    for (int tier = 0; tier < 3; ++tier) {
        // The number of cells depends on the tier, so the renderer is dropped before the caches
        // are set up again and a new one is built on them.
        renderer.reset();
        SetUpGlyphCaches(tier);
        renderer = std::make_unique<Tzor_Chinese>();
        const int32_t cells = renderer->CellsInUse(CacheD);
        EXPECT_EQ(cells, (std::array<int32_t, 3>{360, 500, 800}[tier]));
        platform::Surface target(32, 32);
        // Draws one glyph more than there are cells. At tier 0, codes 0 to 359 fill the slots and
        // code 360 wraps round to slot 0, replacing code 0.
        for (int32_t i = 0; i <= cells; ++i) renderer->DrawFullGlyph16(0, 0, false, target, 1, static_cast<uint16_t>(i));
        EXPECT_EQ(renderer->FindCell(CacheD, static_cast<uint16_t>(cells), 0).hit, 0) << "tier " << tier;
        EXPECT_EQ(renderer->FindCell(CacheD, 1, 0).hit, 1);
        // This lookup has to come last. It misses, and a miss hands out the next slot, which at
        // this point is slot 1, the one checked just before.
        EXPECT_EQ(renderer->FindCell(CacheD, 0, 0).hit, -1);
    }
}

// Many glyphs in a few colours through one cache: every lookup finds exactly what a plain round-robin
// model of the cells says, however the replaced cells' keys collide in the renderer's index.
TEST_F(FontCells, LookupsFollowTheRoundRobinModel) {
    // The fixed seed gives the same sequence on each run. 256 codes in three colours make 768 keys
    // for 100 cells, so cells are replaced all the time.
    std::mt19937 rng(3);
    const uint16_t colours[3] = {0xFFFF, 0xF800, 0x07E0};
    // Code 0xFFFF marks an unused slot; the drawn codes stay below 256, so it can't match one of
    // them.
    std::vector<std::pair<uint16_t, uint16_t>> model(static_cast<size_t>(renderer->CellsInUse(CacheA)), {0xFFFF, 0});
    size_t next = 0;
    for (int i = 0; i < 5000; ++i) {
        const auto code = static_cast<uint16_t>(rng() % 256);
        const uint16_t colour = colours[rng() % 3];
        renderer->SetColours(colour, 0);
        renderer->DrawHalfGlyph16(0, 0, false, scratch, static_cast<uint8_t>(code));
        const auto key = std::pair{code, colour};
        // A hit changes nothing in the model: using a cell again does not protect it, and only a
        // miss moves the position on.
        if (std::find(model.begin(), model.end(), key) == model.end()) {
            model[next] = key;
            next = (next + 1) % model.size();
        }
    }
    // By now each slot holds a drawn glyph, so these lookups should all hit. That matters, because
    // a miss would take a slot and disturb the cells still to be checked.
    for (size_t slot = 0; slot < model.size(); ++slot) {
        renderer->SetColours(model[slot].second, 0);
        ASSERT_EQ(renderer->FindCell(CacheA, model[slot].first, 0).hit, static_cast<int32_t>(slot));
    }
}

TEST_F(FontCells, AtlasSizesFollowTheVideoTier) {
    struct Case {
        int tier;
        int cache;
        int32_t width, height, cells;
    } cases[] = {
        {0, CacheA, 200, 85, 100},  {1, CacheA, 200, 85, 100},   {2, CacheA, 200, 85, 100},
        {0, CacheC, 360, 52, 40},   {1, CacheC, 360, 78, 60},    {2, CacheC, 360, 130, 100},
        {0, CacheD, 360, 306, 360}, {1, CacheD, 360, 425, 500},  {2, CacheD, 360, 680, 800},
        {0, CacheF, 520, 52, 40},   {1, CacheF, 520, 78, 60},    {2, CacheF, 520, 312, 240},
        {2, CacheB, 240, 105, 100}, {2, CacheE, 440, 420, 400},
    };
    // Each atlas has 20 cells to a row. For CacheD a cell is 18 x 17, the 16 x 15 glyph plus two
    // pixels each way for outline and shadow, so 20 columns make 360, and 500 cells need 25 rows,
    // or 425 pixels.
    for (const Case& c : cases) {
        SetUpGlyphCaches(c.tier);
        ASSERT_NE(GlyphAtlas(c.cache), nullptr);
        EXPECT_EQ(GlyphAtlas(c.cache)->Width(), c.width);
        EXPECT_EQ(GlyphAtlas(c.cache)->Height(), c.height) << "tier " << c.tier << " cache " << c.cache;
        EXPECT_EQ(GlyphCellsInUse[c.cache], c.cells);
    }
}

TEST_F(FontCells, CellsAreCopiedToTheirAtlasPlace) {
    platform::Surface target(64, 64);
    renderer->SetColours(0xF800, 0x0841);
    // 26 glyphs fill slots 0 to 25 in both caches. Slot 25 is the first one tested in the second
    // atlas row, column 5: x is 5 * 18 = 90 in CacheD and 5 * 10 = 50 in CacheA, and y is 17 in
    // both.
    for (uint16_t i = 0; i < 26; ++i) {
        renderer->DrawFullGlyph16(0, 0, false, target, 1, i);
        renderer->DrawHalfGlyph16(0, 0, false, target, static_cast<uint8_t>('A' + i));
    }
    struct Case {
        int cache;
        int32_t x, y;
    } cases[] = {{CacheD, 90, 17}, {CacheA, 50, 17}};
    for (const Case& c : cases) {
        const Tzor_PlainPic& cell = renderer->CellPicture(c.cache, 25);
        const platform::Surface& atlas = *GlyphAtlas(c.cache);
        for (int y = 0; y < cell.Height; ++y)
            for (int x = 0; x < cell.Width; ++x)
                ASSERT_EQ(atlas.PixelAt(c.x + x, c.y + y), cell.PixelAt(x, y)) << x << "," << y;
    }
    // On an RGB555 display the atlas holds converted pixels.
    Rgb555Display = true;
    // New colours force a new cell, built while the display flag is on; the cell already made for
    // 'A' was copied to the atlas before the switch.
    renderer->SetColours(0xF81F, 0);
    renderer->DrawHalfGlyph16(0, 0, false, target, 'A');
    const auto found = renderer->FindCell(CacheA, 'A', 0);
    const platform::Surface& atlas = *GlyphAtlas(CacheA);
    // Slot to atlas position, plus the ink's place (2, 3) within the cell. The new cell is in slot
    // 26, so the pixel is at (6 * 10 + 2, 1 * 17 + 3) = (62, 20).
    const int32_t ax = (found.hit % 20) * 10 + 2, ay = (found.hit / 20) * 17 + 3;
    EXPECT_EQ(atlas.PixelAt(ax, ay), To555(0xF81F));
}

TEST_F(FontCells, SurfaceDrawsKeyOutBlackOnly) {
    platform::Surface target(32, 32);
    target.Fill(0x7777);
    renderer->SetColours(T, 0);
    renderer->DrawHalfGlyph16(4, 4, true, target, 'A');
    EXPECT_EQ(target.PixelAt(6, 7), T);
    EXPECT_EQ(target.PixelAt(4, 4), 0x7777);
    renderer->DrawHalfGlyph16(4, 4, false, target, 'A');
    // The opaque draw copies the cell's black as well, over the colour that the keyed draw left in
    // place.
    EXPECT_EQ(target.PixelAt(4, 4), 0);
    // Without atlases the cell itself is copied, with the same result.
    renderer.reset();
    FreeGlyphAtlases();
    renderer = std::make_unique<Tzor_Chinese>();
    target.Fill(0x7777);
    renderer->SetColours(T, 0);
    // On the 32 x 32 surface only seven columns and two rows of this glyph remain. Its ink would
    // land at (1, 33), below the edge, so the call tests the clipping and leaves no text behind.
    renderer->DrawHalfGlyph16(-1, 30, true, target, 'A');  // clipped at both edges
    renderer->DrawHalfGlyph16(4, 4, true, target, 'A');
    EXPECT_EQ(target.PixelAt(6, 7), T);
    EXPECT_EQ(target.PixelAt(4, 4), 0x7777);
}

TEST_F(FontCells, LoadsOnlyTheCurrentKind) {
    platform::Surface target(32, 32);
    renderer->SetColours(T, 0);
    renderer->DrawFullGlyph16(0, 0, false, target, 1, 2);
    EXPECT_EQ(target.PixelAt(0, 1), T);  // simplified marker row
    FontKind = 1;
    LoadFontFiles();
    // Same renderer, code and colours as before the switch, so without the kind in the key the
    // simplified cell would be found again. The draw is opaque, which is why row 1 turns black
    // below.
    renderer->DrawFullGlyph16(0, 0, false, target, 1, 2);
    EXPECT_EQ(target.PixelAt(0, 9), T);  // a new cell: the kind is part of the key
    EXPECT_EQ(target.PixelAt(0, 1), 0);
}

TEST_F(FontCells, FontFileFaults) {
    const std::string good16 = fixtures::Scrambled(fixtures::BlankFont16(), TheSharedKeys().fontKey);
    const std::string good24 = fixtures::Scrambled(fixtures::BlankFont24(), TheSharedKeys().fontKey);
    struct Case {
        const char* what;
        uint16_t kind;
        size_t size16, size24;
        bool throws;
        // Only the simplified 16-pixel file may be short. Its full-width glyphs start at byte 3840
        // and take 30 bytes each, so 3840 + 10 * 30 + 7 bytes give 10 glyphs and the 7 left over
        // are ignored. A file that ends before byte 3840 loads with none.
        int32_t glyphs16;
    } cases[] = {
        {"whole files", 1, good16.size(), good24.size(), false, 13910},
        {"24-pixel file short", 0, good16.size(), good24.size() - 1, true, 0},
        {"traditional 16-pixel file short", 1, good16.size() - 1, good24.size(), true, 0},
        {"simplified 16-pixel file short", 0, 3840 + 10 * 30 + 7, good24.size(), false, 10},
        {"simplified 16-pixel file without full-width glyphs", 0, 100, good24.size(), false, 0},
    };
    for (const Case& c : cases) {
        // The extension picks the set, so each case writes the two files of the kind it is about
        // to load.
        const char* ext = c.kind == 0 ? "jpc" : "twn";
        root.Write(std::string("font\\tatpc1.") + ext, good16.substr(0, c.size16));
        root.Write(std::string("font\\tatpc2.") + ext, good24.substr(0, c.size24));
        FontKind = c.kind;
        if (c.throws) {
            EXPECT_THROW(LoadFontFiles(), InOutError) << c.what;
        } else {
            EXPECT_NO_THROW(LoadFontFiles()) << c.what;
            EXPECT_EQ(LoadedFullGlyphs16(), c.glyphs16) << c.what;
        }
    }
    // A missing file raises the same error as a short one.
    std::filesystem::remove(root.path() / "font" / "tatpc2.jpc");
    FontKind = 0;
    EXPECT_THROW(LoadFontFiles(), InOutError);
    // Drawing with no fonts loaded gives empty cells, not a crash.
    platform::Surface target(32, 32);
    renderer->DrawFullGlyph24(0, 0, false, target, 1, 0);
    renderer->DrawHalfGlyph24(0, 0, false, target, 'A');
    // The last case in the table loaded a whole 24-pixel file, so 0 here shows that a failed load
    // also drops the glyphs held from before.
    EXPECT_EQ(LoadedFullGlyphs24(), 0);
}

TEST_F(FontCells, SetFontKindStoresTheLanguage) {
    {
        // The braces close the stream, so the text is on disk before the settings are read from
        // it.
        std::ofstream(root.path() / "GameSetting.ini") << "[ChineseTranslate]\r\nChineseType=0\r\n";
    }
    LoadGameSettingIni(root.path());
    // This one call changes FontKind, writes the choice to the ini file and loads the other fonts:
    // the draw at the end shows the traditional marker without a separate LoadFontFiles.
    SetFontKind(1);
    EXPECT_EQ(FontKind, 1);
    std::ifstream in(root.path() / "GameSetting.ini");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("ChineseType=1"), std::string::npos) << text;
    platform::Surface target(32, 32);
    renderer->DrawFullGlyph16(0, 0, false, target, 1, 2);
    EXPECT_EQ(target.PixelAt(0, 9), T);
}

TEST_F(FontCells, CopyGlyphBitsReadsTheLoadedSet) {
    // CopyGlyphBits picks its set by this setting, while FontKind decides which files are loaded.
    // The two have to agree for it to copy anything.
    ChineseType = 0;
    uint8_t out[72] = {};
    // Full-width glyph 0 of the 16-pixel file: its first row holds the top-left corner pixel.
    EXPECT_EQ(Tzor_Chinese::CopyGlyphBits(out, sizeof out, 1, 3840 + 30 - 1), 30u);
    // The leftmost pixel is the highest bit. Pixel (15, 14) is the lowest bit of the second byte
    // in row 14, at 14 * 2 + 1 = 29.
    EXPECT_EQ(out[0], 0x80);
    EXPECT_EQ(out[29], 0x01);
    struct Case {
        int32_t kind, last;
        size_t capacity, copied;
    } cases[] = {
        {2, 'A' * 15 + 14, 72, 15},   {3, 12288 + 71, 72, 72}, {4, 47, 72, 48},
        {5, 100, 72, 0},              {1, 28, 72, 0},          {3, 1010712, 72, 0},
        {3, 12288 + 71, 71, 0},
    };
    // The offset names the glyph's last byte, not its first: 'A' in kind 2 takes bytes 65 * 15 to
    // 65 * 15 + 14. Offset 28 in kind 1 leaves no room for 30 bytes before it and gives 0. A
    // buffer one byte too small also gets nothing, not a partial glyph.
    for (const Case& c : cases)
        EXPECT_EQ(Tzor_Chinese::CopyGlyphBits(out, c.capacity, c.kind, c.last), c.copied) << c.kind << " " << c.last;
    ChineseType = 1;  // the traditional set is not loaded
    EXPECT_EQ(Tzor_Chinese::CopyGlyphBits(out, sizeof out, 1, 3840 + 29), 0u);
    // TearDown does not restore this global, so the test does it here.
    ChineseType = 0;
}

}  // namespace
