// The kit's frame animation and the random path, on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "ui/kit_animation.h"
#include "ui/random_path.h"
#include "ui/ui_fixture.h"

namespace {

// Steps a frame animation that follows a path, and a random walk over a graph of nodes, on a clock
// the tests move by hand. A test advances the time, calls Tick or Step, and then reads the
// position, the frame or the recorded events. The animation reports through callbacks that Record
// joins into one log; the walk is read from its fields and GetPosition.
class KitAnimation : public uitest::UiBench {
protected:
    TB_Animation anim;
    std::vector<std::string> events;
    // One list for all four callbacks lets a test check the order between different kinds of
    // event, not just their number.
    void Record() {
        anim.OnWaypoint = [this](int32_t, int32_t w) { events.push_back("w" + std::to_string(w)); };
        anim.OnPathEnd = [this](int32_t) { events.push_back("end"); };
        anim.OnLoop = [this](int32_t) { events.push_back("loop"); };
        anim.OnFramesEnd = [this](int32_t) { events.push_back("frames end"); };
    }
};

TEST_F(KitAnimation, ALegOf65PixelsAt130PixelsASecond) {
    Record();
    anim.SetSpeed(130);
    // The second point repeats the first and so makes a leg of no length; the third lies 40 pixels
    // up, as y grows downwards.
    anim.SetPath({{65, 0}, {65, 0}, {65, -40}});
    EXPECT_TRUE(anim.Moving);
    EXPECT_EQ(anim.Direction, 1);
    int frames = 0;
    // The cap ends the loop if no event ever comes.
    while (events.empty() && frames < 100) {
        Advance(20);
        anim.Tick();
        ++frames;
    }
    // 130 px/s x 0.48 s = 62.4 -> 62; x 0.50 s = 65: the waypoint is reached on the 25th frame.
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(anim.X, 65);
    EXPECT_EQ(anim.Y, 0);
    // The repeated waypoint is skipped without an event; the next leg goes straight up (class 1).
    EXPECT_EQ(anim.WaypointIndex, 2);
    EXPECT_EQ(anim.Direction, 1);
    // 40 pixels at 130 a second take about 0.31 s, which is 16 of the 20 frames allowed.
    for (int i = 0; i < 20 && anim.Moving; ++i) {
        Advance(20);
        anim.Tick();
    }
    // The last waypoint gives its own event before the end of the path is reported.
    EXPECT_EQ(events, (std::vector<std::string>{"w0", "w2", "end"}));
    EXPECT_EQ(anim.Y, -40);
    EXPECT_FALSE(anim.Moving);
}

TEST_F(KitAnimation, FramesEndOrLoop) {
    Record();
    anim.SetupFrames(1, 8, 40, {7});
    anim.StartFrames();
    std::vector<int> seen;
    for (int i = 0; i < 30 && anim.FramesRunning; ++i) {
        // 41 ms is just over the 40 ms of a frame, so each tick moves on by one.
        Advance(41);
        anim.Tick();
        seen.push_back(anim.FramePos);
    }
    // Frame 7 is held for its own time: the seventh tick reaches it and the eighth ends the run
    // without changing it.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7}));
    EXPECT_EQ(events, std::vector<std::string>{"frames end"});
    anim.Loop = true;
    anim.RestartFrames();
    // The eighth tick, which ended the run above, now wraps to frame 0 and reports a loop.
    for (int i = 0; i < 8; ++i) {
        Advance(41);
        anim.Tick();
    }
    EXPECT_EQ(anim.FramePos, 0);
    EXPECT_EQ(events.back(), "loop");
    anim.width = 12;
    anim.height = 10;
    anim.Draw();
    ASSERT_EQ(painter.pics.size(), 1u);
    EXPECT_EQ(painter.pics[0].src, (UiRect{0, 0, 12, 10}));
}

class RandomPath : public uitest::UiBench {};

TEST_F(RandomPath, LegsAndTurns) {
    Tzor_RandomPath path;
    path.speed = 0.004f;
    path.from = 0;
    path.target = 1;
    // Both times start at the current tick, so the first Step sees exactly 2000 ms.
    path.legStart = FrameTick;
    path.lastPhaseFlip = FrameTick;
    Advance(2000);
    path.Step();
    int32_t x = 0, y = 0;
    path.GetPosition(x, y);
    EXPECT_EQ(x, 43);
    EXPECT_EQ(y, 23);
    EXPECT_EQ(path.phase, 1);
    // At 0.004 pixels a millisecond, 2000 ms gave 8 pixels and 4500 ms give 18, taking y from 23
    // to 33. At 4499 ms the leg must still be running.
    Advance(2499);
    path.Step();
    EXPECT_EQ(path.target, 1);
    Advance(1);
    path.Step();
    path.GetPosition(x, y);
    EXPECT_EQ(y, 33);
    EXPECT_EQ(path.from, 1);
    EXPECT_NE(path.target, 0);  // never back from a crossing

    // The dead end turns back; a two-way node goes through.
    struct Case {
        int32_t from, at, next;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{9, 12, 10}, Case{10, 12, 9}}) {
        path.from = c.from;
        path.target = c.at;
        // ChooseNext makes the old target the new start and then picks a target: 9 to 12 becomes
        // 12 to 10.
        path.ChooseNext();
        EXPECT_EQ(path.from, c.at);
        EXPECT_EQ(path.target, c.next);
    }
    // From every crossing, over many draws, every neighbour but the one it came from is chosen.
    SeedClientRandom(7);
    for (int32_t n = 0; n < Tzor_RandomPath::NodeCount; ++n) {
        const auto& node = path.nodes[static_cast<size_t>(n)];
        if (node.neighbourCount < 3) continue;
        // Indexed by node number, so the 16 counters must cover NodeCount.
        std::vector<int> hits(16, 0);
        // With at least two candidates and 200 draws, a neighbour left at zero hits is hardly
        // chance.
        for (int k = 0; k < 200; ++k) {
            path.from = node.neighbours[0];
            path.target = n;
            path.ChooseNext();
            ++hits[static_cast<size_t>(path.target)];
        }
        EXPECT_EQ(hits[static_cast<size_t>(node.neighbours[0])], 0);
        for (int32_t i = 1; i < node.neighbourCount; ++i) EXPECT_GT(hits[static_cast<size_t>(node.neighbours[static_cast<size_t>(i)])], 0);
    }
}

TEST_F(RandomPath, ALateFrameEndsTheLegAtOnce) {
    Tzor_RandomPath path;
    path.speed = 0.004f;
    SeedClientRandom(3);
    path.StartAtRandomNode();
    const int32_t target = path.target;
    // 60 seconds are worth 240 pixels, yet the position must stop exactly on the target node.
    Advance(60000);
    path.Step();
    int32_t x = 0, y = 0;
    path.GetPosition(x, y);
    EXPECT_EQ(x, path.nodes[static_cast<size_t>(target)].x);
    EXPECT_EQ(y, path.nodes[static_cast<size_t>(target)].y);
    // The time left over is dropped: the next leg starts at the current tick.
    EXPECT_EQ(path.legStart, FrameTick);
    EXPECT_EQ(path.phase, 1);  // one flip per frame at most
}

}  // namespace
