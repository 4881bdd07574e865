// The head scene effect ends when the server has taken the request it waited for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_scene_host.h"
#include "world/zor_scene.h"

TEST(SceneEndEffect, DropsTheHeadOnlyWhenOneIsQueuedAndAlwaysStopsRunning) {
    Tzor_SceneCtrl scene;
    std::vector<std::string> calls;
    ScriptedSceneHost h;
    h.dropHeadEffect = [&] { calls.push_back("drop"); };
    h.clearScriptEffectRunning = [&] { calls.push_back("script"); };

    scene.queuedEffects = 2;
    scene.effectRunning = true;
    scene.EndEffect();
    EXPECT_EQ(scene.queuedEffects, 1u);
    EXPECT_FALSE(scene.effectRunning);
    EXPECT_EQ(calls, (std::vector<std::string>{"drop", "script"}));

    calls.clear();
    scene.queuedEffects = 0;
    scene.effectRunning = true;
    scene.EndEffect();
    EXPECT_EQ(scene.queuedEffects, 0u);
    EXPECT_FALSE(scene.effectRunning);
    EXPECT_EQ(calls, (std::vector<std::string>{"script"}));
}
