// The needle game on the frame tick: the groove and its edges, grabbing, checkpoints in any order and
// the win over the clock, the penalty after a fault and where the needle is put back, the lives, and
// the hazards on their curves (bees in game 9, creatures in game 19).
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "games/minigames/fyx_carvebee.h"
#include "media/zor_graph.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

class CarveBee : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 900'000;
        SeedClientRandom(9);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&counter);
        Start(0);
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Start(int32_t mode) {
        game = std::make_unique<Tfyx_CarveBee>(MiniGameArgs{mode ? 19 : 9, mode, 0});
        game->R1 = game->R2 = game->R3 = 0;
        // Hazards far away unless a test puts one on the needle.
        game->Y1 = game->Y2 = game->Y3 = -400;
    }
    // One frame with the pointer at (x, y).
    void Frame(int32_t x = 0, int32_t y = 0) {
        FrameTick += 20;
        game->Update({x, y, x - 74, y - 4});
        if (counter.ends == 0) game->Draw();
        game->BeeBox.fill({});  // the bees drawn this frame stay off the needle
    }
    void Place(int32_t x, int32_t y) {
        game->Needle.MoveTo(x, y);
        Frame();
    }

    EndCounter counter;
    std::unique_ptr<Tfyx_CarveBee> game;
    uint32_t saved_ = 0;
};

TEST_F(CarveBee, GrooveHoldsTheTipAndItsRightAndBottomEdgesAreOutside) {
    struct Case {
        int32_t x, y, segment;
    };
    for (const Case c : {Case{0, 250, 0}, Case{-30, 244, 0}, Case{23, 250, 0}, Case{24, 250, -1},
                         Case{20, 254, 0}, Case{20, 255, 1}, Case{652, 205, 68}, Case{653, 205, -1}}) {
        EXPECT_EQ(Tfyx_CarveBee::SegmentAt(c.x, c.y), c.segment) << c.x << "," << c.y;
    }
    Frame();
    EXPECT_EQ(game->State, Tfyx_CarveBee::OnGroove) << "the needle starts on the groove";
}

TEST_F(CarveBee, GrabOnlyInsideTheGrabBoxAndDraggingKeepsTheNeedleUnderThePointer) {
    // The grab box starts at (51, 287)-(59, 295).
    game->MouseDown({0, 0, 50, 290});
    EXPECT_EQ(game->Dragging, 0);
    game->MouseDown({0, 0, 59, 290});
    EXPECT_EQ(game->Dragging, 0);
    game->MouseDown({0, 0, 58, 294});
    ASSERT_EQ(game->Dragging, 1);
    EXPECT_EQ(game->GrabDX, -58);
    EXPECT_EQ(game->GrabDY, 250 - 294);
    Frame(58, 294);
    EXPECT_EQ(game->Needle.X, 0);
    EXPECT_EQ(game->Needle.Y, 250);
    Frame(60, 294);  // along segment 0
    EXPECT_EQ(game->Needle.X, 2);
    // Released and grabbed again elsewhere in the box: no jump.
    game->MouseUp({});
    game->MouseDown({0, 0, 54, 288});
    Frame(54, 288);
    EXPECT_EQ(game->Needle.X, 2);
    EXPECT_EQ(game->Needle.Y, 250);
}

TEST_F(CarveBee, CheckpointsCountInAnyOrderAndTheSixthWinsEvenAsTimeRunsOut) {
    for (int32_t i : {5, 0, 3, 1, 4}) Place(Tfyx_CarveBee::PutBackAt[size_t(i)].first, Tfyx_CarveBee::PutBackAt[size_t(i)].second);
    EXPECT_EQ(game->State, Tfyx_CarveBee::OnCheckpoint);
    Place(0, 250);  // leaving a checkpoint keeps it reached
    EXPECT_EQ(game->Reached, (std::array<uint8_t, 6>{1, 1, 0, 1, 1, 1}));
    FrameTick = game->EndTime + 1;
    Place(447, 404);
    EXPECT_EQ(game->State, Tfyx_CarveBee::Won);
    EXPECT_TRUE(game->Facts().succeeded);
    EXPECT_EQ(game->Dragging, 0);
    ASSERT_EQ(game->EndPending, 1);
    const uint32_t endAt = game->EndAt;
    while (counter.ends == 0 && FrameTick < endAt + 100) Frame();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_GT(FrameTick, endAt);
    EXPECT_LE(FrameTick, endAt + 20);
}

TEST_F(CarveBee, TimeOverWithoutAllCheckpointsFails) {
    FrameTick = game->EndTime;
    Frame();
    EXPECT_EQ(game->SecondsLeft, 0u);
    EXPECT_EQ(game->State, Tfyx_CarveBee::TimeOver);
    EXPECT_FALSE(game->Facts().succeeded);
    EXPECT_EQ(game->CounterInterval, 10);
}

TEST_F(CarveBee, FaultFreezesTheNeedleAndIsPunishedOnTheFiftySecondFrameThenTheFiftyFirst) {
    game->MouseDown({0, 0, 55, 291});
    Frame(55, 291);
    Frame(55, 280);  // off the groove: frozen there
    ASSERT_EQ(game->State, Tfyx_CarveBee::OffGroove);
    const int32_t frozenY = game->Needle.Y;
    int32_t frames = 1;  // the fault's first drawn frame was the one above
    while (game->Lives == 5 && frames < 100) Frame(55, 200), ++frames;
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(frozenY, 239);
    EXPECT_EQ(game->Needle.X, 0);
    EXPECT_EQ(game->Needle.Y, 250);
    EXPECT_EQ(game->Dragging, 0);
    // The next fault is punished one frame sooner.
    game->Needle.MoveTo(0, 200);
    frames = 0;
    while (game->Lives == 4 && frames < 100) Frame(), ++frames;
    EXPECT_EQ(frames, 51);
}

TEST_F(CarveBee, NeedleGoesBackToTheHighestCheckpointReached) {
    struct Case {
        std::set<int32_t> reached;
        int32_t x, y;
    };
    for (const Case& c : {Case{{}, 0, 250}, Case{{0}, 116, 196}, Case{{0, 2}, 447, 404}, Case{{1, 3}, 254, 118},
                          Case{{0, 1, 2, 3, 5}, 647, 205}}) {
        Start(0);
        for (int32_t i : c.reached) game->Reached[size_t(i)] = 1;
        game->PutNeedleBack();
        EXPECT_EQ(game->Needle.X, c.x);
        EXPECT_EQ(game->Needle.Y, c.y);
        Frame();
        EXPECT_NE(game->State, Tfyx_CarveBee::OffGroove) << "every put-back place lies on the groove";
    }
}

TEST_F(CarveBee, FourPenaltiesAreSurvivedAndTheFifthFaultFailsAtOnce) {
    game->Needle.MoveTo(0, 200);
    for (int32_t i = 0; i < 4; ++i) {
        const uint8_t lives = game->Lives;
        while (game->Lives == lives) {
            game->Needle.MoveTo(0, 200);
            Frame();
        }
    }
    EXPECT_EQ(game->Lives, 1);
    game->Needle.MoveTo(0, 200);
    Frame();
    EXPECT_EQ(game->State, Tfyx_CarveBee::Failed);
    EXPECT_EQ(game->EndPending, 1);
    EXPECT_FALSE(game->Facts().succeeded);
}

TEST_F(CarveBee, BeesFollowTheirCurvesAndHitOnlyInGameNine) {
    game->Y1 = -20, game->Y2 = -5, game->Y3 = 70;
    game->BeeSheet.Width = 800, game->BeeSheet.Height = 200;  // cells 100 x 100
    game->MoveBees();
    // Truncation toward zero: 102 x 219^2 / 40804 = 119.9 and -4 x 150 / 477 = -1.26.
    EXPECT_EQ(game->X1, 141);
    EXPECT_EQ(game->X2, 439);
    EXPECT_EQ(game->X3, 566);  // 550 + sqrt(|16900 - 129^2|) = 566.09
    EXPECT_EQ(game->BeeBox[0].Left, 141 - 72);
    EXPECT_EQ(game->BeeBox[0].Right, 141 - 72 + 100 - 30);
    EXPECT_EQ(game->BeeBox[0].Bottom, -19 + 18 + 100 - 34);
    // Bee 3's circle: at phase 130 it is at the right of (550, 200) with radius 130.
    for (int32_t i = 1; i < 130; ++i) game->MoveBees();
    EXPECT_EQ(game->Y3, 200);
    EXPECT_EQ(game->X3, 680);
    // A bee box on the tip: a hit in game 9, nothing in game 19.
    for (int32_t mode : {0, 1}) {
        Start(mode);
        game->BeeBox[1] = {-5, 245, 5, 255};
        game->Update({});
        EXPECT_EQ(game->State, mode == 0 ? Tfyx_CarveBee::HazardHit : Tfyx_CarveBee::OnGroove);
        if (mode == 0) { EXPECT_EQ(game->HitText, "刺到蜜蜂"_gbk); }
        // While the hit flag stands the needle counts as off the groove.
        game->BeeBox.fill({});
        game->Update({});
        EXPECT_EQ(game->State, mode == 0 ? Tfyx_CarveBee::OffGroove : Tfyx_CarveBee::OnGroove);
    }
}

TEST_F(CarveBee, CreaturesHitThroughTheirBodyBoxesInGameNineteen) {
    Start(1);
    Tfyx_Insect& spider = game->Creatures[2];
    spider.Sheet.Width = 400, spider.Sheet.Height = 800;  // cells 100 x 100: the body box is 25 x 25
    spider.SetPosition(-100, 190);
    // The body box is (-40, 250)-(-15, 275); the tip is tested 87 pixels to its right.
    EXPECT_TRUE(spider.HitTest(-127, 250));
    EXPECT_FALSE(spider.HitTest(-102, 250));
    game->Needle.MoveTo(-127 + 100, 250);
    spider.SetPosition(0, 190);
    game->Update({});
    EXPECT_EQ(game->State, Tfyx_CarveBee::HazardHit);
    EXPECT_EQ(game->HitText, "刺到蜘蛛"_gbk);
    // The snake's chain of seven boxes, facing direction 2: (x + k cw, y + 3 ch)-(x + (k+1) cw, y + 5 ch).
    Tfyx_Insect& snake = game->Creatures[0];
    snake.Sheet.Width = 640, snake.Sheet.Height = 1280;  // cw = ch = 10
    snake.Direction = 2;
    snake.SetPosition(100, 100);
    EXPECT_TRUE(snake.HitTest(140 - 87, 130));
    EXPECT_TRUE(snake.HitTest(149 - 87, 149));
    EXPECT_FALSE(snake.HitTest(110 + 140 - 87, 130)) << "past the seventh box";
    EXPECT_FALSE(snake.HitTest(140 - 87, 150));
}

}  // namespace
