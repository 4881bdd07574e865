#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/draw_wiring.h"
#include "world/flash_drawers.h"
#include "app/scene_host.h"
#include "app/scene_wiring.h"
#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/mrg_writer.h"
#include "support/rocket_art.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_host.h"
#include "world/shows/char_fire.h"
#include "world/shows/particle_system.h"
#include "world/shows/show_random.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

TEST(DrawWiring, FlashRemovalLeadsWithItsSubCodeAndCarriesTheIdLowByteFirst) {
    EXPECT_EQ(TFlashPicManager::RemovalPayload(0x1234), std::string("\x3a\x03\x34\x12", 4));
    EXPECT_EQ(TFlashPicManager::RemovalPayload(0), std::string("\x3a\x03\x00\x00", 4));
}

// Client option 89 reaches the view's follow with the scene's frame: on, a standing character near the
// left edge is kept 40 pixels in; off, the view centres it.
TEST(DrawWiring, TheFollowOptionKeepsTheCharactersScreenPosition) {
    Made<Tzor_GameSet> options;
    Made<Tzor_MapCtrl> map;
    map->SetMapSize(4000, 3000);
    map->CenterOn(2000, 1500);
    options->SetOption(89, 1);
    TickScene();
    map->viewX = 1000;
    map->FollowView(1020, 1500);
    EXPECT_EQ(1020 - map->viewX, 40);
    options->SetOption(89, 0);
    TickScene();
    map->FollowView(1020, 1500);
    EXPECT_EQ(1020 - map->viewX, 400);
}

// The rockets are the last thing the scene's overlay pass draws: where a spark crosses the name of the
// NPC under the pointer, the frame shows the spark, pixel for pixel as the rockets alone draw it.
TEST(DrawWiring, RocketsBurstOverTheHoveredName) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::RocketShowPictures()));
    Made<Tzor_CachePicDB> pictures(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    Made<Tzor_Chinese> text;
    Made<Tmainrole> composer;
    Made<Tzor_SceneCtrl> scene;
    scene->sceneKind = 0;
    scene->sceneNumber = 1001;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> view;
    Made<Tzor_NPCManager> npcs;
    Made<Tzor_MenuHandler> windows;
    ShowRandom random(29);
    Made<TParticleSystem> rockets(random);
    TheCharFireSlots().Clear();
    InstallSceneHost();
    // every label on (client option 64)
    uint8_t& allLabels = TheClientOptions().values[ShowAllLabelsOption];
    const uint8_t savedLabels = allLabels;
    allLabels = 1;
    Tzor_NPC& npc = *npcs->At(npcs->AddNpc(1, 2000, ""));
    npc.PlaceHome(400, 400);
    npc.FShown = 1;
    npc.FName = "店小二店小二"_gbk;
    npc.data.FFigure = 10598;
    platform::Surface back(800, 600), alone(800, 600);
    constexpr uint16_t Unused = 0x0821;
    if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
    const uint32_t t0 = 80'000;
    int64_t crossing = 0, covered = 0, hovered = 0;
    for (uint32_t tick = t0; tick <= t0 + 8'000; tick += 20) {
        FrameTick = tick;
        // a burst a second, launched below the NPC so that its sparks fall across the name
        if (tick % 1'000 == 0) rockets->Burst(npc.FX + 60, npc.FY + 120, 0, 6, tick);
        rockets->Update(tick);
        // the pointer rests on the NPC's name, whose box is its hit box
        const int32_t a = npc.FX - view->viewX - 40, ny = npc.FY - view->viewY - 82;
        windows->SetPointer(a + 10, ny + 5);
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0x3186});
        view->DrawMap(0);
        const platform::PixelView to = back.View();
        for (int32_t y = 0; y < 600; ++y) std::copy_n(SceneFramePic.Row(y), 800, to.Row(y));
        scene->DrawOverlays(back);
        hovered += windows->UnderPointer() == &npc;
        windows->SetUnderPointer(nullptr);
        // the rockets of this frame by themselves
        alone.Fill(Unused);
        rockets->Draw(view->viewX, view->viewY, tick, alone);
        const platform::PixelView sparks = alone.View();
        for (int32_t y = std::max(ny - 18, 0); y < std::min(ny + 15, 600); ++y)
            for (int32_t x = std::max(a, 0); x < std::min(a + 200, 800); ++x) {
                if (sparks.Row(y)[x] == Unused) continue;
                ++crossing;
                if (to.Row(y)[x] != sparks.Row(y)[x]) ++covered;
            }
    }
    UninstallSceneHost();
    allLabels = savedLabels;
    EXPECT_GT(hovered, 300);
    EXPECT_GT(crossing, 200);
    EXPECT_EQ(covered, 0);
}
