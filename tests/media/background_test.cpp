#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "media/ground.h"
#include "media/zor_file.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"

namespace fs = std::filesystem;

namespace {

// Pixels of a picture decoded whole, to compare the drawn tiles with.
Tzor_PlainPic DecodeWhole(const std::string& jpeg) {
    TIJL_JpgToBmp d;
    d.OpenFromBytes(jpeg);
    Tzor_PlainPic pic(d.Width(), d.Height());
    d.DecodeRect(pic, {0, 0, d.Width(), d.Height()});
    return pic;
}

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ql_ground_" + std::to_string(::getpid()));
        fs::remove_all(root);
        SetRoots(root, root);
        wide = fixtures::EncodeJpeg(fixtures::GradientPicture(1000, 700, 1), 1000, 700, 3, {.fullColour = false});
        other = fixtures::EncodeJpeg(fixtures::GradientPicture(1000, 700, 2), 1000, 700, 3, {.fullColour = false});
        narrow = fixtures::EncodeJpeg(fixtures::GradientPicture(300, 200, 3), 300, 200, 3);
        fixtures::WriteMrg(root / "pic" / "SceneBG3.mrg", {{"hills", other}, {"river", narrow}});
        fixtures::WriteMrg(root / "pic" / "SceneBG9.mrg", {{"Hills", wide}});
        frame.SetSize(800, 600);
    }
    void TearDown() override {
        SetRoots({}, {});
        fs::remove_all(root);
    }
    void Fill(uint16_t colour) {
        for (int y = 0; y < 600; ++y) std::fill_n(frame.Row(y), 800, colour);
    }
    // The frame shows the picture where it lies, black over the rest of its last row and column of
    // tiles, and the marker colour elsewhere.
    void ExpectFrame(const Tzor_PlainPic& pic, int viewX, int viewY, uint16_t marker) {
        const int coverW = (pic.Width + 63) / 64 * 64, coverH = (pic.Height + 63) / 64 * 64;
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 800; x += 5) {
                int px = x + viewX, py = y + viewY;
                bool inside = px >= 0 && py >= 0 && px < pic.Width && py < pic.Height;
                bool covered = px >= 0 && py >= 0 && px < coverW && py < coverH;
                uint16_t expected = inside ? pic.PixelAt(px, py) : covered ? 0 : marker;
                ASSERT_EQ(frame.PixelAt(x, y), expected) << "screen " << x << "," << y << " view " << viewX << "," << viewY;
            }
    }
    fs::path root;
    std::string wide, other, narrow;
    Tzor_PlainPic frame;
};

TEST_F(BackgroundTest, DrawsNothingBeforeABackgroundIsChosen) {
    TGroundHandle g;
    EXPECT_EQ(g.DrawnColumns(), 0);
    EXPECT_EQ(g.DrawnRows(), 0);
    Fill(0x1234);
    g.DrawInto(frame, 0, 0);
    EXPECT_EQ(g.DecodedTiles(), 0);
    EXPECT_EQ(frame.PixelAt(10, 10), 0x1234);
    g.SelectBackground("nowhere");
    EXPECT_EQ(g.DrawnColumns(), 0);
}

TEST_F(BackgroundTest, TakesTheHighestArchiveAndDecodesOnlyTilesComingIntoView) {
    TGroundHandle g;
    g.SelectBackground("HILLS");
    EXPECT_EQ(g.BackgroundWidth(), 1000);
    EXPECT_EQ(g.TileColumns(), 16);
    EXPECT_EQ(g.TileRows(), 11);
    EXPECT_EQ(g.ExtentColumns(), 14);
    EXPECT_EQ(g.ExtentRows(), 10);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 16; ++c) EXPECT_FALSE(g.Tiles().GetCell(c, r).Loaded);

    Tzor_PlainPic pic = DecodeWhole(wide);  // from SceneBG9, not SceneBG3
    g.DrawInto(frame, 0, 0);
    EXPECT_EQ(g.DecodedTiles(), 140);
    ExpectFrame(pic, 0, 0, 0);

    // The 16 x 11 cells keep a margin of one tile around the 14 x 10 drawn window; a move decodes the
    // drawn tiles the cells did not already hold.
    std::set<std::pair<int, int>> held;
    for (int c = 0; c < 14; ++c)
        for (int r = 0; r < 10; ++r) held.insert({c, r});
    const std::pair<int, int> views[] = {{10, 5}, {74, 5}, {138, 69}, {138, 69}, {60, 69}, {250, 100}, {180, 30}, {0, 0}};
    for (auto [x, y] : views) {
        const int ox = x / 64, oy = y / 64;
        std::erase_if(held, [&](auto t) { return t.first < ox - 1 || t.first > ox + 14 || t.second < oy - 1 || t.second > oy + 9; });
        int64_t expected = 0;
        for (int c = ox; c < ox + 14; ++c)
            for (int r = oy; r < oy + 10; ++r)
                if (c < 16 && r < 11 && held.insert({c, r}).second) ++expected;
        int64_t before = g.DecodedTiles();
        Fill(0x0F0F);
        g.DrawInto(frame, x, y);
        EXPECT_EQ(g.DecodedTiles() - before, expected) << x << "," << y;
        ExpectFrame(pic, x, y, 0x0F0F);
    }
    // From a fresh start: within one tile nothing is decoded; one tile to the right, one new column.
    TGroundHandle fresh;
    fresh.SelectBackground("hills");
    fresh.DrawInto(frame, 0, 0);
    fresh.DrawInto(frame, 10, 0);
    EXPECT_EQ(fresh.DecodedTiles(), 140);
    fresh.DrawInto(frame, 64, 0);
    EXPECT_EQ(fresh.DecodedTiles(), 150);
}

TEST_F(BackgroundTest, NeverDecodesTilesOutsideThePicture) {
    TGroundHandle g;
    g.SelectBackground("river");  // 300 x 200: 5 x 4 tiles
    EXPECT_EQ(g.TileColumns(), 5);
    EXPECT_EQ(g.ExtentColumns(), 5);
    Tzor_PlainPic pic = DecodeWhole(narrow);
    const std::pair<int, int> views[] = {{0, 0}, {-130, -70}, {-700, 0}, {250, 150}, {-10, -10}};
    for (auto [x, y] : views) {
        Fill(0x0F0F);
        g.DrawInto(frame, x, y);
        ExpectFrame(pic, x, y, 0x0F0F);
    }
    EXPECT_LE(g.DecodedTiles(), 20 * 3);
    // Views wholly beside the picture decode nothing.
    int64_t before = g.DecodedTiles();
    for (auto [x, y] : {std::pair{-5000, -5000}, std::pair{5000, 5000}, std::pair{-900, 0}, std::pair{0, -700}}) {
        g.DrawInto(frame, x, y);
        EXPECT_EQ(g.DecodedTiles(), before) << x << "," << y;
    }
}

TEST_F(BackgroundTest, SwitchingBackgroundsDecodesEverythingAgain) {
    TGroundHandle g;
    g.SelectBackground("hills");
    g.DrawInto(frame, 100, 100);
    g.SelectBackground("river");
    Fill(0x0F0F);
    g.DrawInto(frame, 100, 100);
    ExpectFrame(DecodeWhole(narrow), 100, 100, 0x0F0F);
    g.SelectBackground("missing");  // keeps the river
    EXPECT_EQ(g.BackgroundWidth(), 300);
}

}  // namespace
