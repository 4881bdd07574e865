// The data kit's pictures of the acupoint, dodging, jumping, bird and paper games, loaded by the games
// themselves: every entry is found and each sheet is at least as large as the cells the game cuts.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/bird.h"
#include "games/minigames/dask_paper.h"
#include "games/minigames/enemyfight.h"
#include "games/minigames/flystone.h"
#include "games/minigames/hitlight.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "world/games_services.h"
#include "support/bird_art.h"
#include "support/dask_number_art.h"
#include "support/enemyfight_art.h"
#include "support/flystone_art.h"
#include "support/golden.h"
#include "support/hitlight_art.h"
#include "support/mrg_writer.h"
#include "support/paper_art.h"
#include "support/tempdir.h"

namespace trainingarttest {

struct TrainingArt : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        using namespace fixtures;
        std::vector<MrgEntry> sprites = DaskNumberEntries(), backgrounds;
        for (auto* list : {HitLightSpriteEntries, DodgeSpriteEntries, JumpSpriteEntries, BirdSpriteEntries, PaperSpriteEntries})
            for (auto& e : list()) sprites.push_back(std::move(e));
        for (auto* list : {HitLightBackgroundEntries, DodgeBackgroundEntries, JumpBackgroundEntries, BirdBackgroundEntries,
                           PaperBackgroundEntries})
            for (auto& e : list()) backgrounds.push_back(std::move(e));
        WriteMrg(dir / "pic" / "DaskGame.mrg", std::move(sprites));
        WriteMrg(dir / "pic" / "DaskGB.mrg", std::move(backgrounds));
        SetRoots(dir.path(), dir.path());
        SeedClientRandom(1);
    }
    void TearDown() override { SetRoots({}, {}); }
};

void Covers(const Tzor_MemSur& pic, int32_t w, int32_t h, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(pic.Loaded);
    EXPECT_GE(pic.Width, w);
    EXPECT_GE(pic.Height, h);
}

TEST_F(TrainingArt, EveryGameFindsItsPicturesAtTheSizesItCuts) {
    THitLight hit({2, 0, 0});
    Covers(hit.Background, 640, 480, "HitBG");
    Covers(hit.PointPic, 132, 66, "Hit01");
    Covers(hit.NumberPic, 360, 36, "Hit02");

    TDodgeArrows dodge;
    Covers(dodge.Fight->Background, 640, 480, "Dodge");
    Covers(dodge.Fight->ArcherPic, 648, 216, "Dodge01");
    Covers(dodge.Player->PlayerPic, 648, 360, "Dodge02");

    TLightJump jump;
    Covers(jump.Stones->Background, 640, 480, "LightJump");
    Covers(jump.Stones->TrunkPic, 172, 68, "trunk");
    Covers(jump.Stones->RockPic, 221, 282, "rock_01");
    Covers(jump.Stones->Rock2Pic, 186, 83, "rock_02");
    Covers(jump.Stones->SpikePic, 617, 74, "rock_03");
    Covers(jump.Player->PlayerPic, 432, 252, "Jump01");

    TBird birds({5, 1, 9});
    Covers(birds.Background, 640, 480, "GrabBird");
    Covers(birds.BirdPic, 480, 174, "Bird01");
    Covers(birds.CagePic, 220, 464, "Bird02");

    TDask_Paper paper({6, 1, 0});
    Covers(paper.Background, 640, 480, "CutPaper");
    Covers(paper.BorderH, 618, 22, "UDframe");
    Covers(paper.BorderV, 22, 480, "LRframe");
    Covers(paper.StackPic, 70, 236, "Cut03");
    Covers(paper.MarkerPic, 37, 13, "Cut06");
    Covers(paper.IdlePic, 1560, 260, "WaitCut");
    Covers(paper.CutPic, 1080, 300, "BigCut");
    Covers(paper.FlyPic, 768, 212, "Cut05");
    Covers(paper.FailPic, 1, 1, "Cut01/Cut02");
    Covers(paper.WinPic, 1, 1, "Cut04");
}

// Records the source rectangles drawn from one sheet.
struct SheetBlits final : BlitObserver {
    const Tzor_MemSur* sheet = nullptr;
    std::vector<PicRect> rects;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override {
        if (&b.source == sheet) rects.push_back(b.rect);
    }
};

// Between an archer's launch and its first shooting step the shooting frame is still 0, which has no
// cell: the archer shows the first shooting frame.
TEST_F(TrainingArt, ArcherWithShootingFrameZeroShowsTheFirstShootingFrame) {
    const uint32_t saved = FrameTick;
    FrameTick = 300'000;
    SceneFramePic.SetSize(800, 600);
    {
        TDodgeArrows dodge;
        for (ArcherRecord& a : dodge.Archers) a.X = 200, a.Y = 100, a.Shooting = 1, a.ShotFrame = 0, a.ShotAt = FrameTick;
        SheetBlits blits;
        blits.sheet = &dodge.Fight->ArcherPic;
        Tzor_PlainPic::Observer = &blits;
        dodge.Fight->Draw();
        Tzor_PlainPic::Observer = nullptr;
        ASSERT_EQ(blits.rects.size(), ArcherCount);
        for (const PicRect& r : blits.rects) {
            EXPECT_EQ(r.Left, 0);
            EXPECT_EQ(r.Top, 108);
            EXPECT_EQ(r.Right, 144);
            EXPECT_EQ(r.Bottom, 216);
        }
    }
    FrameTick = saved;
}

// The jumping game a second in: the gorge, the rising platforms, the figure on its log, the spikes,
// the clock board, and the life bar the frame draw adds over it all.
TEST_F(TrainingArt, JumpingGameFrameWithItsLifeBar) {
    const uint32_t saved = FrameTick;
    FrameTick = 200'000;
    SceneFramePic.SetSize(800, 600);
    // The game draws only its own area: what the earlier cases left around it is cleared.
    for (int32_t y = 0; y < SceneFramePic.Height; ++y) std::fill_n(SceneFramePic.Row(y), SceneFramePic.Width, uint16_t{0});
    NoGamesServices none;
    GamesServicesSlot().Install(&none);
    {
        TLightJump jump;
        for (int32_t i = 0; i < 60; ++i) {
            FrameTick += 20;
            jump.Update({0, 0, jump.Player->X + 42, 200});
            jump.Draw();
        }
        jump.Player->Life = 25;
        jump.Player->DrawLifeBar(SceneFramePic);
        const auto r = fixtures::CompareToGolden("training_jump", SceneFramePic);
        EXPECT_TRUE(r.ok) << r.message;
    }
    GamesServicesSlot().Install(nullptr);
    FrameTick = saved;
}

}  // namespace trainingarttest
