// The race course's markers, the start line's horses and the small role questions.
#include <gtest/gtest.h>

#include "base/global.h"
#include "player/race_markers.h"
#include "player/zor_role.h"

namespace {

// Checks where the course markers and the start line's horses are drawn, from the role's lane and
// step and the view's top left corner. The course table gives a world position, and the drawing
// functions subtract the view from it. Frames, slide and start flag live in one shared RaceMarkers
// object, so SetUp resets it and TearDown resets it together with the hooks.
struct Race : ::testing::Test {
    Made<Tzor_Role> role;
    void SetUp() override { TheRaceMarkers() = RaceMarkers{}; }
    void TearDown() override {
        TheRaceMarkers() = RaceMarkers{};
        TheRaceMarkerHooks() = RaceMarkerHooks{};
    }
};

TEST_F(Race, TheCourseTableHoldsItsFixedPointsAndNothingOutside) {
    const AspectPoint first = *AspectPointAt(1, 1), second = *AspectPointAt(1, 2), third = *AspectPointAt(3, 1);
    EXPECT_EQ(std::tuple(first.x, first.y, first.picture), std::tuple(7392, 2352, 3));
    EXPECT_EQ(std::tuple(second.x, second.y, second.picture), std::tuple(8688, 2064, 11));
    EXPECT_EQ(std::tuple(third.x, third.y, third.picture), std::tuple(7728, 2448, 7));
    // Picture 255 marks an entry without a marker. Index 75 still exists in the four groups, while
    // 76 lies outside and gives an empty result.
    for (int32_t g = 1; g <= 4; ++g) EXPECT_EQ(AspectPointAt(g, 75)->picture, 255) << "group " << g << " ends before 75";
    EXPECT_FALSE(AspectPointAt(0, 1));
    EXPECT_FALSE(AspectPointAt(5, 1));
    EXPECT_FALSE(AspectPointAt(1, 76));
    EXPECT_EQ(LanePositionOf(1)->y, 2208);
    EXPECT_EQ(LanePositionOf(7)->y, 2496);
    EXPECT_EQ(LanePositionOf(4)->x, 7104);
    EXPECT_FALSE(LanePositionOf(8));
}

TEST_F(Race, TheMarkerShowsOnlyInsideTheView) {
    role->raceLane = 1;
    role->raceStep = 1;  // (7392, 2352)
    struct Case {
        int32_t viewX, viewY;
        bool drawn;
    };
    // Both edges belong to the view: an offset of 0 or of 800 across and 540 down is drawn, while
    // 801, 541 or -1 is not.
    for (const Case& c : {Case{7392 - 800, 2352 - 540, true}, Case{7392 - 801, 2000, false}, Case{7392, 2352, true},
                          Case{7393, 2352, false}, Case{7000, 2352 - 541, false}}) {
        const auto d = PlaceAspectMarker(*role, c.viewX, c.viewY);
        EXPECT_EQ(d.has_value(), c.drawn) << c.viewX << ", " << c.viewY;
        if (d) { EXPECT_EQ(std::tuple(d->x, d->y, d->width, d->height), std::tuple(7392 - c.viewX, 2352 - c.viewY, 102, 68)); }
    }
    role->raceStep = 75;  // picture 255
    EXPECT_FALSE(PlaceAspectMarker(*role, 7000, 2000));
    role->raceLane = 9;
    EXPECT_FALSE(PlaceAspectMarker(*role, 7000, 2000));
}

TEST_F(Race, MarkerFramesStepOnlyAfterMoreThan100Ms) {
    RaceMarkers& m = TheRaceMarkers();
    m.animationMs = 1000;
    // Exactly 100 ms is too little, and the refused step leaves the timer at 1000. That is why the
    // call at 1101, only 1 ms later, already counts 101 ms and advances.
    StepAspectAnimation(1100);
    EXPECT_EQ(m.frameA, 0);
    uint32_t now = 1000;
    for (int step = 1; step <= 4; ++step) {
        now += 101;
        StepAspectAnimation(now);
        EXPECT_EQ(m.frameA, step % 4);
        EXPECT_EQ(m.frameB, step % 2);
    }
    // The finish marker is the wide one, drawn from frame B.
    role->raceLane = 1;
    int32_t last = 1;
    while (AspectPointAt(1, last + 1)->picture != 255) ++last;
    role->raceStep = static_cast<uint8_t>(last);
    const AspectPoint finish = *AspectPointAt(1, last);
    EXPECT_EQ(finish.picture, 0);
    m.frameB = 1;
    const auto d = PlaceAspectMarker(*role, finish.x, finish.y);
    ASSERT_TRUE(d);
    // Frame B is 1, so the source starts one picture width in, at 1 * 162.
    EXPECT_EQ(std::tuple(d->width, d->height, d->frameX), std::tuple(162, 95, 162));
}

TEST_F(Race, TheServersHorsesStandThenSlideOffInTheirLanes) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> drawn;  // figure, x, direction
    TheRaceMarkerHooks().drawFigure = [&](int32_t figure, int32_t x, int32_t, int32_t direction) {
        drawn.emplace_back(figure, x, direction);
    };
    role->raceShown = true;
    role->raceStep = 1;
    // A horse's figure is its id less 100,000,000, so 100,020,708 draws figure 20708. It stands at
    // 7104 - 7000 = 104.
    role->raceLineup[0].id = 100'020'708;
    role->raceLineup[1].id = 100'020'709;
    role->raceLineup[2].id = 100'000'000;  // a player: drawn by its own character
    DrawLaneFigures(*role, 7000, 2000);
    EXPECT_EQ(drawn, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{20708, 104, 5}, {20709, 104, 5}}));
    TheRaceMarkers().startFlag = 1;
    int frames = 0;
    // The horses are drawn twelve times before they are gone, and the slide ends at 240, which
    // makes 20 for each drawn frame. The cap of 20 ends the loop should they never vanish.
    for (; frames < 20; ++frames) {
        drawn.clear();
        DrawLaneFigures(*role, 7000, 2000);
        if (drawn.empty()) break;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(TheRaceMarkers().slide, 240);
    role->raceStep = 2;
    TheRaceMarkers().startFlag = 0;
    drawn.clear();
    DrawLaneFigures(*role, 7000, 2000);
    EXPECT_TRUE(drawn.empty()) << "past the start line nothing is drawn";
}

}  // namespace
