// The stages before the game lay their background under everything each frame; on the tracked back
// surface only where the last frame drew over it. Each case plays frames as the main window does (the
// stage's tick, the stage's drawing, a window over it, the present taking what changed) and holds the
// picture against a frame laid whole.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "shell/zor_stagectrl.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"

namespace {

// Where the window over the stage lies this frame.
struct LaidWindow {
    int32_t x = 0, y = 0;
};

std::string Jpeg800(uint32_t seed) {
    return fixtures::EncodeJpeg(fixtures::GradientPicture(800, 600, seed), 800, 600, 3, {.quality = 85});
}

struct StageBackgroundFixture : ::testing::Test {
    TempDir dir;
    WireFakeLink link;
    TestStageHost host;
    Tzor_StageCtrl* stage = nullptr;
    Tzor_PlainPic window{150, 90};

    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        FrameTick = 500'000;
        fixtures::WriteMrg(dir.path() / "pic" / "newinfo.mrg",
                           {{"ver001", Jpeg800(7)}, {"ver001s", Jpeg800(8)}});
        WriteLoginBackground(3);
        // A window with something of its own in every row, so that a row it leaves shows if not laid again.
        for (int32_t y = 0; y < window.Height; ++y)
            for (int32_t x = 0; x < window.Width; ++x) window.Row(y)[x] = uint16_t(0x8000 | (x * 31 + y * 7));
        make<Tzor_Commute>(link.Factory());
        stage = &make<Tzor_StageCtrl>();
    }
    void TearDown() override {
        destroy<Tzor_StageCtrl>();
        destroy<Tzor_MsgSender>();
    }
    void WriteLoginBackground(uint32_t seed) {
        const std::string bytes = Jpeg800(seed);
        std::FILE* f = std::fopen((dir.path() / "backpic.jpg").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void EnterLogin() {
        stage->LeaveStage();
        ASSERT_EQ(stage->currentStage, Tzor_StageCtrl::Login);
    }

    // One frame; the present's part is to take (and here hand back) what changed.
    platform::WrittenMarks Frame(platform::Surface& back, std::optional<LaidWindow> w = std::nullopt) {
        stage->Tick();
        stage->DrawStage(back);
        if (w) {
            platform::LockedPixels px = back.Lock();
            Tzor_PlainPic target;
            target.Borrow(px.pixels, px.width, px.height, px.pitch);
            target.Draw(w->x, w->y, window, false);
            back.Unlock();
        }
        platform::WrittenMarks changed = back.Writes().changed;
        back.Writes().changed.Clear();
        return changed;
    }
};

std::vector<uint16_t> Pixels(const platform::Surface& s) {
    std::vector<uint16_t> out;
    const platform::PixelView v = s.View();
    for (int32_t y = 0; y < v.height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.width);
    return out;
}

// Every pixel of the surface was written.
bool EveryPixel(const platform::WrittenMarks& m) {
    for (int32_t y = 0; y < m.Height(); ++y) {
        int32_t runs = 0, first = -1, end = -1;
        m.ForEachRun(m.Row(y), [&](int32_t f, int32_t e) { ++runs, first = f, end = e; });
        if (runs != 1 || first != 0 || end != m.Width()) return false;
    }
    return m.Height() > 0;
}

// The first row of the surface that differs from the picture, or -1.
int32_t FirstRowOff(const platform::Surface& s, const Tzor_PlainPic& picture) {
    const platform::PixelView v = s.View();
    for (int32_t y = 0; y < v.height; ++y)
        if (std::memcmp(v.Row(y), picture.Row(y), size_t(v.width) * 2) != 0) return y;
    return -1;
}

TEST_F(StageBackgroundFixture, AWindowThatMovesOrClosesLeavesTheFrameALayingWholeWouldDraw) {
    EnterLogin();
    struct Case {
        const char* what;
        std::optional<LaidWindow> first, second;
        bool tracked;
    };
    const Case cases[] = {
        {"moves down and right", LaidWindow{100, 80}, LaidWindow{170, 130}, true},
        {"moves to another row band", LaidWindow{600, 10}, LaidWindow{20, 480}, true},
        {"closes", LaidWindow{300, 250}, std::nullopt, true},
        {"half off the screen, then elsewhere", LaidWindow{720, 560}, LaidWindow{-60, -30}, true},
        {"opens", std::nullopt, LaidWindow{333, 222}, true},
        {"moves on a surface nobody tracks", LaidWindow{100, 80}, LaidWindow{170, 130}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Surface back(800, 600);
        if (c.tracked) back.TrackWrites();
        Frame(back, c.first);
        Frame(back, c.first);  // a still frame between, as at idle
        const platform::WrittenMarks changed = Frame(back, c.second);

        platform::Surface fresh(800, 600);
        fresh.TrackWrites();
        const platform::WrittenMarks whole = Frame(fresh, c.second);
        EXPECT_TRUE(EveryPixel(whole));
        EXPECT_TRUE(Pixels(back) == Pixels(fresh));
        if (!c.tracked) continue;
        // Only the rows either window lay on were written again.
        for (int32_t y = 0; y < 600; ++y) {
            const auto on = [y](const std::optional<LaidWindow>& w) {
                return w && y >= w->y && y < w->y + 90;
            };
            EXPECT_EQ(changed.Row(y) != 0, on(c.first) || on(c.second)) << "row " << y;
        }
    }
}

TEST_F(StageBackgroundFixture, AStillFrameWritesNothingAndEachStageSwitchLaysWhole) {
    platform::Surface back(800, 600);
    back.TrackWrites();
    // The splash: laid whole once, then nothing.
    EXPECT_TRUE(EveryPixel(Frame(back)));
    EXPECT_FALSE(Frame(back).Any());
    EXPECT_EQ(FirstRowOff(back, *stage->stageBackground), -1);

    // The login background is decoded into the splash's own pixels: the switch lays it whole.
    EnterLogin();
    EXPECT_TRUE(EveryPixel(Frame(back, LaidWindow{50, 50})));
    EXPECT_FALSE(EveryPixel(Frame(back)));
    EXPECT_EQ(FirstRowOff(back, *stage->stageBackground), -1);
    EXPECT_FALSE(Frame(back).Any());

    // The new-character stage keeps the same picture, and still lays it whole once.
    stage->LeaveStage();
    ASSERT_EQ(stage->currentStage, Tzor_StageCtrl::NewRole);
    EXPECT_TRUE(EveryPixel(Frame(back)));
    EXPECT_FALSE(Frame(back).Any());
}

TEST_F(StageBackgroundFixture, ABackgroundDecodedAgainAfterASurfaceLossIsLaidWhole) {
    EnterLogin();
    platform::Surface back(800, 600);
    back.TrackWrites();
    Frame(back, LaidWindow{10, 10});
    Frame(back);
    // The surfaces were lost and the file on disk is another picture now; the new one may well be given
    // the very pixels the old one had.
    stage->FreeStageBackground();
    WriteLoginBackground(11);
    stage->ReloadStageBackground();
    ASSERT_TRUE(stage->stageBackground && stage->stageBackground->Loaded);
    EXPECT_TRUE(EveryPixel(Frame(back)));
    EXPECT_EQ(FirstRowOff(back, *stage->stageBackground), -1);
}

TEST_F(StageBackgroundFixture, AWriteThatLeftNoMarkStopsTheProgramUnderVerification) {
    if (!platform::VerifyWrittenRows()) GTEST_SKIP() << "QL_VERIFY_ROWS=1 is not set";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EnterLogin();
    platform::Surface back(800, 600);
    back.TrackWrites();
    Frame(back);
    EXPECT_DEATH(
        {
            back.Lock().Row(321)[400] ^= 0xFFFF;  // stored by hand, never noted
            back.Unlock();
            Frame(back);
        },
        "stage background: row 321");
}

}  // namespace
