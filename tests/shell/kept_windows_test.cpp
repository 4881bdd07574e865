// Over the login background, windows that draw the same as last frame keep their pixels: the background
// is not laid again under them, they are not drawn again, and the present is handed none of their rows.
// Each case plays frames as the main window does (the stage's tick and drawing on the back surface, the
// window manager's pass, the present taking what changed) and holds the picture against the same frame
// drawn whole. Under QL_VERIFY_ROWS=1 every kept frame also checks itself against a whole pass.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "shell/zor_stagectrl.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/test_stage_host.h"
#include "support/ui_art.h"
#include "support/window_picture.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

// A window as the login stage's are made: its picture and a line of text that can change.
template <bool Says> class PictureWindow final : public Tzor_Form {
public:
    std::string line;
    bool DrawsThroughPainterOnly() const override { return Says && OnlyKind<PictureWindow>(*this); }
    void Draw() override {
        Painter().DrawPic(picture, left, top, true);
        if (!line.empty()) Painter().DrawText(0, left + 12, top + 12, 0, 0xFFE0, 0, 0, 16, line, true);
    }
};
using Window = PictureWindow<true>;
// The same window of a kind that does not say how it draws.
using OwnWayWindow = PictureWindow<false>;

// Hands every call to the engine painter; while it is installed the window pass is a whole one.
class Forwarding final : public UiPainter {
public:
    UiPainter& e = EngineUiPainter();
    int32_t FindPic(std::string_view n) override { return e.FindPic(n); }
    void DrawPic(int32_t p, int32_t x, int32_t y, bool k) override { e.DrawPic(p, x, y, k); }
    void DrawPicRect(int32_t p, int32_t x, int32_t y, const UiRect& s, bool k) override { e.DrawPicRect(p, x, y, s, k); }
    bool IsOpaqueAt(int32_t p, int32_t x, int32_t y) override { return e.IsOpaqueAt(p, x, y); }
    int32_t DrawText(int32_t f, int32_t x, int32_t y, int32_t s, uint16_t t, uint16_t b, int32_t w, int32_t l,
                     std::string_view text, bool k) override {
        return e.DrawText(f, x, y, s, t, b, w, l, text, k);
    }
    int32_t TextWidth(int32_t f, std::string_view t, int32_t s) override { return e.TextWidth(f, t, s); }
    void FillRect(const UiRect& r, uint16_t c) override { e.FillRect(r, c); }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t i, bool k) override { e.DrawItemIcon(x, y, i, k); }
};

std::vector<uint16_t> Pixels(const platform::Surface& s) {
    std::vector<uint16_t> out;
    const platform::PixelView v = s.View();
    for (int32_t y = 0; y < v.height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.width);
    return out;
}

struct KeptWindowsFixture : ::testing::Test {
    fixtures::TempDataRoot root;
    platform::ManualClock clock;
    WireFakeLink link;
    TestStageHost host;
    Tzor_MenuHandler* manager = nullptr;
    Tzor_StageCtrl* stage = nullptr;
    std::vector<Tzor_Form*> made;
    std::optional<fixtures::WindowPictureStage> pictures;

    void SetUp() override {
        pictures.emplace(root.path());
        root.Write("backpic.jpg",
                   fixtures::EncodeJpeg(fixtures::GradientPicture(800, 600, 3), 800, 600, 3, {.quality = 85}));
        manager = &make<Tzor_MenuHandler>();
        make<Tzor_Commute>(link.Factory());
        stage = &make<Tzor_StageCtrl>();
        stage->LeaveStage();
        ASSERT_EQ(stage->currentStage, Tzor_StageCtrl::Login);
    }
    void TearDown() override {
        destroy<Tzor_StageCtrl>();
        destroy<Tzor_MsgSender>();
        for (Tzor_Form* w : made) {
            manager->RemoveForm(w);
            delete w;
        }
        destroy<Tzor_MenuHandler>();
        pictures.reset();
    }
    template <class W = Window> W& Open(const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* window = new W;
        window->picture = Painter().FindPic(picture);
        window->SetBounds(x, y, w, h);
        window->SetVisible(true);
        manager->AddForm(window);
        made.push_back(window);
        return *window;
    }
    // One frame; the present's part is to take (and here hand back) what changed.
    platform::WrittenMarks Frame() {
        platform::Surface& back = platform::BackSurface();
        stage->Tick();
        stage->DrawStage(back);
        manager->DrawAll();
        platform::WrittenMarks changed = back.Writes().changed;
        back.Writes().changed.Clear();
        return changed;
    }
    // The same frame drawn whole: every window drawn over the background laid everywhere.
    std::vector<uint16_t> WholeFrame() {
        Forwarding whole;
        UiPainter* previous = SetPainter(&whole);
        Frame();
        SetPainter(previous);
        return Pixels(platform::BackSurface());
    }
};

TEST_F(KeptWindowsFixture, WindowsAtRestKeepTheirPixelsAndTheFrameHandsThePresentNothing) {
    Open("add001", 100, 100, 196, 144).line = "still";
    Open("add007", 480, 300, 260, 200);
    Frame();
    EXPECT_EQ(manager->keeper.LastDrawn(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Frame().Any());
        EXPECT_EQ(manager->keeper.LastKept(), 2);
        EXPECT_EQ(manager->keeper.LastDrawn(), 0);
    }
    const std::vector<uint16_t> kept = Pixels(platform::BackSurface());
    EXPECT_TRUE(kept == WholeFrame());
}

TEST_F(KeptWindowsFixture, WhatChangesIsDrawnAgainOverTheBackgroundLaidUnderItAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::function<void(KeptWindowsFixture&, Window& a, Window& b)> change;
        int32_t drawn, kept;
    };
    const Case cases[] = {
        {"a line of text changes", [](KeptWindowsFixture&, Window& a, Window&) { a.line = "changed"; }, 1, 1},
        {"a window moves", [](KeptWindowsFixture&, Window& a, Window&) { a.SetBounds(140, 130, 196, 144); }, 1, 1},
        {"a window closes", [](KeptWindowsFixture&, Window& a, Window&) { a.SetVisible(false); }, 0, 1},
        {"a window opens", [](KeptWindowsFixture& f, Window&, Window&) { f.Open("add002", 120, 400, 196, 144); }, 1, 2},
        // b is drawn again under it: the background is laid under both where a lay.
        {"a window moves over another", [](KeptWindowsFixture&, Window& a, Window&) { a.SetBounds(430, 260, 196, 144); },
         2, 0},
        {"the lower of two that overlap comes to the top",
         [](KeptWindowsFixture& f, Window& a, Window& b) {
             a.SetBounds(400, 250, 196, 144);
             f.Frame();
             f.Frame();
             f.manager->windows.BringToTop(f.manager->windows.IndexOf(&a));
             (void)b;
         },
         2, 0},
        {"a window of a kind that draws its own way opens",
         [](KeptWindowsFixture& f, Window&, Window&) { f.Open<OwnWayWindow>("add003", 300, 20, 196, 144); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Tzor_Form* w : made) {
            manager->RemoveForm(w);
            delete w;
        }
        made.clear();
        Window& a = Open("add001", 100, 100, 196, 144);
        a.line = "line";
        Window& b = Open("add007", 480, 300, 260, 200);
        WholeFrame();
        Frame();
        Frame();
        ASSERT_EQ(manager->keeper.LastKept(), 2);
        c.change(*this, a, b);
        const platform::WrittenMarks changed = Frame();
        EXPECT_EQ(manager->keeper.LastDrawn(), c.drawn);
        EXPECT_EQ(manager->keeper.LastKept(), c.kept);
        const std::vector<uint16_t> shown = Pixels(platform::BackSurface());
        EXPECT_TRUE(shown == WholeFrame());
        // A window that was kept was handed to the present in none of its rows.
        // (b covers the chunks 15 to 23 of rows 300 to 499.)
        if (c.kept > 0) {
            for (int32_t y = 300; y < 500; ++y) EXPECT_EQ(changed.Row(y) & 0x00FF8000u, 0u) << "row " << y;
        }
    }
}

}  // namespace
