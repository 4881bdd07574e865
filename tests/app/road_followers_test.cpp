// Followers on a world map against the practice server: a walker comes into view with its escort cart,
// its bodyguard and its dog, they walk after it, stand in the frame's draw list and answer the pointer;
// at night the own glowing pet lights the ground around it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "road_fixture.h"

#include "app/scene_wiring.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/mainrole.h"
#include "media/zor_db.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "platform/surface.h"
#include "support/follower_art.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "support/worldmap_writer.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct RoadFollowers : GameRoad {
    TempDir dir;

    void SetUp() override {
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter m(60, 45);
        m.FillGround(1);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", m.Packed()}});
        fixtures::WriteMrg(dir.path() / "role/npc12.mrg", fixtures::FollowerFigureEntries());
        fixtures::WriteRolePalettes(dir.path());
        fixtures::WriteItemArchives(dir.path(), 4);  // with the glow pictures
        fixtures::WriteFontFiles(dir.path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(dir.path(), TheSharedKeys().fontOrderKey);
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        // The fonts as the client's start makes them: the labels are text.
        if (!find<Tzor_Chinese>()) {
            LoadFontFiles();
            if (LoadedFullGlyphs16() > 0) {
                make<Tzor_Chinese>();
                madeChinese = true;
            }
        }
    }
    bool madeChinese = false;
    void TearDown() override {
        GameRoad::TearDown();
        if (madeChinese) destroy<Tzor_Chinese>();
        SetRoots(".", ".");
    }
    // Logged in, then through the town to a chosen point of the open country, where the walkers go
    // their rounds.
    void EnterOpenCountry() {
        (*stage)->ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(1000, 900, 700, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
        ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    }
};

double FollowerGap(const TFollowerBody& f, const Tzor_Man& owner) {
    return std::hypot(double(f.x - owner.x), double(f.y - owner.y));
}

TEST_F(RoadFollowers, AWalkerPassesWithItsCartBodyguardAndPet) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry());
    Tzor_ManManager& men = the<Tzor_ManManager>();
    ASSERT_TRUE(RunUntil([&] { return men.FindMan(20001) != nullptr; }, 50));
    Tzor_Man& walker = *men.FindMan(20001);
    ASSERT_TRUE(walker.cargo && walker.companion && walker.pet);
    EXPECT_EQ(walker.cargo->GetName(), "到西夏的镖车"_gbk);
    EXPECT_EQ(walker.companion->GetName(), "阿福"_gbk);
    EXPECT_EQ(walker.companion->placementClass, 7);
    EXPECT_EQ(walker.pet->name, "阿黄"_gbk);
    EXPECT_EQ(walker.pet->kind, 52003);

    // The walker walks its loop; its followers go after it and keep close behind.
    const int32_t startX = walker.x, startY = walker.y;
    const int32_t cartX = walker.cargo->x, cartY = walker.cargo->y;
    ASSERT_TRUE(RunUntil([&] { return std::hypot(double(walker.x - startX), double(walker.y - startY)) > 150; }, 500));
    // Under load the cart may just have reached its place between two of the walker's moves: it has
    // walked, whether or not it is moving at this instant.
    EXPECT_GT(std::hypot(double(walker.cargo->x - cartX), double(walker.cargo->y - cartY)), 50.0);
    for (const TFollowerBody* f : {static_cast<const TFollowerBody*>(walker.cargo.get()),
                                   static_cast<const TFollowerBody*>(walker.companion.get()),
                                   static_cast<const TFollowerBody*>(walker.pet.get())})
        EXPECT_LT(FollowerGap(*f, walker), 120.0) << f->x << "," << f->y << " behind " << walker.x << "," << walker.y;

    // Drawn in the frame: each follower stands in the draw list with its owner, and the pointer on the
    // cart makes it the object under the pointer, whose label the overlay pass shows.
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    // The figure composer of the full client's start-up, which this road leaves out.
    ASSERT_EQ(find<Tmainrole>(), nullptr);
    Made<Tmainrole> composer;
    map.CenterOn(walker.x, walker.y);
    platform::Surface back(800, 600);
    DrawSceneOnStage(back);
    int followersDrawn = 0;
    for (const MapDrawItem& e : map.drawList.Items())
        followersDrawn += e.kind == MapDrawKind::Follower && e.man == &walker;
    EXPECT_EQ(followersDrawn, 3);
    auto& w = the<Tzor_MenuHandler>();
    // Some point over the pet's small figure picks it while it walks after its owner.
    ASSERT_TRUE(RunUntil([&] { return walker.pet->walking != 0; }, 500));
    map.CenterOn(walker.x, walker.y);
    Tfyx_Pet* hovered = nullptr;
    // The pointer moves as the main window hands on a mouse move; each frame starts with no object under
    // the pointer (the stage controller's pointer record) and the scene's draw picks one.
    auto pointAt = [&](int32_t x, int32_t y) {
        w.MouseMove(0, x, y);
        w.SetUnderPointer(nullptr);
        DrawSceneOnStage(back);
    };
    for (int32_t dy = -60; dy <= 60 && !hovered; dy += 3) {
        pointAt(walker.pet->x - map.viewX, walker.pet->y - map.viewY + dy);
        hovered = dynamic_cast<Tfyx_Pet*>(w.UnderPointer());
    }
    ASSERT_EQ(hovered, walker.pet.get());
    // With the every-label option off (the default) the pet the pointer found shows its name above it,
    // in the colour of a fed pet; pointing away leaves no name there.
    const auto* options = find<Tzor_GameSet>();
    ASSERT_TRUE(!options || options->Option(64) == 0);
    // The band of the name, as the frame with the pointer on the pet drew it and as one without.
    auto nameBand = [&] {
        const platform::PixelView px = back.View();
        const int32_t left = walker.pet->x - map.viewX - 4 * static_cast<int32_t>(walker.pet->name.size());
        const int32_t top = walker.pet->y - map.viewY - 68;
        std::vector<uint16_t> band;
        for (int32_t y = std::max(0, top); y < std::min(600, top + 16); ++y)
            for (int32_t x = std::max(0, left); x < std::min(800, left + 64); ++x) band.push_back(px.Row(y)[x]);
        return band;
    };
    const std::vector<uint16_t> pointed = nameBand();
    pointAt(0, 0);
    // The frame tests the pointer where it is now, even where the pet is drawn before every character.
    EXPECT_NE(w.UnderPointer(), static_cast<Tzor_Object*>(walker.pet.get()));
    const std::vector<uint16_t> away = nameBand();
    ASSERT_EQ(pointed.size(), away.size());
    int named = 0;
    for (size_t i = 0; i < pointed.size(); ++i) named += pointed[i] == 0x07E0 && away[i] != 0x07E0;
    EXPECT_GT(named, 10);
    hovered->Click();
    EXPECT_EQ(walker.pet->speechText, "汪！汪！汪！"_gbk);
    EXPECT_EQ((*stage)->droppedMessages, 0u);
}

// The stage's frame neither clears the back surface under the lit scene nor the scene picture under the
// world map's ground: at every view, by day and at night, a frame is the same whatever the last one left.
TEST_F(RoadFollowers, AFrameShowsNothingTheLastOneLeft) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry());
    LoadSharedPictures();
    struct Shared {
        ~Shared() { FreeSharedPictures(); }
    } freed;
    Made<Tmainrole> composer;
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    platform::Surface back(800, 600);
    auto frameOver = [&](uint16_t left) {
        std::fill_n(SceneFramePic.Row(0), 800 * 600, left);
        back.Fill(left);
        (*stage)->DrawStage(back);
        const platform::PixelView px = back.View();
        std::vector<uint16_t> shown;
        for (int32_t y = 0; y < 600; ++y) shown.insert(shown.end(), px.Row(y), px.Row(y) + 800);
        return shown;
    };
    // Views whose tile rows end above the bottom of the screen (a view row past 24 in its 48-pixel cell),
    // cover it exactly, and the map's far corner.
    for (const uint32_t clock : {50u, 90u})
        for (auto [x, y] : {std::pair{900, 700}, std::pair{930, 766}, std::pair{1500, 1000}, std::pair{2879, 2159}}) {
            scene.SyncClock(clock);
            scene.UpdateDaylight();
            map.CenterOn(x, y);
            const std::vector<uint16_t> overBlack = frameOver(0);
            EXPECT_EQ(frameOver(0xF81F), overBlack) << clock << ": " << map.viewX << "," << map.viewY;
        }
}

// One scene pixel lit as the stage lights it: each channel times the light word over 64, plus the tint.
uint16_t LitPixel(uint16_t scene, uint16_t light, uint16_t tint) {
    const int32_t r = std::min(31, ((scene >> 11) * light >> 6) + (tint >> 11));
    const int32_t g = std::min(63, (((scene >> 5) & 63) * light >> 6) + ((tint >> 5) & 63));
    const int32_t b = std::min(31, ((scene & 31) * light >> 6) + (tint & 31));
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

TEST_F(RoadFollowers, AtNightTheGlowingPetLightsTheGroundAroundIt) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry());
    // The glow pictures of the full client's start-up, which this road leaves out.
    LoadSharedPictures();
    struct Shared {
        ~Shared() { FreeSharedPictures(); }
    } freed;
    ASSERT_NE(MaskPictures[2].Pixels, nullptr);

    // A grown firefly (figure 20507, growth 100000: glow pair 2) walks with the own character.
    Tzor_Role& role = the<Tzor_Role>();
    role.pets[1].kind = 52009;
    role.pets[1].growth = 100000;
    role.currentPet = 1;
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    own.SetPet(52009, "萤"_gbk);
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    Made<Tmainrole> composer;
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    platform::Surface back(800, 600);
    const uint16_t* light = Tzor_SceneCtrl::LightPicture();
    ASSERT_NE(light, nullptr);

    struct Hour {
        uint32_t clock;       // in ke: shichen 11 (night) or 6 (noon), ke 2
        bool glows;
    };
    for (const Hour h : {Hour{90, true}, Hour{50, false}}) {
        scene.SyncClock(h.clock);
        scene.UpdateDaylight();
        map.CenterOn(own.x, own.y);
        DrawSceneOnStage(back);
        const int32_t cx = own.pet->x - map.viewX, cy = own.pet->y - map.viewY - 20;
        const uint16_t base = light[599 * 800], atPet = light[cy * 800 + cx];
        EXPECT_EQ(base, h.glows ? 26 : 72);
        // Pair 2's first or second picture, doubled, in the middle of the pool.
        if (h.glows) EXPECT_GE(atPet, 78) << cx << "," << cy;
        else EXPECT_EQ(atPet, base);
        // The back surface shows the scene multiplied by the light and tinted by the hour.
        const auto* scenePixels = static_cast<const uint16_t*>(SceneFramePic.Pixels);
        for (auto [x, y] : {std::pair{0, 599}, std::pair{cx, cy}})
            EXPECT_EQ(back.PixelAt(x, y), LitPixel(scenePixels[y * 800 + x], light[y * 800 + x], uint16_t(scene.tint)))
                << x << "," << y;
    }
}

}  // namespace
