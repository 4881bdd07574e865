// The data kit's fonts end to end: files of the exact sizes, loaded and drawn; a golden picture of a few
// lines of simplified and traditional text with markup colours. Rewrite the golden picture on purpose
// with QL_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>

#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "base/gbk.h"
#include "base/global.h"
#include "shell/fontorder.h"
#include "base/settings.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "text/gbbig5.h"
#include "ui/markup.h"

namespace {

// Scrambled font and order files are written once into a temporary data root that the fixture's
// tests share. Each test then loads them afresh, creates the global renderer and draws onto
// in-memory surfaces. What comes out is checked against glyph bits decoded straight from the font
// file, or against a stored golden picture. The PNG round trip at the end needs none of this.
class DataKitFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new fixtures::TempDataRoot;
        fixtures::WriteFontFiles(folder->path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(folder->path(), TheSharedKeys().fontOrderKey);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        // The roots come first: the loaders below take no path.
        SetRoots(folder->path(), folder->path());
        ClearOrderTables();
        LoadFontOrderTables();
        // Reset for every test, because the golden test leaves it at 1.
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(2);
        make<Tzor_Chinese>();
    }
    // Undoes SetUp in reverse order, the renderer going before the atlases and fonts.
    void TearDown() override {
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        ClearOrderTables();
    }

    // Lives from suite set-up to tear-down; a test that changed a file in it would affect the
    // later ones.
    static inline fixtures::TempDataRoot* folder = nullptr;
};

// The glyph bits of a full-width 16-pixel glyph as written (unscrambled), one bool per pixel.
std::vector<bool> FileGlyph16(const std::filesystem::path& file, uint16_t index) {
    std::string bytes;
    // A failed read is only recorded here; at() below then throws on the empty string.
    EXPECT_TRUE(platform::ReadWholeFile(file, bytes));
    std::vector<bool> ink(16 * 15);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 16; ++c) {
            // The full-width glyphs follow 3,840 bytes of half-width ones (256 of 15 bytes) and
            // take 30 bytes each, two per row, so glyph 66 starts at 3840 + 1980 = 5820.
            const auto byte = static_cast<uint8_t>(bytes.at(3840 + index * 30 + r * 2 + c / 8)) ^ TheSharedKeys().fontKey;
            // The highest bit is the leftmost pixel: column 10 is bit 5 of the row's second byte.
            ink[r * 16 + c] = (byte >> (7 - c % 8)) & 1;
        }
    return ink;
}

TEST_F(DataKitFonts, FilesHaveTheirExactSizes) {
    for (const char* name : {"tatpc1.jpc", "tatpc1.twn"})
        EXPECT_EQ(std::filesystem::file_size(folder->path() / "font" / name), Font16FileBytes) << name;
    for (const char* name : {"tatpc2.jpc", "tatpc2.twn"})
        EXPECT_EQ(std::filesystem::file_size(folder->path() / "font" / name), Font24FileBytes) << name;
}

TEST_F(DataKitFonts, DrawsAKnownCharacter) {
    // 中 (Big5 A4A4, glyph 66): what is drawn is the glyph in the file, and it has the shape's middle stroke.
    platform::Surface s(32, 32);
    the<Tzor_Chinese>().DrawTextToSurface(0, 0, 0, 0xFFFF, 0, 100, 16, "中"_gbk, s, true);
    const auto ink = FileGlyph16(folder->path() / "font" / "tatpc1.jpc", 66);
    int inked = 0;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 16; ++c) {
            // Compared both ways, so stray ink fails as well as missing ink.
            EXPECT_EQ(s.PixelAt(c, r) == 0xFFFF, ink[r * 16 + c]) << c << "," << r;
            inked += ink[r * 16 + c];
        }
    // A blank glyph would pass the comparison above, so some ink is demanded too.
    EXPECT_GT(inked, 20);
    int middle = 0;
    // A row counts once if column 6 or 7 is inked; three of the 15 rows may miss.
    for (int r = 0; r < 15; ++r) middle += s.PixelAt(6, r) == 0xFFFF || s.PixelAt(7, r) == 0xFFFF;
    EXPECT_GE(middle, 12);  // the vertical stroke runs through the whole glyph
}

TEST_F(DataKitFonts, SimplifiedAndTraditionalSetsDiffer) {
    // 龍 and 龙 both reach glyph place C073; the two sets draw it in their own script.
    const uint16_t index = Tzor_Chinese::GlyphIndex(0xC0, 0x73);
    EXPECT_NE(FileGlyph16(folder->path() / "font" / "tatpc1.jpc", index),
              FileGlyph16(folder->path() / "font" / "tatpc1.twn", index));
    EXPECT_EQ(GbToBig5("龙"_gbk), "\xC0\x73");
}

TEST_F(DataKitFonts, GoldenTextLines) {
    platform::Surface s(400, 150);
    // Not 0, so that pixels painted in background colour 0 differ from untouched ones.
    s.Fill(0x0841);
    Tzor_Chinese& r = the<Tzor_Chinese>();
    DrawMarkupText(s, 8, 6, 384, 0xFFFF, 0, 0, "[[[FontColor=Gold]]]青岚江湖 Hello, [[[fontcolor=sky]]]武林大会"_gbk);
    DrawMarkupText(s, 8, 26, 384, 0xFFFF, 0, 0,
                   "简体：[[[FontColor=Red BackColor=DarkBlue]]]龙门客栈[[[BackColor=Black FontColor=Green]]] 开张"_gbk);
    r.DrawText24ToSurface(8, 46, 1, 0xFFE0, 0, 384, 26, "龙门客栈 24px"_gbk, s, true);
    // Eight characters of 16 pixels need 128, more than the wrap width of 120, so the last one
    // moves down to y 93.
    r.DrawTextToSurface(8, 76, 2, 0xFD55, 0, 120, 17, "阴影文字换行测试"_gbk, s, true);
    // The font kind takes effect on loading. 龙门客栈 is drawn again below, so glyphs kept from the
    // first set would show in the picture.
    FontKind = 1;
    LoadFontFiles();
    DrawMarkupText(s, 200, 76, 192, 0xFFFF, 0, 0, "繁體：[[[FontColor=Orange]]]龙门客栈"_gbk);
    r.DrawText20ToSurface(200, 96, 1, 0x07FF, 0, 192, 21, "龙门客栈 20px"_gbk, s, true);
    r.DrawText24ToSurface(200, 120, 0, 0xFFFF, 0x528A, 192, 26, "江湖"_gbk, s, false);
    const fixtures::GoldenResult g = fixtures::CompareToGolden("text_lines", s.Pixels(), s.Width(), s.Height(), s.Pitch());
    EXPECT_TRUE(g.ok) << g.message;
}

TEST(Png, RoundTripAndBrokenFiles) {
    // The fixed seed gives the same pixels on every run.
    std::mt19937 rng(5);
    // Rows are 38 pixels apart but only 37 are written; the spare one shows whether the pitch is
    // respected.
    std::vector<uint16_t> pixels(38 * 11);
    for (auto& p : pixels) p = static_cast<uint16_t>(rng());
    // The process number keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ql_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(platform::WritePng565(dir / "a.png", pixels.data(), 37, 11, 37 * 2 + 2));  // rows with slack
    platform::Png565 back;
    ASSERT_TRUE(platform::ReadPng565(dir / "a.png", back));
    ASSERT_EQ(back.width, 37);
    ASSERT_EQ(back.height, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(back.pixels[size_t(y) * 37 + x], pixels[size_t(y) * 38 + x]);
    std::string error;
    // The signature is right, so the reader has to fail on what follows it.
    platform::WriteWholeFile(dir / "broken.png", "\x89PNG\r\n\x1a\n and then nothing useful");
    EXPECT_FALSE(platform::ReadPng565(dir / "broken.png", back, &error));
    EXPECT_FALSE(platform::ReadPng565(dir / "missing.png", back, &error));
    // Width 0 must be refused even with valid pixels and pitch.
    EXPECT_FALSE(platform::WritePng565(dir / "bad.png", pixels.data(), 0, 11, 74));
    std::filesystem::remove_all(dir);
}

}  // namespace
