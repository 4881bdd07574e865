// The fire-toad game drawn by the client's mini-game host from the data kit's pictures, on the manual
// clock and a fixed seed, compared pixel for pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it):
//   minigame_firetoad_walk  id 15 started through the scene controller, the figure walked up and right
//                           along the safe ground for 2.4 seconds, both bats in the air.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/games_wiring.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/quen_firetoad.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/clock.h"
#include "support/firetoad_art.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "world/zor_scene.h"

namespace {

struct FireToadGoldenTest : ::testing::Test {
    TempDir root;
    platform::ManualClock clock;
    Made<Tzor_SceneCtrl> scene;

    void SetUp() override {
        fixtures::WriteMrg(root / "pic/ToadBG.mrg", fixtures::FireToadBackgroundEntries());
        fixtures::WriteMrg(root / "pic/ToadPic.mrg", fixtures::FireToadSpriteEntries());
        SetRoots(root.path(), root.path());
        SceneFramePic.SetSize(800, 600);
        StartNowMs();
        SeedClientRandom(20261216);
        WireMiniGames();
    }
    void TearDown() override { UnwireMiniGames(); }
    void Play(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            clock.Advance(20);
            scene->TickMiniGame();
            for (int32_t y = 0; y < SceneFramePic.Height; ++y)
                std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, uint16_t{0});
            scene->DrawMiniGame();
        }
    }
};

TEST_F(FireToadGoldenTest, WalkingTheFieldWithTheBatsAbout) {
    scene->StartMiniGame(15);
    MiniGameHost* host = InstalledMiniGameHost();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->Game(), nullptr) << "the fire toad has its row's class";
    auto& game = *static_cast<TQuen_FireToadHandle*>(host->Game());
    ASSERT_TRUE(game.Backgrounds[2].Loaded && game.WalkSprite.Loaded && game.BatSprite.Loaded && game.ToadSprites[3].Loaded);
    scene->PassKeyDownToMiniGame(38, 0);
    Play(900);  // up column 9 from row 47 to row 38
    scene->PassKeyDownToMiniGame(39, 0);
    Play(1500);  // right along row 38
    ASSERT_EQ(game.Progress, 1);
    ASSERT_EQ(game.FireSteps, 0);
    auto r = fixtures::CompareToGolden("minigame_firetoad_walk", SceneFramePic);
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
