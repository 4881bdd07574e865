// The battle's drifting fog: placed at random around the field offset, a step of (-5, -2) every 100 ms
// on the frame clock, and back in from the lower right once out by the left or the top.
#include <gtest/gtest.h>

#include "base/random.h"
#include "platform/clock.h"
#include "world/moving_pic.h"

TEST(MovingFog, DriftsEvery100MsAndComesBackFromTheLowerRight) {
    platform::ManualClock clock;
    SeedClientRandom(7);
    Tmirv_MovingPic fog(50, 20);  // no archive: the places still run
    for (int i = 0; i < Tmirv_MovingPic::Count; ++i) {
        EXPECT_GE(fog.x[i], 50 - 200);
        EXPECT_LT(fog.x[i], 50 + 1000);
        EXPECT_GE(fog.y[i], 20 - 200);
        EXPECT_LT(fog.y[i], 20 + 600);
        EXPECT_FALSE(fog.pictures[i].Loaded);
    }
    fog.x = {0, 0, 0, 0};
    fog.y = {0, 0, 0, 0};
    fog.Update();  // the first update marks the stopwatch
    EXPECT_EQ(fog.x[0], 0);
    clock.Advance(99);
    fog.Update();
    EXPECT_EQ(fog.x[0], 0);
    clock.Advance(1);
    fog.Update();
    EXPECT_EQ(fog.x[0], -5);
    EXPECT_EQ(fog.y[0], -2);
    fog.x[1] = -398;  // one more step takes it out by the left
    fog.y[2] = -299;  // and this one out by the top
    fog.Update();     // the stopwatch counts again from the next mark
    clock.Advance(100);
    fog.Update();
    for (int i : {1, 2}) {
        EXPECT_GE(fog.x[i], 700) << i;
        EXPECT_LT(fog.x[i], 1500) << i;
        EXPECT_GE(fog.y[i], 350) << i;
        EXPECT_LT(fog.y[i], 750) << i;
    }
    EXPECT_EQ(fog.x[3], -10);
    Tzor_PlainPic unloaded;
    fog.Draw(0, 0, unloaded);  // nothing to draw into: no fault
}
