// Weather and sky lanterns against the practice server through the real wiring: the server's announced
// weather by its codes on map 1000 (server snow refused there, rain falls, strength codes 1 and 3 give
// 700 and 200 drops), the snow of map 1400 that begins on entering it, and a sky lantern relayed back to
// its sender. The golden frame of snow, a firework burst and a lantern is composed on its own.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "app/scene_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/training_owl_messages.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "net/zor_comm.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/firework_art.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/shows_art.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "support/worldmap_writer.h"
#include "world/shows/fireworks_show.h"
#include "world/shows/show_random.h"
#include "world/shows/sky_lanterns.h"
#include "world/shows/weather.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

void WriteShowFiles(const std::filesystem::path& root) {
    fixtures::WriteMrg(root / "pic" / "ItemNpc1.mrg", fixtures::WeatherEntries({1}));
    fixtures::WriteMrg(root / "pic" / "ItemNpc3.mrg", fixtures::WeatherEntries({3}));
    fixtures::WriteMrg(root / "role" / "npc15.mrg", fixtures::SkyLanternFigureEntries());
    fixtures::WriteRolePalettes(root);
    fixtures::WriteItemArchives(root, 4);  // with the glow pictures
    fixtures::WriteMrg(root / "pic" / "menu10.mrg", fixtures::ShowPictures());  // the firework sparks
}

struct WeatherRoad : GameRoad {
    TempDir dir;
    std::vector<std::string> serverLog;
    void SetUp() override {
        TheWeatherState() = {};
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter m(60, 45);
        m.FillGround(1);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", m.Packed()}, {"1400", m.Packed()}});
        WriteShowFiles(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
        TheWeatherState() = {};
    }
    void EnterMap1000() {
        (*stage)->ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(1000, 900, 700, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
    // A frame and the scene drawn as the stage draws it.
    void DrawnFrame() {
        Frame();
        platform::Surface back(800, 600);
        DrawSceneOnStage(back);
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : serverLog)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WeatherRoad, AnnouncedWeatherByCodeOnMap1000) {
    ASSERT_NO_FATAL_FAILURE(EnterMap1000());
    struct Case {
        const char* command;
        uint8_t serverKind, serverStrength;
        uint8_t kind;
        size_t particles;
    } cases[] = {
        {"/weather 1 2", 2, 2, 0, 0},    // server snow: remembered, refused on map 1000
        {"/weather 2 1", 3, 3, 3, 700},  // rain; strength code 1 is the strongest
        {"/weather 2 3", 3, 1, 3, 200},
        {"/weather 4 0", 4, 1, 4, 8},    // leaves; code 0 leaves the strength
        {"/weather 7 2", 2, 3, 4, 8},    // heavy snow: refused here, the leaves go on
        {"/weather 0 0", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Say(c.command);
        ASSERT_TRUE(RunUntil([&] { return Logged(std::string("weather sent: BC 40")) && TheWeatherState().kind == c.serverKind &&
                                          TheWeatherState().strength == c.serverStrength; }, 50))
            << c.command;
        ASSERT_NE(WeatherManager(), nullptr);
        EXPECT_EQ(WeatherManager()->kind, c.kind) << c.command;
        EXPECT_EQ(WeatherManager()->particles.size(), c.particles) << c.command;
    }
    EXPECT_TRUE(Logged("weather sent: BC 40 02 01"));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(WeatherRoad, ItSnowsOnMap1400) {
    ASSERT_NO_FATAL_FAILURE(EnterMap1000());
    EXPECT_EQ(WeatherManager(), nullptr);
    the<Tzor_SceneCtrl>().RequestSceneChange(1400, 900, 700, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 4; }));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_SceneCtrl>().serverWeatherFlag; }, 50));
    EXPECT_TRUE(Logged("weather sent: B8 A4"));
    for (int i = 0; i < 5; ++i) DrawnFrame();
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneNumber, 1400);
    EXPECT_EQ(the<Tzor_SceneCtrl>().Shichen, 5);
    TB_WeatherManager* w = WeatherManager();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, 1);
    ASSERT_EQ(w->particles.size(), 700u);
    // Flakes are drawn: white pixels where the ground has none.
    size_t white = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) white += SceneFramePic.PixelAt(x, y) == 0xFFFF;
    EXPECT_GT(white, 200u);
    // Map 1000 snows less: 400 flakes once the scene is entered.
    the<Tzor_SceneCtrl>().RequestSceneChange(1000, 900, 700, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 5; }));
    ASSERT_NE(WeatherManager(), nullptr);
    EXPECT_EQ(WeatherManager()->kind, 1);
    EXPECT_EQ(WeatherManager()->particles.size(), 400u);
}

TEST_F(WeatherRoad, ASkyLanternComesBackFromTheServer) {
    ASSERT_NO_FATAL_FAILURE(EnterMap1000());
    auto& men = the<Tzor_ManManager>();
    const int32_t ownId = men.ownId;
    // The lantern window's request: receiver, lantern item, theme.
    std::string request = Raw({152, 1});
    for (int i = 0; i < 4; ++i) request += char((ownId >> (8 * i)) & 0xFF);
    request += std::string{char(40498 & 0xFF), char(40498 >> 8)};
    request += std::string("wish", 4) + std::string(4, '\0');
    the<Tzor_Commute>().QueueMessage(request);
    ASSERT_TRUE(RunUntil([&] { return find<Tfyx_AirLightManager>() && find<Tfyx_AirLightManager>()->At(0); }, 50));
    const Tfyx_AirLight& l = *the<Tfyx_AirLightManager>().At(0);
    EXPECT_EQ(l.FMap, 1000);
    EXPECT_EQ(l.FFigure, 42005);
    EXPECT_EQ(l.FWish, "wish");
    EXPECT_FALSE(l.FSender.empty());
    EXPECT_TRUE(Logged("sky lantern relayed: B8 01 32 9E E8 03"));
}

// Snow and a lantern over a plain night ground, composed as the map pass does.
TEST(WeatherGolden, SnowABurstAndASkyLantern) {
    TempDir dir;
    WriteShowFiles(dir.path());
    const std::string oldData = DataRoot(), oldProgram = ProgramRoot();
    SetRoots(dir.path(), dir.path());
    {
        Made<Tmainrole> composer;
        SceneFramePic.SetSize(800, 600);
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) SceneFramePic.Row(y)[x] = uint16_t(0x0843 + ((y / 40) << 11));
        TheShowRandom().Pin(11);
        TB_WeatherManager snow;
        FrameTick = 100'000;
        snow.Start(1, 2);
        WeatherScene s;
        s.now = FrameTick;
        for (int i = 0; i < 40; ++i) {
            s.now += 20;
            snow.StepAll(s);
        }
        snow.Draw(s, SceneFramePic);
        Tfyx_AirLightManager lanterns;
        lanterns.AddLight("", 40498, "", 400, 400, 100'000, 1400, 0);
        SkyLanternView view{100'000, 0, 1400, true};
        for (int i = 0; i < 60; ++i) {
            view.now += 20;
            lanterns.StepAndDraw(0, 0, view, SceneFramePic);
        }
        lanterns.DrawShadows(0, 0, view, SceneFramePic);
        // A ground firework bursts on the screen above the map, as the stage draws the shows.
        platform::Surface back(800, 600);
        {
            platform::LockedPixels px = back.Lock();
            for (int32_t y = 0; y < 600; ++y) std::copy_n(SceneFramePic.Row(y), 800, px.Row(y));
        }
        Made<Tzor_CachePicDB> pictures("pic\\menu.mrg");
        FireworkBursts bursts;
        ASSERT_EQ(bursts.Start(560, 260, 5, 2, TheShowRandom()), 0);
        for (uint32_t now = 100'000; now < 100'000 + 14 * 31; now += 31) bursts.Update(now);
        bursts.Draw(0, 0, back);
        TheShowRandom().Pin(std::nullopt);
        const fixtures::GoldenResult r = fixtures::CompareToGolden("weather_snow_burst_lantern", back.Pixels(), 800, 600, back.Pitch());
        EXPECT_TRUE(r.ok) << r.message;
    }
    SetRoots(oldData, oldProgram);
}

}  // namespace
