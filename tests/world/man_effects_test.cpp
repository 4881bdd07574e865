#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "world/man_effects.h"
#include "world/man_pictures.h"
#include "world/zor_manmanager.h"
#include "support/picture_writer.h"

namespace {

struct ManEffectsTest : ::testing::Test {
    Made<Tzor_ManManager> men;
    Tzor_Man* man = nullptr;
    ManSharedPictures pictures;
    void SetUp() override {
        FrameTick = 10'000;
        man = men->GetMan(men->AddMan(42));
        man->x = 400;
        man->y = 300;
        // No archives in the test: the pictures stay empty but the clocks and bits run.
        pictures.pregnancyMarkLoaded = true;
    }
};

TEST_F(ManEffectsTest, FrameClockAdvancesOncePerPeriodAndWraps) {
    ManEffectClock c;
    c.period = 100;
    c.tick = 0;
    int32_t frames[6];
    for (int32_t i = 0; i < 6; ++i) {
        StepEffectClock(c, static_cast<uint32_t>(i * 100 + 1), 4);
        frames[i] = c.frame;
    }
    EXPECT_EQ((std::vector<int32_t>(frames, frames + 6)), (std::vector<int32_t>{1, 2, 3, 0, 1, 2}));
    StepEffectClock(c, 550, 4);  // not yet 600 ms: no step
    EXPECT_EQ(c.frame, 2);
}

TEST_F(ManEffectsTest, TheListsPregnancyMarkStartsFromItsFirstFrame) {
    man->drawing.effects.frame = 9;  // what an earlier effect left
    men->MarkMan(42);
    men->MarkMan(7);  // absent: nothing
    EXPECT_TRUE(man->markBits & ManPregnancyBit);
    EXPECT_EQ(man->drawing.effects.period, 180);
    EXPECT_EQ(man->drawing.effects.tick, FrameTick);
    EXPECT_EQ(man->drawing.effects.frame, 0);
    Tzor_PlainPic target(800, 600);
    for (int32_t i = 1; i <= 14; ++i) {
        FrameTick += 181;
        DrawPregnancyMark(*man, pictures, 1, 0, 0, target);
    }
    EXPECT_EQ(man->drawing.effects.frame, 0);  // fourteen frames, then round again
}

// The couple's flight: the second heart lies under the base point from the start, the first joins it
// above the character once the pair whirls, and both step a frame (180 rows down the strip) every
// flight frame period.
TEST_F(ManEffectsTest, FlightHeartsFollowTheCouplesFlight) {
    pictures.heartsLoaded = true;
    // Two strips of fifteen 180 x 180 frames; frame 0 has colour index 1, the later frames index 2.
    auto strip = [](uint16_t first, uint16_t later) {
        std::vector<uint8_t> px(size_t(180) * 180 * 15, 2);
        std::fill_n(px.begin(), 180 * 180, uint8_t{1});
        const std::vector<uint16_t> palette{0, first, later};
        return fixtures::RlePictureEntry(180, 180 * 15, 0, 0, palette, px);
    };
    ASSERT_TRUE(pictures.hearts[0].LoadFromBytes(strip(0x0001, 0x0002)));
    ASSERT_TRUE(pictures.hearts[1].LoadFromBytes(strip(0x0020, 0x0040)));
    Tzor_Man* other = men->GetMan(men->AddMan(43));
    other->x = 500;
    other->y = 300;
    Tzor_PlainPic target(800, 600);
    auto pixel = [&](int32_t x, int32_t y) { return target.Row(y)[x]; };
    auto draw = [&] {
        for (int32_t y = 0; y < 600; ++y) std::fill_n(target.Row(y), 800, uint16_t{0});
        DrawManFlight(*man, pictures, 0, 0, target);
    };
    draw();  // not in flight: nothing
    EXPECT_EQ(pixel(400 - 120 + 90, 300 - 100 + 90), 0);
    men->StartFlight(men->IndexOfId(42));
    draw();
    const int32_t hx = man->baseX - 120 + 90;
    // Row 170 of the second heart lies below the first, which is drawn additively over it where they meet.
    EXPECT_EQ(pixel(hx, man->baseY - 100 + 170), 0x0020);  // the second heart, frame 0
    EXPECT_EQ(pixel(hx, man->y - 145 + 10), 0);          // not whirling: no first heart
    men->PairFlight(42, 43);
    FrameTick += man->flightFramePeriod;
    draw();
    EXPECT_EQ(pixel(hx, man->baseY - 100 + 170), 0x0040);  // the next frame
    EXPECT_EQ(pixel(hx, man->y - 145 + 10), 0x0002);
}

TEST_F(ManEffectsTest, FlashPicturesRefuseNegativeSecondsAndUnknownIds) {
    EXPECT_FALSE(StartFlashPic(*man, 1, -1));
    EXPECT_FALSE(StartFlashPic(*man, 1, 10));  // no manager: no picture
    EXPECT_FALSE(StopFlashPic(*man, 1));
}

}  // namespace

namespace {

TEST(OwnPotionTimers, RunOutOrEndOnLeavingTheCaveWithTheirNotices) {
    Made<Tzor_Role> role;
    std::vector<std::string> notices;
    Tzor_ManManager::Hooks().notice = [&](const std::string& t) { notices.push_back(t); };
    const uint32_t start = 50'000;
    role->pillTimers[0].Start(start, 1200);
    role->pillTimers[1].Start(start, 7200);
    role->pillTimers[2].Start(start, 7200);
    // In the cave with time left: everything runs on.
    CheckOwnPotionTimers(*role, 13000, start + 1'000);
    EXPECT_TRUE(notices.empty());
    // The killing-aura potion runs out one whole second after its limit, wherever the wearer is.
    CheckOwnPotionTimers(*role, 13185, start + 1'200'999);
    EXPECT_TRUE(notices.empty());
    CheckOwnPotionTimers(*role, 13185, start + 1'201'000);
    EXPECT_EQ(notices, std::vector<std::string>{"「杀气不减丹」药效已过"_gbk});
    EXPECT_EQ(role->pillTimers[0].running, 0);
    // Leaving the cave ends both practice potions at once; stopped timers say nothing more.
    notices.clear();
    CheckOwnPotionTimers(*role, 12999, start + 2'000'000);
    EXPECT_EQ(notices, (std::vector<std::string>{"离开练功山洞，「练功丹」药效结束"_gbk,
                                                 "离开练功山洞，「内力练功丹」药效结束"_gbk}));
    CheckOwnPotionTimers(*role, 12999, start + 9'000'000);
    EXPECT_EQ(notices.size(), 2u);
    // A practice potion that runs out in the cave says so.
    notices.clear();
    role->pillTimers[1].Start(start, 7200);
    CheckOwnPotionTimers(*role, 13100, start + 7'201'000);
    EXPECT_EQ(notices, std::vector<std::string>{"「练功丹」药效已过"_gbk});
    Tzor_ManManager::Hooks().notice = nullptr;
}

TEST(OwnPotionTimers, AutomaticUseSwitchesOffOutsideTheCavesBeforeTheEffectEnds) {
    Made<Tzor_Role> role;
    std::vector<std::string> notices;
    Tzor_ManManager::Hooks().notice = [&](const std::string& t) { notices.push_back(t); };
    ThePracticePotionAuto() = {1, 1};
    role->pillTimers[1].Start(50'000, 7200);
    // Out of the caves: each automatic use says it stops, the running practice potion then ends, and
    // neither is taken again on the next frames.
    CheckOwnPotionTimers(*role, 1000, 60'000);
    EXPECT_EQ(notices, (std::vector<std::string>{"停止,自动使用「练功丹」"_gbk, "离开练功山洞，「练功丹」药效结束"_gbk,
                                                 "停止,自动使用「内力练功丹」"_gbk}));
    EXPECT_EQ(ThePracticePotionAuto().practice, 0);
    EXPECT_EQ(ThePracticePotionAuto().force, 0);
    CheckOwnPotionTimers(*role, 13000, 70'000);
    EXPECT_EQ(notices.size(), 3u);
    ThePracticePotionAuto() = {};
    Tzor_ManManager::Hooks().notice = nullptr;
}

}  // namespace
