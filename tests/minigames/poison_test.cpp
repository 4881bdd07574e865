// The poison-gathering game on the frame tick: waves, the wanted kind, grabbing and dropping, rests,
// arrival, single-precision legs, and the end after the 60 s clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/poison.h"
#include "minigames/end_counter.h"
#include "world/games_services.h"

namespace {

using P = TPoison;

// Runs the game without a window loop. The seed fixed in SetUp makes its random draws repeat from
// run to run, and the creatures are mostly placed by hand so that a test knows their leg.
class Poison : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 200'000;
        SeedClientRandom(5);
        GamesServicesSlot().Install(&counter);
        SceneFramePic.SetSize(800, 600);
        MiniGameResult = -1;
        game = std::make_unique<P>();
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Frame() {
        FrameTick += 20;
        // Update itself may end the game, so the counter is asked again before drawing.
        if (counter.ends == 0) game->Update({});
        if (counter.ends == 0) game->Draw();
    }
    // Only `kind` out, standing on a leg from `from` to `to` at its start.
    P::PoisonCreature& Only(int32_t kind, int32_t from, int32_t to) {
        // WaveKinds holds one digit character per kind, so kind 3 alone is the string "3".
        // WaveSize and WaveDone are set to match, which makes this creature the whole wave.
        game->WaveKinds = std::string(1, char('0' + kind));
        game->WaveSize = 1, game->WaveDone = 0;
        for (auto& c : game->Creatures) c.Hidden = true;
        game->PlaceInHole(kind, from);
        P::PoisonCreature& c = game->Creatures[size_t(kind)];
        c.ToHole = uint8_t(to);
        // The target is written by hand, and both time marks are set to the current tick, so the
        // leg starts now with no distance covered.
        c.TargetX = P::HoleX(to), c.TargetY = P::HoleY(to);
        c.Hidden = c.Caught = c.Paused = c.InHand = false;
        c.LegStartAt = c.PauseAt = FrameTick;
        return c;
    }
    void PressOn(int32_t kind) {
        const auto& c = game->Creatures[size_t(kind)];
        // The grab box is relative to the creature, and one pixel in from its corner is surely
        // inside. Kind 0 is measured from DrawY, the other kinds from Y.
        const PicRect b = P::GrabBox(kind);
        game->MouseDown({0, 0, c.X + b.Left + 1, (kind == 0 ? c.DrawY : c.Y) + b.Top + 1});
    }

    EndCounter counter;
    std::unique_ptr<P> game;
    uint32_t saved_ = 0;
};

TEST_F(Poison, WavesAndWantedKindsFollowTheirDraws) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedClientRandom(seed);
        P g;
        EXPECT_NE(g.WantedKind, 0) << "the first wanted kind differs from the start value";
        EXPECT_GE(g.WaveSize, 1);
        EXPECT_LE(g.WaveSize, 4);
        EXPECT_EQ(int32_t(g.WaveKinds.size()), g.WaveSize);
        // A set drops duplicates, so equal sizes mean that no kind occurs twice in a wave.
        EXPECT_EQ(std::set<char>(g.WaveKinds.begin(), g.WaveKinds.end()).size(), g.WaveKinds.size());
        for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(g.Creatures[size_t(k)].Hidden, !g.InWave(k)) << k;
        for (int i = 0; i < 20; ++i) {
            // Each pick is compared with the one just before it, so an earlier kind may come back
            // later but never twice in a row.
            const int8_t before = g.WantedKind;
            g.PickWantedKind();
            EXPECT_NE(g.WantedKind, before);
            EXPECT_GE(g.WantedKind, 0);
            EXPECT_LE(g.WantedKind, 4);
        }
    }
}

TEST_F(Poison, AHeldCreatureStaysAndTheWantedKindInThePotScores) {
    game->WantedKind = 3;
    auto& c = Only(3, 1, 2);
    for (int i = 0; i < 5; ++i) Frame();
    const int32_t x = c.X;
    // A creature's X lies 46 pixels left of its hole's, so this shows that five frames have moved
    // it right from hole 1.
    EXPECT_GT(x, P::HoleX(1) - 46);
    PressOn(3);
    Frame();
    EXPECT_TRUE(c.InHand);
    EXPECT_TRUE(game->Holding);
    EXPECT_EQ(game->HeldKind, 3);
    EXPECT_EQ(game->HandState, 3);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(c.X, x);  // held: no move
    game->MouseUp({0, 0, 280, 400});
    Frame();
    EXPECT_EQ(game->Score, 4);
    EXPECT_TRUE(c.Caught);
    // A caught creature is put into the hole it was heading for, here 2, and not back into the one
    // it came from.
    EXPECT_EQ(c.FromHole, 2);
    EXPECT_EQ(c.X, P::HoleX(2) - 46);
    EXPECT_FALSE(game->Holding);
    EXPECT_EQ(game->HeldKind, P::NoKind);
    EXPECT_NE(game->WantedKind, 3);
    // The wave of one is done: the next drawing starts a new wave.
    EXPECT_NE(game->WaveKinds, "3");
}

TEST_F(Poison, AWrongKindOrAMissedPotRunsToADropTargetAboveTheReleaseAndHome) {
    struct Case {
        const char* name;
        int8_t wanted;
        int32_t rx, ry;
    };
    const Case cases[] = {{"right kind outside the pot", 4, 400, 300}, {"wrong kind into the pot", 2, 280, 400}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        game->WantedKind = k.wanted;
        game->Score = 0;
        auto& c = Only(4, 3, 5);
        PressOn(4);
        Frame();
        ASSERT_TRUE(c.InHand);
        game->MouseUp({0, 0, k.rx, k.ry});
        // Update alone handles the release, so the drop target can be read before any further
        // frame.
        game->Update({});
        EXPECT_EQ(game->Score, 0);
        EXPECT_FALSE(c.InHand);
        EXPECT_FALSE(c.Caught);
        // The target falls in a band 50 pixels wide around the release and 20 to 119 pixels above
        // it. For a release at (400, 300) that is X 375 to 424 and Y 181 to 280.
        EXPECT_GE(c.TargetX, k.rx - 25);
        EXPECT_LE(c.TargetX, k.rx + 24);
        EXPECT_LE(c.TargetY, k.ry - 20);
        EXPECT_GE(c.TargetY, k.ry - 119);
        int frames = 0;
        while (!c.Hidden && frames++ < 500) Frame();
        EXPECT_TRUE(c.Hidden);
        EXPECT_EQ(c.FromHole, 5);  // home in the hole it was heading for
        EXPECT_EQ(c.X, P::HoleX(5) - 46);
    }
}

TEST_F(Poison, OneGrabPerUpdateInKindOrderAndAnEmptyGrabAnimatesOnce) {
    auto& a = Only(2, 1, 2);
    // Kind 2 is listed first on purpose: the grab has to follow the kind number and not the order
    // in the wave.
    game->WaveKinds = "21";
    auto& b = game->Creatures[1];
    // Copying the whole creature puts kind 1 on the same point and leg as kind 2. Speed and Hidden
    // are set afterwards because the copy overwrites them.
    b = a;
    b.Speed = 38;
    b.Hidden = false;
    // Both stand at the same point: the press grabs kind 1 only.
    game->MouseDown({0, 0, a.X + 30, a.Y + 25});
    game->Update({});
    EXPECT_TRUE(b.InHand);
    EXPECT_FALSE(a.InHand);
    // Lets go of kind 1 first, so the next press starts with an empty hand.
    game->MouseUp({0, 0, 600, 100});
    game->Update({});

    game->MouseDown({0, 0, 600, 470});
    Frame();
    EXPECT_EQ(game->HandState, 2);
    int frames = 0;
    while (game->HandState == 2 && frames++ < 100) Frame();
    EXPECT_EQ(game->HandState, 1);
    EXPECT_GE(frames, 12);  // five frames of more than 60 ms
    EXPECT_FALSE(game->Pressed);
}

TEST_F(Poison, LegsRunInSinglePrecisionAndKindOneRestsOncePerLeg) {
    auto& c = Only(2, 1, 2);
    const uint32_t start = FrameTick;
    FrameTick += 137;
    game->Update({});
    // The offset of 46 and 30 pixels between creature and hole cancels out, so dx and dy are
    // simply the distance between the holes.
    const int32_t dx = P::HoleX(2) - (P::HoleX(1) - 46) - 46, dy = P::HoleY(2) - (P::HoleY(1) - 30) - 30;
    // The leg covers 40 times 0.007 pixels per millisecond, so 137 ms give about 38.36 pixels. The
    // sum is kept in float and in this order, because other rounding could shift the truncated
    // result by a pixel.
    const float d = float(FrameTick - start) * 40.0f * 0.007f;
    const float len = std::sqrt(float(dx) * float(dx) + float(dy) * float(dy));
    EXPECT_EQ(c.X, P::HoleX(1) - 46 + int32_t(float(dx) * d / len));
    EXPECT_EQ(c.Y, P::HoleY(1) - 30 - int32_t(float(-dy) * d / len));

    auto& r = Only(1, 1, 2);
    uint32_t pausedAt = 0;
    int pauses = 0;
    bool was = false;
    // Updates only: the drawing after the arrival would send out the next wave.
    for (int i = 0; i < 400 && !r.Hidden; ++i) {
        FrameTick += 20;
        game->Update({});
        // Counts only the change from moving to resting, so a rest that lasts many updates is one
        // pause.
        if (r.Paused && !was) {
            ++pauses;
            pausedAt = FrameTick;
            EXPECT_GT(r.X + 46, 300);
        }
        was = r.Paused;
        // During the first 300 ms of the rest X must equal StartX, so the leg's start has been
        // moved to the resting place.
        if (r.Paused && FrameTick - pausedAt <= 300) {
            EXPECT_EQ(r.X, r.StartX);
        }
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(r.Hidden);
    EXPECT_EQ(r.FromHole, 2);
}

TEST_F(Poison, TimeUpHidesTheCreaturesKeepsTheScoreAndEndsThreeSecondsLater) {
    game->Score = 9;
    while (game->SecondsLeft > 0 && FrameTick < 300'000) Frame();
    EXPECT_EQ(game->SecondsLeft, 0);
    EXPECT_EQ(MiniGameResult, 9);
    const uint32_t up = game->TimeUpAt;
    // Shows the creatures again so that the press has something to hit. The unchanged score at the
    // end then proves that a grab after the time is up counts for nothing.
    for (auto& c : game->Creatures) c.Hidden = false;
    PressOn(0);
    game->MouseUp({0, 0, 280, 400});
    while (counter.ends == 0 && FrameTick - up < 5000) Frame();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_GT(FrameTick - up, 3000u);
    EXPECT_EQ(game->Score, 9);
}

}  // namespace
