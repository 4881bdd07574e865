// Weather: kinds, strengths and particle counts, the automatic snow's hours, motion (sway, wrap,
// landing, the blizzard's short cycles), the zodiac burst, and the map-entry rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/scripted_scene_host.h"
#include "support/shows_art.h"
#include "world/shows/show_random.h"
#include "world/shows/weather.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// These tests drive the weather on a hand-set clock and a pinned random source, with pictures read
// from archives written to a temporary data root. The fixture builds fresh scene, map and weather
// objects for each test. Most tests then start a manager of their own, overwrite fields of single
// particles and step them at chosen times, so each rule shows up in exact numbers. The others go
// through the shared manager, because the scene's draw pass and the map-entry rule work on that
// one.
class Weather : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 1'000'000;
        TheShowRandom().Pin(7);
        scene = &make<Tzor_SceneCtrl>();
        make<Tzor_MapCtrl>();
        make<SceneWeather>();
        // The weather reads its pictures from the archives under the data root, as in the client.
        const std::string archive = fixtures::BuildMrg(fixtures::WeatherEntries({1, 3, 10}));
        for (const char* name : {"pic\\ItemNpc1.mrg", "pic\\ItemNpc3.mrg", "pic\\ItemNpc6.mrg"}) root.Write(name, archive);
    }
    // Tears down in the reverse order of SetUp, then releases the pin so that the fixed random
    // source does not carry over into later tests.
    void TearDown() override {
        destroy<SceneWeather>();
        destroy<Tzor_MapCtrl>();
        destroy<Tzor_SceneCtrl>();
        TheShowRandom().Pin(std::nullopt);
    }
    // Takes the live scene's state and replaces only the clock and the view, so scene fields set
    // by a test beforehand still count.
    WeatherScene At(uint32_t now, int32_t vx = 0, int32_t vy = 0) {
        WeatherScene s = CurrentWeatherScene();
        s.now = now;
        s.viewX = vx;
        s.viewY = vy;
        return s;
    }
    Tzor_SceneCtrl* scene = nullptr;
    fixtures::TempDataRoot root;
};

TEST_F(Weather, SwayTableIsLibmSineOrFlat) {
    TB_WeatherManager w;
    w.Start(1, 2);
    // Entry i is the sine of i thousandths of a turn: entry 250 is about 1, entry 500 about 0. The
    // comparison is exact, so a table computed by a differently rounded formula fails.
    for (int i = 0; i < TB_WeatherManager::SwayEntries; ++i)
        ASSERT_EQ(w.swayTable[size_t(i)], std::sin(2.0 * std::numbers::pi * i / 1000.0)) << i;
    w.Start(3, 2);
    for (double v : w.swayTable) ASSERT_EQ(v, 1.0);
}

TEST_F(Weather, ParticlesByKindAndStrength) {
    struct Case {
        uint8_t kind, strength;
        // For kinds 1, 2, 3 and 7 the strengths 1, 2 and 3 appear here as 200, 400 and 700
        // particles; kinds 4, 5 and 9 use far fewer. Kind 10 has 200 at either strength and
        // accepts strength 0.
        size_t particles;
    } cases[] = {{1, 1, 200}, {2, 2, 400}, {3, 3, 700}, {7, 3, 700}, {4, 1, 8}, {5, 2, 25}, {9, 3, 50}, {10, 0, 200}, {10, 3, 200}};
    for (const Case& c : cases) {
        TB_WeatherManager w;
        w.Start(c.kind, c.strength);
        EXPECT_EQ(w.particles.size(), c.particles) << int(c.kind) << "/" << int(c.strength);
        EXPECT_EQ(w.kind, c.kind);
    }
}

TEST_F(Weather, BadStrengthOnlyRecordsTheKind) {
    TB_WeatherManager w;
    w.Start(3, 3);
    ASSERT_EQ(w.particles.size(), 700u);
    w.Start(4, 0);  // refused: the rain keeps falling under kind 4
    EXPECT_EQ(w.kind, 4);
    EXPECT_EQ(w.particles.size(), 700u);
    // The manager's kind and its particles' kind can differ after a refused start, so neither can
    // stand in for the other.
    EXPECT_EQ(w.particles[0].kind, 3);
    EXPECT_EQ(w.pictures.size(), 5u);
    EXPECT_TRUE(w.pictures[0][0]->Loaded);
    // An unknown kind behaves like a bad strength even though 2 is valid: the number is recorded
    // and the old particles stay.
    w.Start(11, 2);
    EXPECT_EQ(w.kind, 11);
    EXPECT_EQ(w.particles.size(), 700u);
    // Kind 0 is the real stop, and the only one of these calls that empties the particle list.
    w.Start(0, 2);
    EXPECT_TRUE(w.particles.empty());
    EXPECT_EQ(w.pictures.size(), 5u);  // kept until the next load
}

TEST_F(Weather, MapListsAndHours) {
    EXPECT_EQ(MapWeatherStrength(1400), 3);
    EXPECT_EQ(MapWeatherStrength(1000), 2);
    EXPECT_EQ(MapWeatherStrength(9522), 1);
    EXPECT_EQ(MapWeatherStrength(9523), 0);
    EXPECT_TRUE(WeatherAllowedOnMap(2, 1400));
    EXPECT_FALSE(WeatherAllowedOnMap(2, 1000));
    EXPECT_TRUE(WeatherAllowedOnMap(3, 1000));
    EXPECT_FALSE(WeatherAllowedOnMap(3, 1001));
    EXPECT_TRUE(WeatherAllowedOnMap(0, 22007));
    // The snow hours form two blocks of three in the twelve-hour cycle, 5 to 7 and 11 to 1, the
    // second running across the wrap from 11 to 0.
    for (uint8_t h = 0; h < 12; ++h)
        EXPECT_EQ(IsWeatherHour(h), h == 0 || h == 1 || h == 5 || h == 6 || h == 7 || h == 11) << int(h);
}

TEST_F(Weather, AutomaticSnowFollowsTheHour) {
    scene->sceneNumber = 1400;
    scene->serverWeatherFlag = true;
    scene->Shichen = 5;
    TB_WeatherManager& w = *NeedWeatherManager();
    // This test does not go through UpdateMapWeather, so the flag is set by hand.
    w.mapHasWeather = 1;
    SceneFramePic.SetSize(800, 600);
    w.UpdateAndDraw(At(FrameTick), SceneFramePic);
    EXPECT_EQ(w.kind, 1);
    // Map 1400 has strength 3, hence 700 flakes.
    EXPECT_EQ(w.particles.size(), 700u);
    scene->Shichen = 2;
    scene->sceneKind = 3;  // a mini-game's snow goes on
    w.UpdateAndDraw(At(FrameTick + 20), SceneFramePic);
    EXPECT_EQ(w.particles.size(), 700u);
    // Back in scene kind 0 at hour 2, nothing holds the snow any more, and the next update stops
    // it.
    scene->sceneKind = 0;
    w.UpdateAndDraw(At(FrameTick + 40), SceneFramePic);
    EXPECT_EQ(w.kind, 0);
    EXPECT_TRUE(w.particles.empty());
    scene->Shichen = 5;
    w.UpdateAndDraw(At(FrameTick + 60), SceneFramePic);
    EXPECT_EQ(w.kind, 1);
    EXPECT_EQ(w.particles[0].strength, 3);
    // Forced weather holds whatever the hour.
    scene->Shichen = 2;
    scene->battleWeather = 1;
    w.UpdateAndDraw(At(FrameTick + 80), SceneFramePic);
    EXPECT_EQ(w.kind, 1);
}

// The scene's draw pass puts the weather over the map and under the map's decorations (the arrow volley
// and the trap): a decoration covering the whole picture leaves no drop of the rain on it.
TEST_F(Weather, TheSceneDrawsTheWeatherUnderTheMapsDecorations) {
    // Any non-zero value other than a weather colour works: cleared pixels are 0, and a pixel that
    // differs from this one was drawn after the decoration.
    static constexpr uint16_t Decoration = 0x1234;
    ScriptedSceneHost h;
    SceneFramePic.SetSize(800, 600);
    auto covered = [] {
        int64_t n = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) n += SceneFramePic.Row(y)[x] != 0;
        return n;
    };
    auto clear = [] {
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0});
    };
    scene->sceneKind = 0;
    // DrawScene draws the shared manager, so a local one would leave the picture empty.
    NeedWeatherManager()->Start(3, 3);
    clear();
    scene->DrawScene();
    // Without this check, the zero counts below would also pass if no rain were drawn at all.
    ASSERT_GT(covered(), 0) << "the rain draws into the scene picture";
    h.drawOverMap = [](uint8_t kind) {
        ASSERT_EQ(kind, 0);
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, Decoration);
    };
    for (int32_t frame = 0; frame < 5; ++frame) {
        clear();
        FrameTick += 20;
        scene->DrawScene();
        int64_t rain = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) rain += SceneFramePic.Row(y)[x] != Decoration;
        EXPECT_EQ(rain, 0) << frame;
    }
    FreeWeatherManager();
}

TEST_F(Weather, ParticlesWrapAroundTheView) {
    TB_WeatherManager w;
    w.Start(1, 2);
    TB_WeatherElement& p = w.particles[0];
    p.landed = 0;
    p.originX = 1001;
    p.originY = -201;
    // With no time elapsed the flake does not fall, so only the wrap changes its origin.
    p.startTick = FrameTick;
    p.Step(At(FrameTick), w.swayTable);
    // The flake's field reaches 200 pixels beyond the left and top of the view, to 1000 across and
    // 600 down. Leaving it shifts the origin by the whole span: 1001 - 1200 = -199, and -201 + 800
    // = 599.
    EXPECT_EQ(p.originX, -199);
    EXPECT_EQ(p.originY, 599);
    p.originX = -201;
    p.Step(At(FrameTick), w.swayTable);
    EXPECT_EQ(p.originX, 999);
    // Relative to a moved view.
    p.originX = 5000 + 1000;  // exactly 1000 right of the view: stays
    p.originY = 4000;
    p.Step(At(FrameTick, 5000, 4000), w.swayTable);
    EXPECT_EQ(p.originX, 6000);
}

TEST_F(Weather, StrengthOneLandsOnlyBelowRow350) {
    TB_WeatherManager w;
    w.Start(1, 1);
    // Flakes held on one row: above the line none ever lands; below it they land about once in 50 frames.
    const auto frames_to_land = [&](int32_t row, int limit) {
        TB_WeatherElement p = w.particles[0];
        p.amplitude = 0;
        p.drop = 0;
        p.originX = 100;
        p.originY = row;
        p.startTick = FrameTick;
        // The cycle is as long as the largest limit, so it does not run out during the count.
        p.cycleTime = 100'000;
        for (int i = 1; i <= limit; ++i) {
            p.Step(At(FrameTick + uint32_t(i)), w.swayTable);
            if (p.landed) return i;
        }
        return 0;
    };
    EXPECT_EQ(frames_to_land(350, 5000), 0);
    double sum = 0;
    for (int i = 0; i < 200; ++i) sum += frames_to_land(351, 100000);
    // One chance in 50 per step gives a mean near 50. Over 200 runs the mean's standard error is
    // about 3.5, so the bounds leave roughly four errors on either side.
    EXPECT_GT(sum / 200, 35.0);
    EXPECT_LT(sum / 200, 65.0);
}

TEST_F(Weather, LandedFlakePlaysFramesThenRespawnsAboveTheView) {
    TB_WeatherManager w;
    w.Start(1, 2);
    TB_WeatherElement& p = w.particles[0];
    p.landed = 1;
    p.frameTime = 1000;
    p.startTick = FrameTick;
    // The frame follows tenths of the frame time, with halves rounded to even: 250 ms is 2.5,
    // rounds to 2 and stays on frame 0, while 350 ms is 3.5, rounds to 4 and gives frame 1.
    for (auto [ms, frame] : {std::pair{0u, 0}, {250u, 0}, {350u, 1}, {650u, 2}, {850u, 2} /* 8.5 rounds to 8 */, {950u, 3}, {1000u, 3}}) {
        p.Step(At(FrameTick + ms), w.swayTable);
        EXPECT_EQ(p.frame, frame) << ms;
    }
    // One millisecond past the frame time the flake starts again relative to the current view: up
    // to 199 pixels above its top, and from 200 left of it to just under 1000 right of its edge.
    p.Step(At(FrameTick + 1001, 300, 300), w.swayTable);
    EXPECT_EQ(p.landed, 0);
    EXPECT_LE(p.originY, 300);
    EXPECT_GT(p.originY, 100);
    EXPECT_GE(p.originX, 100);
    EXPECT_LT(p.originX, 1300);
}

TEST_F(Weather, BlizzardShortensLongCycles) {
    TB_WeatherManager w;
    w.Start(1, 2);
    WeatherScene s = At(FrameTick);
    s.blizzard = true;
    // The limit itself is not shortened: 3000 stays, while 3001 drops to 1.
    for (auto [before, after] : {std::pair{3001u, 1u}, {3499u, 499u}, {3000u, 3000u}}) {
        TB_WeatherElement p = w.particles[0];
        p.landed = 0;
        p.cycleTime = before;
        p.Step(s, w.swayTable);
        EXPECT_EQ(p.cycleTime, after) << before;
    }
}

TEST_F(Weather, ZodiacBurstShowsOneGroupUntilItsFrameTimeOrTheBottom) {
    TB_WeatherManager w;
    w.Start(10, 2);
    for (const auto& p : w.particles) ASSERT_EQ(p.visible, 0);
    // Group 1 is the first hundred pieces. They scatter from the given point, up to 149 pixels to
    // the right (325 to 474) and up to 69 upwards (287 to 218).
    w.Burst(1, 325, 287, FrameTick);
    for (size_t i = 0; i < 200; ++i) {
        const TB_WeatherElement& p = w.particles[i];
        EXPECT_EQ(p.visible, i < 100 ? 1 : 0);
        if (i >= 100) continue;
        EXPECT_GE(p.originX, 325);
        EXPECT_LE(p.originX, 474);
        EXPECT_GE(p.originY, 218);
        EXPECT_LE(p.originY, 287);
    }
    w.StepAll(At(FrameTick));
    EXPECT_EQ(w.particles[0].x, w.particles[0].originX);  // sine sway starts at 0
    w.Burst(3, 0, 0, FrameTick);  // no third group
    EXPECT_EQ(w.particles[150].visible, 0);
    // Past its frame time a piece is gone.
    w.particles[0].frameTime = 1500;
    w.StepAll(At(FrameTick + 1501));
    EXPECT_EQ(w.particles[0].visible, 0);
    // One that falls past row 600 is gone too.
    TB_WeatherElement& low = w.particles[1];
    // The long frame time keeps the expiry rule out of this step. Starting at row 590, the piece
    // needs to fall only just over 10 of its 60 pixels to pass row 600.
    low.frameTime = 100'000;
    low.originY = 590;
    low.startTick = FrameTick;
    low.cycleTime = 1000;
    low.drop = 60;
    w.StepAll(At(FrameTick + 500));
    EXPECT_EQ(low.visible, 0);
    // Burst does nothing to other kinds.
    TB_WeatherManager snow;
    snow.Start(1, 1);
    const int32_t before = snow.particles[0].originX;
    snow.Burst(1, 325, 287, FrameTick);
    EXPECT_EQ(snow.particles[0].originX, before);
}

TEST_F(Weather, MapEntryRule) {
    scene->Shichen = 5;
    scene->serverWeatherFlag = true;
    UpdateMapWeather(1400);
    // The manager is fetched anew after each call, since a map change may free it and leave an
    // older pointer dangling.
    ASSERT_NE(WeatherManager(), nullptr);
    EXPECT_EQ(WeatherManager()->kind, 1);
    UpdateMapWeather(1001);  // no snow here and the switch is on: the manager goes
    EXPECT_EQ(WeatherManager(), nullptr);
    NeedWeatherManager()->Start(1, 2);
    scene->serverWeatherFlag = false;
    UpdateMapWeather(1400);  // switch off: kept but stopped
    ASSERT_NE(WeatherManager(), nullptr);
    EXPECT_EQ(WeatherManager()->kind, 0);
}

TEST_F(Weather, SnowIsDrawnAtItsScreenPoint) {
    TB_WeatherManager w;
    the<Tzor_MapCtrl>().viewX = 100;
    the<Tzor_MapCtrl>().viewY = 50;
    w.Start(1, 1);
    // A single flake remains, so no other can touch the pixels checked below. Draw runs without a
    // step, which keeps the position set by hand.
    w.particles.resize(1);
    TB_WeatherElement& p = w.particles[0];
    p.group = 0;
    p.frame = 0;
    // The view is at (100, 50), so map point (140, 90) becomes screen point (40, 40).
    p.x = 140;
    p.y = 90;
    Tzor_PlainPic target(800, 600);
    for (int y = 0; y < 600; ++y) std::fill_n(target.Row(y), 800, uint16_t{0x1234});
    w.Draw(At(FrameTick, 100, 50), target);
    // The flake's 5 × 5 picture lands with its top-left at (40, 40): its middle is white, its corner clear.
    EXPECT_EQ(target.PixelAt(42, 42), 0xFFFF);
    EXPECT_EQ(target.PixelAt(40, 40), 0x1234);
    EXPECT_EQ(target.PixelAt(39, 42), 0x1234);
}

}  // namespace
