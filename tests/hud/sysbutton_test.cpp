// The panel buttons on the right edge: a press reaches its index, the column slides away faster the
// longer since the toggle and stops at its ends, hovering animates, and a frozen column stays still.
#include <gtest/gtest.h>

#include <vector>

#include "base/frametick.h"
#include "hud/zor_controlform.h"
#include "hud/zor_sysbutton.h"
#include "ui/ui_fixture.h"

namespace {

struct PanelButtons : uitest::UiBench {
    Tzor_SysButton state;
    std::vector<int32_t> pressed;
    void SetUp() override {
        Tzor_PanelSysButton::Press() = [this](int32_t index) { pressed.push_back(index); };
        FrameTick = 1000;
    }
    void TearDown() override {
        Tzor_PanelSysButton::Press() = nullptr;
        Tzor_PanelSysButton::Frozen() = nullptr;
        UiBench::TearDown();
    }
};

TEST_F(PanelButtons, PressesReachTheirIndexAndTheSlideButtonRestsAtOnce) {
    Tzor_PanelSysButton bag(2, state, true), slide(5, state, true);
    EXPECT_EQ((std::array<int32_t, 4>{bag.left, bag.top, bag.width, bag.height}), (std::array<int32_t, 4>{756, 122, 44, 61}));
    bag.MouseDown(0, 0, 0);
    EXPECT_EQ(bag.frame, 2);
    bag.Draw();
    EXPECT_EQ(bag.frame, 2);
    bag.Draw();
    EXPECT_EQ(bag.frame, 1);  // the second draw after the press
    slide.MouseDown(0, 0, 0);
    EXPECT_EQ(slide.frame, 0);
    EXPECT_EQ(pressed, (std::vector<int32_t>{2, 5}));
}

TEST_F(PanelButtons, TheColumnSlidesAwayAndBackAndStopsAtItsEnds) {
    Tzor_PanelSysButton b(0, state, false);
    state.Toggle();  // slid away at 1000
    b.Slide(1100);
    EXPECT_EQ(b.offset, -8);
    b.Slide(1500);
    EXPECT_EQ(b.offset, -48);  // the step grows with the time since the toggle
    b.Slide(10'000);
    EXPECT_EQ(b.offset, -309);
    FrameTick = 20'000;
    state.Toggle();
    b.Slide(20'100);
    EXPECT_EQ(b.offset, -301);
    b.Slide(30'000);
    EXPECT_EQ(b.offset, 0);
}

TEST_F(PanelButtons, HoverLoopsItsFramesAndAFrozenColumnStaysPut) {
    Tzor_PanelSysButton b(1, state, false), slide(5, state, false);
    slide.FireEnter();
    EXPECT_FALSE(slide.hover);
    EXPECT_EQ(slide.frame, 1);
    b.FireEnter();
    b.Draw();
    EXPECT_EQ(b.frame, 3);
    for (int32_t expected : {4, 5, 6, 7, 8, 3}) {
        FrameTick += 150;
        b.Draw();
        EXPECT_EQ(b.frame, expected);
    }
    b.FireLeave();
    EXPECT_EQ(b.frame, 0);

    Tzor_PanelSysButton::Frozen() = [] { return true; };
    state.Toggle();
    FrameTick += 1000;
    b.Update(*manager);
    EXPECT_EQ(b.offset, 0);
}

}  // namespace
