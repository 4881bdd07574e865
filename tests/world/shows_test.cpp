// The map's ground fireworks, the wedding show and the flying items, on the manual clock and a seeded
// random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/hook.h"
#include "battle/kesh_fight.h"
#include "platform/surface.h"
#include "world/shows/gush_items.h"
#include "world/shows/show_random.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_mapctrl.h"
#include "support/battle_door.h"

namespace {

// ---------------------------------------------------------------- fireworks

class FireworkShows : public ::testing::Test {
protected:
    platform::Surface back{800, 600};
    Tzor_MapCtrl map;

    void SetUp() override {
        FrameTick = 50'000;
        TheShowRandom().Seed(7);
        map.lastLaunchStepTick = FrameTick;
    }
    // One frame as the scene runs it: the view's step, then the overlays' show step.
    void Frame() {
        FrameTick += 20;
        map.UpdateFireworks();
        map.DrawShows(back);
    }
    int32_t Running() const {
        const auto& ages = map.fireworkSlots.ages;
        return int32_t(std::count_if(ages.begin(), ages.end(), [](int16_t a) { return a > 0; }));
    }
};

TEST_F(FireworkShows, CounterSetsHowLongAShowLaunches) {
    struct Case {
        int16_t counter;
        uint32_t launchMs;  // about how long launches go on
    };
    for (const Case c : {Case{0, 75 * 320}, Case{65, 10 * 320}, Case{70, 5 * 320}}) {
        SCOPED_TRACE(c.counter);
        map = Tzor_MapCtrl{};
        map.lastLaunchStepTick = FrameTick;
        map.fireworkShowCounter = c.counter;
        map.fireworkShowOn = 1;
        const uint32_t start = FrameTick;
        uint32_t launchesEnd = 0;
        int32_t most = 0, frames = 0;
        while (map.fireworkShowOn && frames < 5000) {
            Frame();
            most = std::max(most, Running());
            if (!launchesEnd && map.fireworkShowCounter >= 75) launchesEnd = FrameTick;
            ++frames;
        }
        EXPECT_EQ(map.fireworkShowOn, 0);
        // a launch every frame fills a slot a frame until all 100 are busy
        EXPECT_EQ(most, std::min<int32_t>(100, int32_t(c.launchMs / 20)));
        // each step needs more than 300 ms: 320 on 20-ms frames
        EXPECT_EQ(launchesEnd - start, c.launchMs);
        // the last bursts live their 99 frames, then the show is off
        EXPECT_NEAR(double(FrameTick - launchesEnd), 100.0 * 20, 60.0);
        EXPECT_EQ(Running(), 0);
    }
}

TEST_F(FireworkShows, FullShowOpensWithItsFixedBurstAndWaitsForTheFirstStep) {
    map.StartCelebration(0, false);
    EXPECT_EQ(map.fireworkFirstLaunch, 1);
    Frame();
    const FireworkSlot& first = map.fireworkSlots.slots[0];
    EXPECT_EQ(first.colourKind, 5);
    EXPECT_EQ(first.spread, 20);  // burst kind 2
    ASSERT_EQ(first.particles.size(), 30u);
    EXPECT_NEAR(first.particles[0].baseX, 100, 1);
    EXPECT_EQ(map.fireworkFirstLaunch, 0);
    // counter still 0: the sparks wait, but a launch happens every frame
    const int32_t baseX = first.particles[0].baseX;
    Frame();
    EXPECT_EQ(first.particles[0].baseX, baseX);
    EXPECT_EQ(map.fireworkSlots.ages[0], 1);
    EXPECT_EQ(Running(), 2);
    // the next launch point follows the counter: counter 0 → (100, 100), colour kind 5
    EXPECT_EQ(map.fireworkSlots.slots[1].colourKind, 5);
}

TEST_F(FireworkShows, CounterAtThousandOnlyLetsRunningBurstsFinish) {
    map.fireworkShowCounter = 1000;
    map.fireworkShowOn = 1;
    Frame();
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(map.fireworkShowOn, 0);
    // a single burst with the same counter lives 99 frames, then the flag drops
    map.StartFireworks(300, 200, 3, 1);
    map.fireworkShowOn = 1;
    int32_t frames = 0;
    while (map.fireworkShowOn && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 101);
    EXPECT_EQ(Running(), 0);
}

TEST_F(FireworkShows, HundredSlotsDropTheHundredAndFirstBurst) {
    map.viewX = 1000;
    map.viewY = 2000;
    for (int i = 0; i < 100; ++i) map.StartFireworks(10, 20, 4, 3);
    EXPECT_EQ(Running(), 100);
    EXPECT_EQ(map.fireworkSlots.slots[99].particles.size(), 40u);
    EXPECT_EQ(map.fireworkSlots.Start(0, 0, 1, 1, TheShowRandom()), -1);
    // points are screen points: the sparks start at the view plus the point
    const TDask_Fire& f = map.fireworkSlots.slots[0].particles[0];
    EXPECT_GE(f.baseX, 1010);
    EXPECT_LE(f.baseX, 1011);
    EXPECT_GE(f.baseY, 2020);
    EXPECT_LE(f.baseY, 2029);
    // kinds outside 1..5 never take a slot or index a table
    map.fireworkSlots = {};
    EXPECT_EQ(map.fireworkSlots.Start(0, 0, 0, 1, TheShowRandom()), -1);
    EXPECT_EQ(map.fireworkSlots.Start(0, 0, 6, 1, TheShowRandom()), -1);
    EXPECT_EQ(map.fireworkSlots.Start(0, 0, 2, 9, TheShowRandom()), 0);
}

TEST_F(FireworkShows, ThemesPickColourByLaunchPoint) {
    map.fireworkShowCounter = 8;  // launch point 3: (530, 380)
    map.LaunchThemedFirework(2);
    const FireworkSlot& s = map.fireworkSlots.slots[0];
    EXPECT_EQ(s.colourKind, 5);
    EXPECT_EQ(s.spread, 20);
    EXPECT_NEAR(s.particles[0].baseX, 530, 1);
    map.fireworkShowCounter = 7;  // point 2 takes the theme's first colour
    map.LaunchThemedFirework(3);
    EXPECT_EQ(map.fireworkSlots.slots[1].colourKind, 1);
    EXPECT_NEAR(map.fireworkSlots.slots[1].particles[0].baseX, 300, 1);
}

TEST(FireworkSpark, BouncesWithHalfSpeedAndStopsAtZero) {
    ShowRandom random(3);
    TDask_Fire still(1, 1, 100, 100, random);
    still.speed = 0;
    const int32_t x = still.drawnX, y = still.drawnY;
    still.Move();
    EXPECT_EQ(still.drawnX, x);
    EXPECT_EQ(still.drawnY, y);
    // a mode-1 spark first falls its extra drop below its start line
    TDask_Fire drop(2, 2, 0, 0, random);
    drop.speed = 5;
    const int32_t startLine = drop.baseY;
    for (int i = 0; i < 1000 && drop.firstFall; ++i) drop.Move();
    EXPECT_EQ(drop.firstFall, 0);
    EXPECT_EQ(drop.baseY, int32_t(startLine + (drop.groundOffset - drop.groundBase) / 2.0 + 300));
    EXPECT_EQ(drop.speed, 2);
    for (int i = 0; i < 1000 && drop.speed > 0; ++i) drop.Move();
    EXPECT_EQ(drop.speed, 0);
    // picture type 5's frame 15 starts at x 630
    TDask_Fire big(5, 1, 0, 0, random);
    big.frame = 15;
    big.SetFrameRect();
    EXPECT_EQ(big.source.Left, 630);
    EXPECT_EQ(big.source.Bottom, 41);
}

// ---------------------------------------------------------------- the wedding show

TEST(WeddingShow, LaunchesTheWishOnceAndEndsAfterItsLastPhase) {
    FrameTick = 10'000;
    platform::Surface back(800, 600);
    Tzor_MapCtrl map;
    int32_t wishes = 0;
    Tzor_MapCtrl::Hooks().weddingText = [&](int32_t, int32_t) { ++wishes; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        wishes = 0;
        map.StartCelebration(0, true);
        EXPECT_EQ(map.weddingShowOn, 1);
        int32_t frames = 0;
        while (map.weddingShowOn && frames < 5000) {
            FrameTick += 20;
            map.DrawShows(back);
            ++frames;
        }
        EXPECT_EQ(wishes, 1);
        EXPECT_EQ(map.weddingShowOn, 0);
        EXPECT_LT(frames, 1000);
        // off: everything is back at its start for the next wedding
        map.DrawShows(back);
        EXPECT_EQ(map.wedding.phase2Done, 0);
        EXPECT_EQ(map.wedding.couple.b.x, 0);
        EXPECT_EQ(map.wedding.rising[0].b.y, 600);
    }
    Tzor_MapCtrl::Hooks().weddingText = nullptr;
}

TEST(WeddingShow, PicturesAnimateByTimeNotByFrame) {
    WeddingBanner banner;
    uint32_t now = 1'000;
    banner.animMark = now;
    for (int i = 0; i < 10; ++i) banner.Frame(nullptr, now += 10, nullptr);  // 100 ms of fast frames
    EXPECT_EQ(banner.animFrame, 1);
    for (int i = 0; i < 2; ++i) banner.Frame(nullptr, now += 100, nullptr);
    EXPECT_EQ(banner.animFrame, 3);
    EXPECT_EQ(banner.animRect.Left, 2 * 36);
}

// ---------------------------------------------------------------- flying items

std::string Body(uint8_t mode, uint16_t ox, uint16_t oy) {
    std::string b;
    bytes::PutU8(b, mode);
    bytes::PutU16(b, ox);
    bytes::PutU16(b, oy);
    return b;
}
std::string Entry(uint16_t item, uint16_t amount, uint8_t kind, uint16_t tx, uint16_t ty) {
    std::string e;
    bytes::PutU16(e, item);
    bytes::PutU16(e, amount);
    bytes::PutU8(e, kind);
    bytes::PutU16(e, tx);
    bytes::PutU16(e, ty);
    return e;
}

TBolk_GushItem Flight(int32_t tx, int32_t ty, uint32_t now) {
    ShowRandom random(11);
    TBolk_GushItem it;
    it.x = 1000;
    it.y = 1000;
    it.targetX = tx;
    it.targetY = ty;
    it.Launch(now, random);
    return it;
}

TEST(FlyingItems, ArcIsFlatAtBothEndsAndPeaksHalfWay) {
    const uint32_t t0 = 5'000;
    TBolk_GushItem it = Flight(1100, 1000, t0);
    ASSERT_EQ(it.distance, 100);
    it.speed = 80;  // 50 + 30
    EXPECT_EQ(it.height, 0);
    int32_t highest = 0, highestX = 0;
    uint32_t landedAt = 0;
    for (uint32_t t = t0 + 50; t <= t0 + 3000 && !it.landed; t += 50) {
        it.Step(t);
        EXPECT_EQ(it.y, 1000);  // a level flight never leaves its row
        if (it.height < highest) highest = it.height, highestX = it.x - 1000;
        if (it.landed) landedAt = t - t0;
    }
    EXPECT_NEAR(highest, it.peak, 1);  // 50-ms steps at 80 px/s pass half way at 48 and 52 px
    EXPECT_NEAR(highestX, 50, 2);
    EXPECT_TRUE(it.landed);
    EXPECT_NEAR(double(landedAt), 1250.0, 60.0);
    EXPECT_EQ(it.x, 1100);
    EXPECT_EQ(it.height, 0);
}

TEST(FlyingItems, SteepFlightsMoveStraightAndBowedOnesCurve) {
    // straight up: x never moves
    TBolk_GushItem up = Flight(1000, 800, 0);
    for (uint32_t t = 50; t < 10'000 && !up.landed; t += 50) {
        up.Step(t);
        EXPECT_EQ(up.x, 1000);
    }
    EXPECT_EQ(up.y, 800);
    // 45 degrees takes the bowed formula (round(cos 45°) = 1), 70 degrees the steep one
    TBolk_GushItem bowed = Flight(1100, 900, 0);
    TBolk_GushItem steep = Flight(1036, 900, 0);
    EXPECT_EQ(std::lround(std::cos(double(bowed.angle))), 1);
    EXPECT_EQ(std::lround(std::cos(double(steep.angle))), 0);
    for (TBolk_GushItem* it : {&bowed, &steep}) {
        for (uint32_t t = 50; t < 20'000 && !it->landed; t += 50) it->Step(t);
        EXPECT_TRUE(it->landed);
        EXPECT_EQ(it->x, it->targetX);
        EXPECT_EQ(it->y, it->targetY);
    }
}

class FlyingItemBodies : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 20'000;
        make<Tzor_GdItemManager>();
        make<TBolk_GushItemMrg>();
    }
    void TearDown() override {
        destroy<TBolk_GushItemMrg>();
        destroy<Tzor_GdItemManager>();
        destroy<TKesh_Fight>();
    }
    TBolk_GushItemMrg& Flying() { return the<TBolk_GushItemMrg>(); }
    void Feed(const std::string& body) { Flying().Feed(body, FrameTick, TheShowRandom()); }
};

TEST_F(FlyingItemBodies, CutEntriesAndHeadersAreLeftOut) {
    struct Case {
        std::string body;
        int32_t items;
    };
    const std::string one = Entry(100, 1, 2, 500, 500);
    for (const Case& c : {Case{"", 0}, Case{Body(0, 1, 2).substr(0, 3), 0}, Case{Body(0, 1, 2), 0},
                          Case{Body(0, 1, 2) + one.substr(0, 8), 0}, Case{Body(0, 1, 2) + one + one.substr(0, 5), 1},
                          Case{Body(0, 1, 2) + one + one, 2}}) {
        SCOPED_TRACE(c.body.size());
        Flying().Clear();
        Feed(c.body);
        EXPECT_EQ(Flying().Count(), c.items);
    }
}

TEST_F(FlyingItemBodies, AtMost1999FlyAndLandedSlotsAreReused) {
    std::string body = Body(0, 300, 300);
    for (int i = 0; i < 2000; ++i) body += Entry(uint16_t(100 + i), 1, 0, uint16_t(300 + i % 50), 400);
    Feed(body);
    EXPECT_EQ(Flying().Count(), TBolk_GushItemMrg::MaxItems);
    EXPECT_EQ(Flying().items.back().item, 100 + 1998);
    // a landed (inactive) slot takes the next item before the list would grow
    Flying().items[5].active = false;
    Feed(Body(0, 300, 300) + Entry(7, 7, 7, 310, 310));
    EXPECT_EQ(Flying().items[5].item, 7);
    EXPECT_EQ(Flying().Count(), TBolk_GushItemMrg::MaxItems);
}

TEST_F(FlyingItemBodies, LandedItemsLieOnTheGroundAndTheManagerGoes) {
    // one lands where it starts, one flies; a ground removal takes the flying twin out of the air
    Feed(Body(0, 400, 400) + Entry(11, 2, 3, 400, 400) + Entry(12, 1, 0, 480, 400) + Entry(13, 1, 0, 300, 300));
    Flying().RemoveFlying(13, 1, 300, 300, 0);
    EXPECT_EQ(Flying().FindFlying(13, 1, 300, 300, 0), -1);
    for (int i = 0; i < 200 && find<TBolk_GushItemMrg>(); ++i) {
        FrameTick += 50;
        Flying().Tick(FrameTick);
    }
    EXPECT_EQ(find<TBolk_GushItemMrg>(), nullptr);
    const auto& ground = the<Tzor_GdItemManager>().Items();
    int32_t lying = 0;
    for (const Tzor_GroundItem& g : ground) {
        if (g.item == 0) continue;
        ++lying;
        EXPECT_NE(g.item, 13);
        if (g.item == 11) {
            EXPECT_EQ(g.uses, 3);
            EXPECT_EQ(g.x, 400);
        }
        if (g.item == 12) {
            EXPECT_EQ(g.x, 480);
        }
    }
    EXPECT_EQ(lying, 2);
}

TEST_F(FlyingItemBodies, NothingFliesOrLandsDuringABattle) {
    ScopedBattleDoor battleDoor;
    make<TKesh_Fight>();
    Feed(Body(0, 400, 400) + Entry(11, 2, 3, 450, 400));
    EXPECT_EQ(Flying().Count(), 0);
    destroy<TKesh_Fight>();
    Feed(Body(0, 400, 400) + Entry(11, 2, 3, 400, 400));
    make<TKesh_Fight>();
    FrameTick += 50;
    Flying().Tick(FrameTick);
    EXPECT_TRUE(the<Tzor_GdItemManager>().Items().empty() || the<Tzor_GdItemManager>().Items()[0].item == 0);
}

}  // namespace
