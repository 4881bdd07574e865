// The head scene effect ends when the server has taken the request it waited for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_scene_host.h"
#include "world/zor_scene.h"

TEST(SceneEndEffect, DropsTheHeadOnlyWhenOneIsQueuedAndAlwaysStopsRunning) {
    Tzor_SceneCtrl scene;
    ScriptedSceneHost h;

    scene.queuedEffects = 2;
    scene.effectRunning = true;
    scene.EndEffect();
    EXPECT_EQ(scene.queuedEffects, 1u);
    EXPECT_FALSE(scene.effectRunning);

    scene.queuedEffects = 0;
    scene.effectRunning = true;
    scene.EndEffect();
    EXPECT_EQ(scene.queuedEffects, 0u);
    EXPECT_FALSE(scene.effectRunning);
}
