// What a real window shows after each present: the whole picture at first, then only the rows that
// changed written again, and the same picture when the window grows and the renderer scales it. The
// window's own buffer is read back and compared pixel by pixel. Needs an X display (CTest runs it under
// xvfb-run); without one it skips, unless QL_XVFB_REQUIRED is set.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/pixelview.h"
#include "platform/display.h"
#include "platform/png.h"
#include "platform/surface.h"

namespace {

using platform::ViewHeight;
using platform::ViewWidth;

constexpr const char* Title = "window present";

std::vector<uint16_t> Picture(uint16_t seed) {
    std::vector<uint16_t> p(size_t(ViewWidth) * ViewHeight);
    for (int32_t y = 0; y < ViewHeight; ++y)
        for (int32_t x = 0; x < ViewWidth; ++x) p[size_t(y) * ViewWidth + x] = uint16_t(x * 7 + y * 131 + seed);
    return p;
}

SDL_Window* OurWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), Title) == 0) return w;
    return nullptr;
}

// The window's buffer as RGB565 at scale `k` from the top left corner `(left, top)`, sampled once per
// picture pixel.
std::vector<uint16_t> Shown(SDL_Window* window, int32_t k = 1, int32_t left = 0, int32_t top = 0) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<uint16_t> out(size_t(ViewWidth) * ViewHeight);
    if (!s) return out;
    const int32_t bytes = s->format->BytesPerPixel;
    for (int32_t y = 0; y < ViewHeight; ++y)
        for (int32_t x = 0; x < ViewWidth; ++x) {
            const auto* from = static_cast<const uint8_t*>(s->pixels) + size_t(top + y * k) * size_t(s->pitch) +
                               size_t(left + x * k) * size_t(bytes);
            SDL_ConvertPixels(1, 1, s->format->format, from, bytes, SDL_PIXELFORMAT_RGB565,
                              &out[size_t(y) * ViewWidth + x], 2);
        }
    return out;
}

class WindowPresentTest : public ::testing::Test {
protected:
    // One window for the suite: opening an X window is the slow part, and a throwaway server now and then
    // refuses a connection opened again.
    static void SetUpTestSuite() {
        platform::Display::Options options;
        options.titleUtf8 = Title;
        display = platform::Display::Open(options);
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (display->Headless()) {
            if (std::getenv("QL_XVFB_REQUIRED")) FAIL() << "no X display could be opened: " << SDL_GetError();
            GTEST_SKIP() << "no X display";
        }
        window = OurWindow();
        ASSERT_NE(window, nullptr);
        Pump();
    }
    void Present(const std::vector<uint16_t>& p) { display->Present(p.data(), ViewWidth * 2, ViewWidth, ViewHeight); }
    void Pump() {
        SDL_PumpEvents();
        platform::InputEvent e;
        while (display->PollEvent(e)) {
        }
    }
    // Asks for a window size and waits for the X server to give it; false when it did not.
    bool Resize(int32_t w, int32_t h) {
        SDL_SetWindowSize(window, w, h);
        int shownW = 0, shownH = 0;
        for (int i = 0; i < 100; ++i) {
            Pump();
            SDL_GetWindowSize(window, &shownW, &shownH);
            if (shownW == w && shownH == h) return true;
            SDL_Delay(10);
        }
        return false;
    }

    static std::unique_ptr<platform::Display> display;
    SDL_Window* window = nullptr;
};

std::unique_ptr<platform::Display> WindowPresentTest::display;

TEST_F(WindowPresentTest, TheWindowShowsEveryPresentedPictureIncludingAChangedBand) {
    const auto first = Picture(0);
    Present(first);
    EXPECT_EQ(Shown(window), first);

    // A band in the middle and the last row change; everything around them stays.
    auto second = first;
    for (int32_t y : {250, 251, 252, 253, ViewHeight - 1})
        for (int32_t x = 0; x < ViewWidth; ++x) second[size_t(y) * ViewWidth + x] ^= 0x0F0F;
    const int64_t before = display->PresentedFrames();
    Present(second);
    EXPECT_EQ(Shown(window), second);

    // The same picture again changes nothing, and still counts as a presented frame.
    Present(second);
    EXPECT_EQ(Shown(window), second);
    EXPECT_EQ(display->PresentedFrames(), before + 2);

    // The screenshot is the picture last presented, whether the window's buffer or a copy of our own
    // holds it (a 16-bit screen keeps none of its own).
    const auto file = std::filesystem::temp_directory_path() / ("ql_window_present_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(display->SaveScreenshot(file));
    platform::Png565 shot;
    ASSERT_TRUE(platform::ReadPng565(file, shot));
    std::filesystem::remove(file);
    EXPECT_EQ(shot.pixels, second);
}

TEST_F(WindowPresentTest, AGrownWindowShowsThePictureScaledAndAShrunkOneOneToOneAgain) {
    Present(Picture(3));
    if (!Resize(2 * ViewWidth, 2 * ViewHeight)) GTEST_SKIP() << "the X server kept the window's size";
    const auto grown = Picture(5);
    Present(grown);
    EXPECT_EQ(Shown(window, 2), grown);

    ASSERT_TRUE(Resize(ViewWidth, ViewHeight));
    // The picture is unchanged, yet the window lost its contents: it is drawn again whole.
    Present(grown);
    EXPECT_EQ(Shown(window), grown);
    // And a band changed after that reaches the window as well.
    auto next = grown;
    for (int32_t x = 0; x < ViewWidth; ++x) next[size_t(100) * ViewWidth + x] ^= 0x5555;
    Present(next);
    EXPECT_EQ(Shown(window), next);
}

TEST_F(WindowPresentTest, FramesWithMarksReachTheWindowAndAWindowThatLostItsContentsTakesEveryRow) {
    // The main window's way: a tracked back surface, presented with what the frame wrote.
    platform::Surface back(ViewWidth, ViewHeight);
    back.TrackWrites();
    const auto start = Picture(9);
    for (int32_t y = 0; y < ViewHeight; ++y) std::memcpy(back.View().Row(y), &start[size_t(y) * ViewWidth], ViewWidth * 2);
    const auto frame = [&] {
        display->Present(back.Pixels(), back.Pitch(), back.Width(), back.Height(), &back.Writes().changed);
        back.Writes().changed.Clear();
    };
    const auto shownBack = [&] {
        std::vector<uint16_t> p(size_t(ViewWidth) * ViewHeight);
        for (int32_t y = 0; y < ViewHeight; ++y) std::memcpy(&p[size_t(y) * ViewWidth], back.View().Row(y), ViewWidth * 2);
        return p;
    };
    frame();
    EXPECT_EQ(Shown(window), shownBack());
    // A blit at the bottom right corner is marked and shown.
    platform::Surface figure(30, 20);
    figure.Fill(0x001F);
    DrawView(back.View(), 780, 590, figure.View(), false);
    frame();
    EXPECT_EQ(Shown(window), shownBack());

    // The window is resized away and back: its buffer is new, and the next frame, which drew nothing,
    // still brings the whole picture.
    if (!Resize(ViewWidth + 64, ViewHeight + 64)) GTEST_SKIP() << "the X server kept the window's size";
    ASSERT_TRUE(Resize(ViewWidth, ViewHeight));
    frame();
    EXPECT_EQ(Shown(window), shownBack());
}

}  // namespace
