// The hospital game on the frame tick: the patients' drain, the two tools, the angels taking a bed, no
// angel sent to a dead patient's bed, and the two ends.
#include <gtest/gtest.h>

#include <memory>

#include "base/frametick.h"
#include "base/random.h"
#include "base/global.h"
#include "games/minigames/vosk_hos.h"
#include "ui/zor_cursor.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/vosk_hos_art.h"
#include "minigames/end_counter.h"
#include "world/games_services.h"

namespace {

class Hospital : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 700'000;
        SeedClientRandom(16);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
        game = std::make_unique<TVosk_Hos>();
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Frame() {
        FrameTick += 20;
        game->Update();
        if (counter.ends == 0) game->Draw();
    }
    void Frames(uint32_t ms) {
        for (uint32_t t = 0; t < ms && counter.ends == 0; t += 20) Frame();
    }
    // A press on a patient's bed (screen coordinates) with the given tool.
    void Press(const HosPatient& p, int32_t tool) {
        game->Tool = tool;
        game->MouseDown({0, 0, p.X + 75, p.Y + 40});
    }
    // No angel sets off: the descending count is held above any level.
    void KeepAngelsAway() { game->ActiveAngels = 1000; }

    EndCounter counter;
    std::unique_ptr<TVosk_Hos> game;
    uint32_t saved_ = 0;
};

TEST_F(Hospital, PatientsLoseAPointEvery100MsAndDieUntreated) {
    KeepAngelsAway();
    Frame();
    const int32_t before = game->Patients[0].Health;
    Frames(2000);
    EXPECT_NEAR(before - game->Patients[0].Health, 20, 1);
    for (int32_t i = 0; i < 2000 && game->Patients[3].Health > 0; ++i) Frame();
    const uint32_t lived = FrameTick - 700'000;
    EXPECT_GE(lived, 18'000u);
    EXPECT_LE(lived, 20'200u);
    EXPECT_EQ(game->Patients[3].Health, 0);
    // The ghost rises from the dead patient's bed.
    const int32_t bedY = game->Patients[3].Y;
    Frames(500);
    EXPECT_LT(game->Patients[3].Y, bedY);
}

TEST_F(Hospital, ThePotHealsWeakPatientsAndTheNeedleKills) {
    KeepAngelsAway();
    struct Case {
        int32_t tool, health, after;
    } cases[] = {{1, 100, 130}, {1, 179, 200}, {1, 180, 180}, {1, 0, 0}, {0, 150, 0}};
    for (const Case& c : cases) {
        game->Patients[1].Health = c.health;
        Press(game->Patients[1], c.tool);
        EXPECT_EQ(game->Patients[1].Health, c.after) << "tool " << c.tool << " health " << c.health;
    }
    // The right button switches the tool.
    game->Tool = 1;
    game->MouseDown({1, 0, 0, 0});
    EXPECT_EQ(game->Tool, 0);
    game->MouseDown({1, 0, 0, 0});
    EXPECT_EQ(game->Tool, 1);
}

TEST_F(Hospital, TheNeedleDrivesAnAngelAwayAndAnAngelAtItsBedTakesThePatient) {
    Frame();
    KeepAngelsAway();
    game->ActiveAngels = 2;
    HosAngel& a = game->Angels[0];
    a.State = 0, a.Bed = 2, a.X = game->Patients[2].X, a.Y = -50;
    HosAngel& b = game->Angels[1];
    b.State = 0, b.Bed = 0, b.X = game->Patients[0].X, b.Y = 213;
    game->Level = 0;
    game->Tool = 1;
    game->MouseDown({0, 0, a.X + 100, a.Y + 10});
    EXPECT_EQ(a.State, 0);  // the pot does nothing to an angel
    game->Tool = 0;
    game->MouseDown({0, 0, a.X + 100, a.Y + 10});
    EXPECT_EQ(a.State, 2);
    EXPECT_EQ(game->ActiveAngels, 1);
    // The other descends past 214: patient 0 dies at once, whatever its health.
    game->Patients[0].Health = 200;
    FrameTick += 20;
    game->StartedAt = FrameTick - 1;  // level 1: no angel may set off while one descends
    game->Update();
    EXPECT_EQ(b.State, 2);
    EXPECT_EQ(game->Patients[0].Health, 0);
}

TEST_F(Hospital, NoAngelSetsOffForADeadPatientsBed) {
    for (int32_t i = 1; i < 4; ++i) game->Patients[size_t(i)].Health = 0;
    int32_t spawned = 0;
    for (int32_t i = 0; i < 3000 && !game->Ended; ++i) {
        std::array<int32_t, 20> before{};
        for (size_t j = 0; j < 20; ++j) before[j] = game->Angels[j].State;
        Frame();
        for (size_t j = 0; j < 20; ++j)
            if (before[j] == 2 && game->Angels[j].State == 0) {
                ++spawned;
                EXPECT_EQ(game->Angels[j].Bed, 0);
            }
    }
    EXPECT_GT(spawned, 0);
}

TEST_F(Hospital, AllPatientsDeadLosesAndTheEndComesThreeSecondsLater) {
    Made<Tzor_Cursor> cursor;
    find<Tzor_Cursor>()->ApplyCursor(-1);  // hidden while the ward runs
    KeepAngelsAway();
    Frame();
    for (HosPatient& p : game->Patients) Press(p, 0);
    Frames(40);
    ASSERT_TRUE(game->Ended);
    EXPECT_TRUE(game->Loser);
    EXPECT_EQ(MiniGameResult, 0);
    EXPECT_EQ(find<Tzor_Cursor>()->shownSlot, find<Tzor_Cursor>()->mode);  // the system pointer is back
    Frames(2900);
    EXPECT_EQ(counter.ends, 0);
    Frames(200);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(Hospital, SurvivingTheMinuteWinsAndTheWardStopsDraining) {
    KeepAngelsAway();
    for (int32_t i = 0; i < 3100 && !game->Ended; ++i) {
        for (HosPatient& p : game->Patients) p.Health = std::max(p.Health, 100);
        Frame();
    }
    ASSERT_TRUE(game->Ended);
    EXPECT_FALSE(game->Loser);
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_GT(FrameTick - 700'000, 60'000u);
    const int32_t health = game->Patients[0].Health;
    Frames(2000);
    EXPECT_EQ(game->Patients[0].Health, health);
    // Killing every patient now changes nothing of the outcome.
    for (HosPatient& p : game->Patients) Press(p, 0);
    Frames(1100);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(Hospital, DrawsTheLifeBarsByHealthAndTheToolAtThePointer) {
    TempDir dir;
    fixtures::WriteMrg(dir / "pic/DaskGB3.mrg", fixtures::HosBackgroundEntries());
    fixtures::WriteMrg(dir / "pic/DaskGame3.mrg", fixtures::HosSpriteEntries());
    SetRoots(dir.path(), dir.path());
    SceneFramePic.SetSize(800, 600);
    game = std::make_unique<TVosk_Hos>();
    ASSERT_TRUE(game->Background.Loaded && game->Sprites[TVosk_Hos::LifeBar].Loaded);
    KeepAngelsAway();
    game->Patients[0].Health = 100;  // half a bar: 25 columns
    FrameTick += 20;
    game->Update({400, 100, 0, 0});
    game->Draw();
    const int32_t bar = game->Patients[0].X + 74;
    EXPECT_EQ(SceneFramePic.PixelAt(bar + 24, 306), 0x07E0);
    EXPECT_NE(SceneFramePic.PixelAt(bar + 25, 306), 0x07E0);
    // The pot (brown) hangs at the pointer; the needle (grey) after a right press.
    EXPECT_EQ(SceneFramePic.PixelAt(400, 100 - 35 + 45), 0x8200);
    game->MouseDown({1, 0, 0, 0});
    FrameTick += 20;
    game->Update({400, 100, 0, 0});
    game->Draw();
    EXPECT_EQ(SceneFramePic.PixelAt(400, 100), 0x8410);
}

}  // namespace
