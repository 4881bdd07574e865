// The battle painter: which archive a picture comes from, the cell rectangle and its overflow, the blit
// kinds, and the blink and camp colours.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/errors.h"
#include "battle/battle_painter.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace fs = std::filesystem;

namespace {

// A w x h picture of one colour on index 1, with pixel (0, 0) on the key colour 0.
std::string Picture(int32_t w, int32_t h, uint16_t colour) {
    const std::vector<uint16_t> palette = {0, colour};
    std::vector<uint8_t> indices(static_cast<size_t>(w * h), 1);
    indices[0] = 0;
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

struct PainterBench : ::testing::Test {
    fs::path root;
    std::unique_ptr<Tzor_MrgFile> first, scenePic, last;
    TMyImage::Archives archives{};
    Tzor_PlainPic screen{8, 8};
    void SetUp() override {
        root = fs::temp_directory_path() / ("ql_painter_" + std::to_string(::getpid()));
        fs::remove_all(root);
        SetRoots(root / "share", root / "vizud");
        fixtures::WriteMrg(root / "share" / "a" / "first.mrg", {{"Chip2", Picture(4, 2, 0x0010)}});
        fixtures::WriteMrg(root / "share" / "a" / "scene.mrg",
                           {{"0000", Picture(1, 1, 0x0020)}, {"Chip2", Picture(4, 2, 0x0030)}});
        fixtures::WriteMrg(root / "share" / "a" / "last.mrg", {{"Table2", Picture(2, 2, 0x0040)}});
        first = std::make_unique<Tzor_MrgFile>("a\\first.mrg");
        scenePic = std::make_unique<Tzor_MrgFile>("a\\scene.mrg");
        last = std::make_unique<Tzor_MrgFile>("a\\last.mrg");
        archives[0] = first.get();
        archives[TMyImage::ScenePicArchive] = scenePic.get();
        archives[TMyImage::ArchiveCount - 1] = last.get();
        Clear();
    }
    void TearDown() override {
        first.reset();
        scenePic.reset();
        last.reset();
        SetRoots({}, {});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Clear(uint16_t colour = 0) {
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) screen.Row(y)[x] = colour;
    }
    uint16_t At(int32_t x, int32_t y) { return screen.Row(y)[x]; }
};

TEST_F(PainterBench, PictureComesFromTheFirstArchiveHoldingItElseSceneEntryZero) {
    EXPECT_EQ(TMyImage("Chip2", archives).picture->PixelAt(1, 0), 0x0010);  // not the scene archive's
    EXPECT_EQ(TMyImage("Table2", archives).picture->PixelAt(1, 1), 0x0040);
    const TMyImage missing("nowhere", archives);
    ASSERT_TRUE(missing.picture);
    EXPECT_EQ(missing.picture->Width, 1);
    archives[0] = nullptr;  // a closed archive is skipped
    EXPECT_EQ(TMyImage("Chip2", archives).picture->PixelAt(1, 0), 0x0030);
    archives[TMyImage::ScenePicArchive] = nullptr;
    EXPECT_FALSE(TMyImage("nowhere", archives).picture);
}

TEST_F(PainterBench, CellRectangleAndItsOverflow) {
    TMyImage image("Chip2", archives);
    image.SetCell(2, 3, 5, 7, 96, 33);
    const PicRect r = image.CellRect();
    EXPECT_EQ(r.Left, 3 * 96 + 5);
    EXPECT_EQ(r.Top, 2 * 33 + 7);
    EXPECT_EQ(r.Right, r.Left + 96);
    EXPECT_EQ(r.Bottom, r.Top + 33);
    image.SetCell(0, 70000, 0, 0, 70000, 1);
    EXPECT_THROW(image.CellRect(), RangeError);
    image.SetCell(0, 0, INT32_MAX, 0, 1, 1);
    EXPECT_THROW(image.CellRect(), RangeError);
}

TEST_F(PainterBench, BlitKindsCopyTintAddOrDrawNothing) {
    TMyImage image("Chip2", archives);  // 4 x 2 of 0x0010, key pixel at (0, 0)
    struct Case {
        uint8_t mode;
        int32_t column, kind;
        uint16_t expected;  // at the cell's second pixel, drawn over 0x0800
    };
    const Case cases[] = {
        {0, 0, 0, 0x0010},
        {0, 0, 1, 0x5010},   // tint added to the picture
        {0, 0, 8, 0x5010},   // same tint as 1
        {0, 0, 9, 0x0C90},
        {0, 0, 11, 0x0810},  // added onto the screen
        {0, 0, 10, 0x0800},  // no such kind
        {0, 0, 12, 0x0800},
        {28, 9, 0, 0x0800},  // mode 28 never draws column 9
        {28, 8, 0, 0x0010},
    };
    for (const Case& k : cases) {
        Clear(0x0800);
        // Cells of 1 x 1 from origin (column, 0) - column: always picture pixel (1, 0).
        image.DrawCell(screen, k.mode, 0, k.column, 1 - k.column, 0, 1, 1, 2, 2, true, k.kind);
        EXPECT_EQ(At(2, 2), k.expected) << int(k.mode) << " " << k.column << " " << k.kind;
    }
    // Keyed: the key pixel leaves the screen alone.
    Clear(0x0800);
    image.DrawCell(screen, 0, 0, 0, 0, 0, 2, 1, 0, 0, true, 0);
    EXPECT_EQ(At(0, 0), 0x0800);
    EXPECT_EQ(At(1, 0), 0x0010);
    // Alpha 256 and above is opaque; additive saturates.
    Clear(0x0800);
    image.DrawCellAlpha(screen, 0, 0, 1, 0, 1, 1, 3, 3, 300);
    EXPECT_EQ(At(3, 3), 0x0010);
    Clear(0xFFFF);
    image.DrawCellAdditive(screen, 0, 0, 1, 0, 1, 1, 3, 3);
    EXPECT_EQ(At(3, 3), 0xFFFF);
}

TEST(BattleColours, BlinkAndCampColours) {
    const std::pair<int32_t, uint16_t> blink[] = {{0, 0xF800}, {1, 0xFFFF}, {6, 0xFFE0}, {7, 0xFFFF},
                                                  {-1, 0},     {-3, 0},     {-4, 0xF800}};
    for (auto [counter, colour] : blink) EXPECT_EQ(BlinkColour(counter), colour) << counter;

    EXPECT_EQ(CampColour(1, 0, 0, 3), 0x07FF);
    EXPECT_EQ(CampColour(1, 0, 1, 3), 0xFFE0);
    EXPECT_EQ(CampColour(1, 0, 2, 3), 0xFC00);
    EXPECT_EQ(CampColour(1, 0, 4, 3), 0x001F);
    EXPECT_EQ(CampColour(1, 0, 3, 3), 0x07FF);  // the own camp
    EXPECT_EQ(CampColour(5, 1, 2, 3), 0xF800);  // mode 5: camp 2 blinks
    EXPECT_EQ(CampColour(5, 2, 2, 3), 0xFC00);
    EXPECT_EQ(CampColour(5, -1, 2, 3), 0xFC00);
}

}  // namespace
