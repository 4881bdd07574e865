// Find the clay dolls on the manual clock: the intro that ignores clicks, dolls found by their 6 x 10
// boxes, the six stages with their doll counts and limits, the win, the failure and its highlight.
#include <vector>

#include "games/minigames/mirv_finddirtdoll.h"
#include "minigames/table_game_fixture.h"
#include "world/scene_light.h"
#include "world/zor_manmanager.h"

namespace {

struct FindDirtDoll : TableGameTest {
    static MiniGameMouse On(const Tmirv_FindDirtDollGame::Doll& d) { return Left(d.Box.Left + 3, d.Box.Top + 5); }
    // Past the stage's intro, then every doll of the stage clicked.
    void ClearStage(Tmirv_FindDirtDollGame& g) {
        Frames(g, 10'020);
        const int32_t stage = g.CurrentStage();
        for (int32_t i = 0; i < g.DollCount(stage); ++i) g.MouseDown(On(g.Dolls[size_t(i)]));
    }
};

TEST_F(FindDirtDoll, ClicksCountOnlyAfterTheIntroAndOnlyInsideADollsBox) {
    Tmirv_FindDirtDollGame g({23});
    ASSERT_EQ(g.CurrentStage(), 1);
    for (int32_t i = 0; i < 3; ++i) {
        const auto& b = g.Dolls[size_t(i)].Box;
        EXPECT_EQ(b.Width(), 6);
        EXPECT_EQ(b.Height(), 10);
        EXPECT_GE(b.Left, 92);
        EXPECT_LE(b.Left, 671);
        EXPECT_GE(b.Top, 25);
        EXPECT_LE(b.Top, 454);
    }
    g.MouseDown(On(g.Dolls[0]));
    EXPECT_EQ(g.FoundInStage, 0) << "the intro ignores clicks";
    Frames(g, 10'020);
    EXPECT_EQ(g.ClicksOn, 1);
    // Two dolls on one place: a click finds the first only; the old place of a found doll holds nothing.
    g.Dolls[1].Box = g.Dolls[0].Box;
    const auto first = On(g.Dolls[0]);
    g.MouseDown(first);
    EXPECT_EQ(g.Dolls[0].Found, 1);
    EXPECT_EQ(g.Dolls[1].Found, 0);
    EXPECT_EQ(g.FoundInStage, 1);
    g.MouseDown(first);
    EXPECT_EQ(g.Dolls[1].Found, 1);
    g.MouseDown(first);
    g.MouseDown(Left(5, 5));
    EXPECT_EQ(g.FoundInStage, 2);
    EXPECT_EQ(g.CurrentStage(), 1);
}

TEST_F(FindDirtDoll, SixStagesOfThreeToEighteenDollsThenTheWin) {
    Tmirv_FindDirtDollGame g({23});
    for (int32_t stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_EQ(g.CurrentStage(), stage);
        ClearStage(g);
        EXPECT_EQ(g.CurrentStage(), stage + 1);
        EXPECT_EQ(g.FoundInStage, 0);
        EXPECT_EQ(g.Intro, 1);
        EXPECT_EQ(g.ClicksOn, 0);
        EXPECT_EQ(g.StageClock, FrameTick) << "the next stage starts with a full clock";
        for (int32_t i = 0; i < g.DollCount(stage + 1); ++i) EXPECT_EQ(g.Dolls[size_t(i)].Found, 0);
    }
    EXPECT_EQ(g.DollCount(6), 18);
    // The last stage's clock starts at 59: its limit is 70 s from its intro.
    EXPECT_EQ(Tmirv_FindDirtDollGame::TimeLimit(6), 70'000u);
    ClearStage(g);
    EXPECT_EQ(g.Won, 1);
    Frames(g, 20);
    EXPECT_EQ(MiniGameResult, 1);
    Frames(g, 4000);
    g.MouseDown(Left(5, 5));  // restarts the win's five seconds
    Frames(g, 4980);
    EXPECT_EQ(host.ends, 0);
    EXPECT_TRUE(Sent().empty());
    Frames(g, 60);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(Sent(), TableLeave(7));
}

TEST_F(FindDirtDoll, RunningOutOfTimeFailsAndHighlightsTheDollsLeftOnTheOwnMap) {
    Made<Tzor_ManManager> men;
    men->ownId = 42;
    men->AddMan(42);
    men->OwnCharacter()->mapNumber = 300;
    std::vector<uint16_t> glowWords(4, 0x300), light(800 * 600, 0);
    const GlowPicture glow{2, 2, 4, glowWords.data()};
    std::vector<std::pair<int32_t, bool>> asked;
    TheLightHooks().glowPicture = [&](int32_t level, bool second) {
        asked.emplace_back(level, second);
        return &glow;
    };
    TheLightHooks().lightPicture = [&] { return light.data(); };

    for (const auto& [sceneMap, highlights] : {std::pair{300, true}, std::pair{301, false}}) {
        SCOPED_TRACE("scene map " + std::to_string(sceneMap));
        scene->sceneNumber = sceneMap;
        asked.clear();
        host.ends = 0;
        Tmirv_FindDirtDollGame g({23});
        Frames(g, 10'020);
        g.MouseDown(On(g.Dolls[1]));
        Frames(g, 29'960);
        EXPECT_EQ(g.ClicksOn, 1) << "40 s from the intro's start";
        EXPECT_TRUE(asked.empty());
        Frames(g, 40);
        EXPECT_EQ(g.ClicksOn, 0);
        EXPECT_EQ(MiniGameResult, 0);
        // The two dolls not found, once each frame.
        EXPECT_EQ(asked.size(), highlights ? 2u : 0u);
        g.MouseDown(On(g.Dolls[0]));
        EXPECT_EQ(g.FoundInStage, 1) << "no clicks count after the failure";
        Frames(g, 4960);
        EXPECT_EQ(host.ends, 0);
        Frames(g, 60);
        EXPECT_EQ(host.ends, 1);
        EXPECT_EQ(Sent(), TableLeave(7));
    }
    TheLightHooks() = {};
}

}  // namespace
