// The falling-ball duel drawn from the data kit's pictures on the frame tick and a fixed seed, compared
// pixel for pixel with a golden picture (QL_UPDATE_GOLDEN=1 writes it):
//   minigame_magicball_cascade  a blue ball landed beside four blues: the five burst (the blasts two
//                               frames in), a green pair above them has dropped and blinks with the
//                               green below it, stones sit in the opponent's well, both balls fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/fyx_magicball.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/falling_art.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

TEST(MagicBallGolden, MidCascadeWithBlastsAndStones) {
    TempDir root;
    std::vector<fixtures::MrgEntry> game3 = fixtures::MagicBallSpriteEntries();
    fixtures::WriteMrg(root / "pic/DaskGB3.mrg", fixtures::MagicBallBackgroundEntries());
    fixtures::WriteMrg(root / "pic/DaskGame3.mrg", std::move(game3));
    fixtures::WriteMrg(root / "pic/DaskGame4.mrg", fixtures::MagicBallStoneEntries());
    SetRoots(root.path(), root.path());
    SceneFramePic.SetSize(800, 600);
    const uint32_t savedTick = FrameTick;
    FrameTick = 3'000'000;
    SeedClientRandom(20261217);
    EndCounter counter;
    GamesServicesSlot().Install(&counter);
    {
        auto game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
        Tfyx_MagicBall& g = *game;
        ASSERT_TRUE(g.Background.Loaded && g.BallPics[1].Loaded && g.BallPics[0].Loaded && g.BlastPics[3].Loaded);
        auto put = [&](int32_t w, int32_t r, int32_t c, uint8_t colour) {
            Tfyx_Ball& b = g.Cell(w, r, c);
            b.Colour = colour, b.Filled = b.Shown = 1, b.Look = 1, b.AnimTick = FrameTick;
        };
        for (int32_t c = 0; c < 8; ++c) put(0, 14, c, uint8_t(1 + c % 7));
        put(0, 13, 0, 4), put(0, 13, 1, 4), put(0, 13, 2, 4);
        put(0, 12, 1, 2), put(0, 11, 1, 2);
        for (int32_t c = 0; c < 5; ++c) put(1, 14, c, Tfyx_MagicBall::StoneColour);
        put(1, 13, 2, 6), put(1, 13, 3, 6);
        g.Falling[0].Colour = 4;
        g.Column[0] = 3;
        g.FallY[0] = 330;
        g.Column[1] = 5;
        g.FallY[1] = 120;
        g.OpponentOn = 0;
        g.Score = {1200, 845};
        // The blue lands on the blue at (14, 3) beside three more: they burst, the greens drop onto a green.
        g.LandingCheck(0, FrameTick);
        ASSERT_EQ(g.WellState[0], 2);
        ASSERT_EQ(g.BlastCount[0], 5);
        g.WellState[0] = 1;
        g.Falling[0].Colour = 5;
        g.Falling[0].Filled = g.Falling[0].Shown = 1;
        g.Column[0] = 6;
        g.FallY[0] = 40;
        g.SearchGroup(0, 14, 1);  // the greens now touching: three, blinking
        for (int32_t i = 0; i < 8; ++i) {
            FrameTick += 20;
            std::fill_n(SceneFramePic.Pixels, size_t(SceneFramePic.Pitch / 2) * 600, uint16_t{0});
            g.Draw();
        }
        auto r = fixtures::CompareToGolden("minigame_magicball_cascade", SceneFramePic);
        EXPECT_TRUE(r.ok) << r.message;
    }
    GamesServicesSlot().Install(nullptr);
    FrameTick = savedTick;
}

}  // namespace
