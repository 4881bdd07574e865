// Sky lanterns: the rise, the hover and the life; slots (the first free one, slot 0 reused when all are
// taken); lanterns of other maps age unseen.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/global.h"
#include "media/zor_graph.h"
#include "shell/zor_gameset.h"
#include "world/shows/sky_lanterns.h"

namespace {

constexpr uint32_t Start = 500'000;

SkyLanternView View(uint32_t now, uint8_t kind = 0, int32_t ownMap = 1400) { return {now, kind, ownMap, true}; }

// The slots that hold a lantern.
int32_t Lit(const Tfyx_AirLightManager& m) {
    return static_cast<int32_t>(std::count_if(m.FLights.begin(), m.FLights.end(), [](const auto& l) { return l != nullptr; }));
}

// The frame's view shows the lanterns while the options' lantern switch is on; with no options object
// (before the first display set-up, after shutdown) it is off.
TEST(SkyLanterns, TheFrameShowsThemWhileTheOptionsSwitchIsOn) {
    EXPECT_FALSE(CurrentSkyLanternView().shown);
    Tzor_GameSet& options = make<Tzor_GameSet>();
    EXPECT_FALSE(CurrentSkyLanternView().shown);
    options.SetOption(SkyLanternsOption, 1);
    EXPECT_TRUE(CurrentSkyLanternView().shown);
    options.SetOption(SkyLanternsOption, 0);
    EXPECT_FALSE(CurrentSkyLanternView().shown);
    options.SetOption(SkyLanternsOption, 1);
    destroy<Tzor_GameSet>();
    EXPECT_FALSE(CurrentSkyLanternView().shown);
}

TEST(SkyLanterns, RiseHoverRiseAndLife) {
    Tfyx_AirLightManager m;
    Tzor_PlainPic target(800, 600);
    ASSERT_EQ(m.AddLight("甲", 40498, "wish", 400, 300, Start, 1400, 0), 0);
    Tfyx_AirLight& l = *m.At(0);
    EXPECT_EQ(l.FFigure, 42005);
    EXPECT_EQ(l.FLifeLength, 50000u);
    uint32_t now = Start;
    // One pixel a frame until it passes 250: 251 frames.
    for (int i = 0; i < 251; ++i) m.StepAndDraw(0, 0, View(now += 20), target);
    EXPECT_EQ(l.FRise, 251);
    EXPECT_EQ(l.FPhase, 2);
    EXPECT_EQ(l.FShadowFigure, 66003);
    const uint32_t hoverStart = now;
    while (now - hoverStart <= 10000) {
        m.StepAndDraw(0, 0, View(now += 20), target);
        if (now - hoverStart <= 10000) { ASSERT_EQ(l.FRise, 251); }
    }
    m.StepAndDraw(0, 0, View(now += 20), target);
    EXPECT_EQ(l.FPhase, 3);
    EXPECT_GT(l.FRise, 251);
    EXPECT_EQ(l.FShadowFigure, 66004);
    // Screen points of the last step: lantern at the rise, glow 86 above for figure 42005.
    EXPECT_EQ(l.FScreenY, 400 - l.FRise);
    EXPECT_EQ(l.FGlowY, l.FScreenY - 86);
    EXPECT_EQ(l.FShadowY, 490);
    // Gone once more than 50 s have passed since the release.
    while (now - Start <= 50000) m.StepAndDraw(0, 0, View(now += 20), target);
    EXPECT_EQ(m.At(0), nullptr);
}

TEST(SkyLanterns, IndoorLanternsLiveSixtySeconds) {
    Tfyx_AirLightManager m;
    Tzor_PlainPic target(800, 600);
    for (uint8_t kind : {1, 6, 8}) {
        const int32_t slot = m.AddLight("", 40497, "", 10, 10, Start, 7, kind);
        EXPECT_EQ(m.At(slot)->FLifeLength, 60000u);
    }
    // Another map than the own character's: never drawn, yet it ages and goes on time.
    m.StepAndDraw(0, 0, View(Start + 59999, 1, 1400), target);
    EXPECT_EQ(Lit(m), 3);
    m.StepAndDraw(0, 0, View(Start + 60001, 1, 1400), target);
    EXPECT_EQ(Lit(m), 0);
}

TEST(SkyLanterns, SlotsFillFromTheFirstFreeAndReuseSlotZero) {
    Tfyx_AirLightManager m;
    for (int i = 0; i < Tfyx_AirLightManager::Slots; ++i) ASSERT_EQ(m.AddLight("", 40499, "", 0, i, Start, 1, 0), i);
    EXPECT_EQ(m.FCount, 1999);
    EXPECT_EQ(m.AddLight("新", 40499, "", 0, 12345, Start + 1, 1, 0), 0);
    EXPECT_EQ(m.At(0)->FMapX, 12345);
    EXPECT_EQ(m.At(0)->FSender, "新");
    m.FLights[700].reset();
    EXPECT_EQ(m.AddLight("", 40499, "", 0, 1, Start, 1, 0), 700);
    EXPECT_EQ(Lit(m), 2000);
}

TEST(SkyLanterns, FramesAdvanceEvery160Ms) {
    Tfyx_AirLightManager m;
    Tzor_PlainPic target(800, 600);
    m.AddLight("", 0, "", 0, 0, Start, 1, 0);
    Tfyx_AirLight& l = *m.At(0);
    EXPECT_EQ(l.FFigure, 0);
    m.StepAndDraw(0, 0, View(Start + 160), target);
    EXPECT_EQ(l.FFrame, 0);
    uint32_t now = Start;
    for (int i = 1; i <= 7; ++i) m.StepAndDraw(0, 0, View(now += 161), target);
    EXPECT_EQ(l.FFrame, 0);  // six steps to frame 6, the seventh back to 0
}

}  // namespace
