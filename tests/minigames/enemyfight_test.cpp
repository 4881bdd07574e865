// Dodging arrows on the manual frame clock: the figure pulled inside its triangular yard, the hit test
// of the arrow tips, the archers' legs and arrows, and the two decisions.
#include <gtest/gtest.h>

#include <string>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/enemyfight.h"
#include "media/zor_graph.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

// Tests the arrow-dodging game both in whole frames and one part at a time, calling the player's
// step, the hit check or the archers' update directly. Positions follow from the time since a
// stored tick, so the tests set those ticks and start points by hand to get a step of known
// length. Player, archers and arrows belong to one TDodgeArrows, and a hit or the clock running
// out writes the shared MiniGameResult.
struct DodgeTest : ::testing::Test {
    EndCounter host;
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        FrameTick = 90'000;
        SeedClientRandom(5);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        MiniGameResult = -1;
    }
    void TearDown() override {
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    void Frame(TDodgeArrows& g, MiniGamePointer p = {}, uint32_t ms = 20) {
        FrameTick += ms;
        g.Update(p);
        if (host.ends == 0) g.Draw();
    }
    // Every arrow far from the figure, so that no hit decides the game.
    static void ArrowsAway(TDodgeArrows& g) {
        // The start moves along with the arrow, so a position worked out from the start stays far
        // away too. With ArrowOut at 0 the arrow is not due to be relaunched from its archer.
        for (ArcherRecord& a : g.Archers) a.ArrowX = a.ArrowStartX = -5000, a.ArrowOut = 0;
    }
};

TEST_F(DodgeTest, StartsInsideTheYardAndThePointerIsClampedToIt) {
    for (int32_t i = 0; i < 20; ++i) {
        TDodgeArrows g;
        EXPECT_LT(560 - 3 * g.Player->X / 4, g.Player->Y);
        EXPECT_TRUE(g.Player->X >= 1 && g.Player->X <= 639 && g.Player->Y >= 1 && g.Player->Y <= 399);
    }
    struct Case {
        int32_t x, y, tx, ty;
    };
    // x first, then the diagonal, then y <= 435.
    for (const Case& c : {Case{0, 0, 135, 435}, Case{700, 0, 600, 120}, Case{300, 500, 300, 435},
                          Case{400, 300, 400, 300}, Case{500, 100, 500, 195}}) {
        SCOPED_TRACE("pointer " + std::to_string(c.x) + ", " + std::to_string(c.y));
        TDodgeArrows g;
        g.Player->X = g.Player->Y = 250;  // off both target axes
        g.Player->DrawnAt = FrameTick - 10'000;  // a step long enough to arrive
        g.Player->Update(c.x, c.y, 60);
        // X and Y are the figure's corner; adding the anchor gives the point that is steered to
        // the pointer.
        EXPECT_EQ(g.Player->X + g.Player->AnchorX, c.tx);
        EXPECT_EQ(g.Player->Y + g.Player->AnchorY, c.ty);
    }
}

TEST_F(DodgeTest, FigureWalksAtAFixedPaceTowardThePointer) {
    TDodgeArrows g;
    g.Player->X = 200, g.Player->Y = 300;
    g.Player->DrawnAt = FrameTick - 100;  // 35 pixels along the leg
    // The anchor is (54, 72), so this pointer asks for a corner at (500, 300). The leg is level,
    // and 100 ms move x by 35 and leave y alone.
    g.Player->Update(200 + 54 + 300, 300 + 72, 60);
    EXPECT_EQ(g.Player->X, 235);
    EXPECT_EQ(g.Player->Y, 300);
    g.Player->Hit = 1;
    g.Player->Update(0, 0, 60);
    EXPECT_EQ(g.Player->X, 235) << "a hit figure stands still";
}

TEST_F(DodgeTest, ArrowTipsHitInsideTheFigureBoxOnly) {
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    // The box runs from +37 to +65 across and +36 to +84 down, edges included; each miss is one
    // pixel outside on one axis.
    for (const Case& c : {Case{37, 36, true}, Case{36, 36, false}, Case{37, 35, false}, Case{65, 84, true},
                          Case{66, 84, false}, Case{65, 85, false}}) {
        SCOPED_TRACE("tip at +" + std::to_string(c.dx) + ", +" + std::to_string(c.dy));
        TDodgeArrows g;
        ArrowsAway(g);
        g.Archers[6].ArrowX = g.Player->X + c.dx - 86;  // the tip is at (ArrowX + 86, ArrowY + 44)
        g.Archers[6].ArrowY = g.Player->Y + c.dy - 44;
        // Called without a frame, so neither the arrow nor the figure moves before the check.
        g.Player->CheckArrowHit();
        EXPECT_EQ(g.Player->Hit, c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(MiniGameResult, 0);
        }
    }
}

TEST_F(DodgeTest, ArchersShootAfterTwoSecondsAndAgainOnlyOnceTheArrowLeft) {
    TDodgeArrows g;
    g.Player->X = 600, g.Player->Y = 420;  // low right: out of the arrows' way long enough
    // 90 frames make 1,800 ms, still short of two seconds; the next loop allows up to 2,200.
    for (int32_t i = 0; i < 90; ++i) Frame(g, {600 + 54, 420 + 72});
    EXPECT_EQ(g.Fight->Arrows->Started, 0);
    for (int32_t i = 0; i < 20 && !g.Fight->Arrows->Started; ++i) Frame(g, {600 + 54, 420 + 72});
    ASSERT_EQ(g.Fight->Arrows->Started, 1);
    ArcherRecord& a = g.Archers[0];
    const int32_t startX = a.ArrowStartX;
    Frame(g, {654, 492}, 100);
    EXPECT_EQ(a.ArrowX - a.ArrowStartX, a.ArrowY - a.ArrowStartY) << "45 degrees down and to the right";
    EXPECT_EQ(a.ArrowStartX, startX) << "no new arrow while the last is in flight";
    // Puts the start of the flight at (700, 700), below the 600-pixel scene, so that the next
    // frame finds the arrow gone.
    a.ArrowStartX = a.ArrowStartY = 700;
    a.FlightAt = FrameTick;
    Frame(g, {654, 492}, 100);
    EXPECT_EQ(a.ArrowOut, 1);
    // Another arrow may have hit the figure meanwhile; the mark is cleared before the relaunch is
    // tested.
    g.Player->Hit = 0;
    // Leaving and relaunching take two frames: one sets ArrowOut, the next clears it and starts
    // from the archer's current place.
    Frame(g, {654, 492});
    EXPECT_EQ(a.ArrowOut, 0);
    EXPECT_EQ(a.ArrowStartX, a.X + 20) << "relaunched from the archer";
}

TEST_F(DodgeTest, ArchersTurnOnPassingTheirDestinationOnEitherAxis) {
    TDodgeArrows g;
    ArcherRecord& a = g.Archers[3];
    a.DirX = 10, a.DirY = -10;
    // The archer heads right and up. Passing the target on x alone is enough to give it a new
    // destination on both axes.
    a.X = a.DestX + 1;  // passed on x only
    const int32_t oldX = a.DestX, oldY = a.DestY;
    g.Fight->Update();
    EXPECT_NE(a.DestX, oldX);
    EXPECT_NE(a.DestY, oldY);
    EXPECT_EQ(a.LegAt, FrameTick);
    EXPECT_EQ(a.DirX, a.DestX - a.StartX - 54);
}

TEST_F(DodgeTest, ClockAtZeroWinsButAHitInThatFrameLoses) {
    for (bool hitToo : {false, true}) {
        SCOPED_TRACE(hitToo ? "hit in the last frame" : "clean");
        host.ends = 0;
        TDodgeArrows g;
        ArrowsAway(g);
        g.Fight->SecondsLeft = 1;
        // The frame's 20 ms bring this to 1,010, so the last second runs out in that very frame.
        g.Fight->SecondAt = FrameTick - 990;
        if (hitToo) {
            g.Archers[2].ArrowX = g.Player->X + 40 - 86;
            g.Archers[2].ArrowY = g.Player->Y + 40 - 44;
            // With speed 0 and its start at its present place, the arrow keeps its tip at +40, +40
            // through the frame's update.
            g.Fight->Arrows->Speed = 0;
            g.Fight->Arrows->Started = 1;
            g.Archers[2].ArrowStartX = g.Archers[2].ArrowX, g.Archers[2].ArrowStartY = g.Archers[2].ArrowY;
        }
        // The pointer rests on the figure's own anchor, so it asks for no walk unless the yard's
        // limits shift the target.
        Frame(g, {g.Player->X + 54, g.Player->Y + 72});
        EXPECT_EQ(g.Fight->SecondsLeft, 0);
        EXPECT_EQ(MiniGameResult, hitToo ? 0 : 1);
        EXPECT_EQ(g.Player->Hit, hitToo ? 1 : 0);
        Frame(g, {}, 3000);
        EXPECT_EQ(host.ends, 0);
        Frame(g, {}, 1);
        EXPECT_EQ(host.ends, 1);
    }
}

}  // namespace
