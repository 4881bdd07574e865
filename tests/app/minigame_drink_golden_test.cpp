// The drinking contest drawn by the client's mini-game host from the data kit's pictures, on the manual
// frame clock, compared pixel for pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it):
//   minigame_drink_pouring  id 1 started through the scene controller, played for a few seconds: the
//                           player's second cup filling under the held button, the opponent between
//                           pours, both gauges part full.
// And the event road: the event message 169/180 starts the event variant (62) with its three values, and
// the won game echoes them to the server while the event state is 3.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/games_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/bytes.h"
#include "base/random.h"
#include "handlers/contest.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/zor_controlform_events.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/vosk_drinkwine.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/dask_number_art.h"
#include "support/drink_art.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "world/zor_scene.h"

namespace {

struct DrinkGoldenTest : ::testing::Test {
    TempDir root;
    Made<Tzor_SceneCtrl> scene;
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        std::vector<fixtures::MrgEntry> sprites = fixtures::DaskNumberEntries();
        for (auto& e : fixtures::DrinkSpriteEntries()) sprites.push_back(std::move(e));
        fixtures::WriteMrg(root / "pic/DaskGame.mrg", std::move(sprites));
        fixtures::WriteMrg(root / "pic/DaskGB.mrg", fixtures::DrinkBackgroundEntries());
        SetRoots(root.path(), root.path());
        SceneFramePic.SetSize(800, 600);
        SeedClientRandom(20261216);
        FrameTick = 1'000'000;
        WireMiniGames();
    }
    void TearDown() override {
        UnwireMiniGames();
        FrameTick = savedTick;
    }
    // Frames of 20 ms for `ms`, each updated and drawn as the scene draws mode 3.
    void Play(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            FrameTick += 20;
            scene->TickMiniGame();
            for (int32_t y = 0; y < SceneFramePic.Height; ++y)
                std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, uint16_t{64});
            scene->DrawMiniGame();
        }
    }
};

TEST_F(DrinkGoldenTest, TheEventMessageStartsTheEventVariantWhichEchoesItsValues) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_ControlEvents> events;
    Made<Tzor_ControlForm> panel;
    events->state = 3;
    HandleContestSubCode(bytes::Of({180, 9, 0, 7, 1, 2, 0}));  // (263 + 2) mod 4 = 1: game 62
    MiniGameHost* host = InstalledMiniGameHost();
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->MiniGameId, 62);
    ASSERT_NE(host->Game(), nullptr);
    auto& game = *static_cast<TVosk_DrinkWine*>(host->Game());
    Play(2100);
    game.PlayerGauge.Top = 9;  // the next full cup fills it
    scene->PassMouseDownToMiniGame(0, 0, 500, 400);
    Play(1300);
    scene->PassMouseUpToMiniGame(0, 0, 500, 400);
    Play(1000);
    ASSERT_EQ(game.State, 2);
    Play(3100);
    EXPECT_FALSE(host->Running());
    EXPECT_EQ(host->Game(), nullptr);
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_EQ(Tzor_CommuteTestView(*commute).TakeOutgoing(),
              (std::vector<std::string>{bytes::Of({49, 124, 9, 0, 7, 1, 2, 0, 0})}));
}

TEST_F(DrinkGoldenTest, PouringMidGame) {
    scene->StartMiniGame(1);
    MiniGameHost* host = InstalledMiniGameHost();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->Game(), nullptr) << "the contest has its row's class";
    auto& game = *static_cast<TVosk_DrinkWine*>(host->Game());
    ASSERT_TRUE(game.Background.Loaded && game.PlayerPic.Loaded && game.OpponentPic.Loaded && game.GaugePic.Loaded);
    Play(2100);
    ASSERT_EQ(game.State, 1);
    scene->PassMouseDownToMiniGame(0, 0, 500, 400);
    Play(1300);
    scene->PassMouseUpToMiniGame(0, 0, 500, 400);
    Play(700);
    scene->PassMouseDownToMiniGame(0, 0, 500, 400);
    Play(900);
    ASSERT_EQ(game.State, 1);
    EXPECT_LT(game.PlayerGauge.Top, 228);
    EXPECT_LT(game.PlayerCup.Top, 53);
    EXPECT_GT(game.PlayerCup.Top, 0);
    auto r = fixtures::CompareToGolden("minigame_drink_pouring", SceneFramePic);
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
