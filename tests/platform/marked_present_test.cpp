// A present that takes the frame's marks: what the frame drew reaches the view, what it did not draw is
// neither compared nor copied, and a write that no mark covers stops the program while tests run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/pixelview.h"
#include "platform/display.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "platform/written_rows.h"

namespace {

using platform::ViewHeight;
using platform::ViewWidth;

class MarkedPresent : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Display::Options options;
        options.headless = true;
        display = platform::Display::Open(options);
        back.TrackWrites();
        // Some picture to start from: every pixel differs from its neighbours.
        const platform::PixelView v = back.View();
        for (int32_t y = 0; y < ViewHeight; ++y)
            for (int32_t x = 0; x < ViewWidth; ++x) v.Row(y)[x] = uint16_t(x * 7 + y * 131);
        Frame();
    }
    // Presents the back surface with its marks and starts them over, as the main window's frame does.
    void Frame() {
        display->Present(back.Pixels(), back.Pitch(), back.Width(), back.Height(), &back.Writes().changed);
        back.Writes().changed.Clear();
    }
    std::vector<uint16_t> Shown() {
        const auto file = std::filesystem::temp_directory_path() /
                          ("ql_marked_present_" + std::to_string(getpid()) + ".png");
        platform::Png565 shot;
        EXPECT_TRUE(display->SaveScreenshot(file));
        EXPECT_TRUE(platform::ReadPng565(file, shot));
        std::filesystem::remove(file);
        return shot.pixels;
    }
    std::vector<uint16_t> Back() const {
        std::vector<uint16_t> p(size_t(ViewWidth) * ViewHeight);
        for (int32_t y = 0; y < ViewHeight; ++y)
            std::copy_n(back.View().Row(y), ViewWidth, &p[size_t(y) * ViewWidth]);
        return p;
    }

    std::unique_ptr<platform::Display> display;
    platform::Surface back{ViewWidth, ViewHeight};
};

TEST_F(MarkedPresent, WhatAFrameBlitsReachesTheViewAndTheRestStays) {
    EXPECT_EQ(Shown(), Back());
    // A figure drawn at the right edge and one over a chunk edge, through the blit routines.
    platform::Surface figure(40, 30);
    figure.Fill(0x07E0);
    for (auto [x, y] : {std::pair{780, 570}, std::pair{50, 100}}) DrawView(back.View(), x, y, figure.View(), false);
    Frame();
    EXPECT_EQ(Shown(), Back());
    EXPECT_EQ(Shown()[size_t(599) * ViewWidth + 799], 0x07E0);
    // A frame that draws nothing shows the same picture.
    Frame();
    EXPECT_EQ(Shown(), Back());
}

TEST_F(MarkedPresent, EveryChangeReachesTheViewWhereverItFallsInAChunk) {
    // Writes one pixel at a time through the blit routines: at both edges of chunks, at the row's end,
    // back to the value shown two frames ago, and again with what the view already shows.
    struct Edit {
        int32_t x, y;
        uint16_t colour;
    };
    const uint16_t was = back.View().Row(10)[63];
    const Edit edits[] = {{63, 10, 0x1234}, {64, 10, 0x1234}, {799, 599, 0xFFFF}, {0, 0, 0x0001},
                          {63, 10, was},    {63, 10, was},    {640, 300, 0x8000}, {767, 300, 0x8001}};
    for (const Edit& e : edits) {
        FillView(back.View(), PicRect{e.x, e.y, e.x + 1, e.y + 1}, e.colour);
        Frame();
        ASSERT_EQ(Shown(), Back()) << "after writing " << e.colour << " at " << e.x << "," << e.y;
    }
    // Without marks every chunk of every row is looked at: a change anywhere is still found.
    back.View().Row(451)[200] ^= 0x0F0F;
    display->Present(back.Pixels(), back.Pitch(), back.Width(), back.Height());
    EXPECT_EQ(Shown(), Back());
}

TEST_F(MarkedPresent, AnotherPictureBetweenFramesMakesTheNextFrameCompareEveryRow) {
    // A modal page is presented from pixels of its own, without marks.
    std::vector<uint16_t> page(size_t(ViewWidth) * ViewHeight, 0xF800);
    display->Present(page.data(), ViewWidth * 2, ViewWidth, ViewHeight);
    EXPECT_EQ(Shown(), page);
    // Back to the game: nothing was drawn into the back surface, yet its whole picture is shown again.
    Frame();
    EXPECT_EQ(Shown(), Back());
}

TEST_F(MarkedPresent, MarksOfAnotherSizeAreNotTrusted) {
    // The picture changes without a mark, but the marks handed over do not describe these pixels: every
    // row is compared, so nothing stops and the change is shown.
    back.View().Row(300)[400] ^= 0xFFFF;
    platform::WrittenMarks other;
    other.Reset(400, 300);
    display->Present(back.Pixels(), back.Pitch(), back.Width(), back.Height(), &other);
    EXPECT_EQ(Shown(), Back());
}

TEST_F(MarkedPresent, ARawWriteWithoutAMarkStopsTheProgramUnderVerification) {
    ASSERT_TRUE(platform::VerifyWrittenRows()) << "every test runs with QL_VERIFY_ROWS=1";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            // Beside a marked write, in the same row but another chunk: the span misses it.
            FillView(back.View(), PicRect{0, 250, 10, 251}, 0x001F);
            back.View().Row(250)[700] ^= 0x1111;
            Frame();
        },
        "present: row 250 changed without being marked");
    // Noted, the same write is shown.
    back.View().Row(250)[700] ^= 0x1111;
    platform::NoteWrite(back.Pixels(), back.Pitch(), 700, 250, 1, 1);
    Frame();
    EXPECT_EQ(Shown(), Back());
}

}  // namespace
