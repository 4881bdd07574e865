// The branch of a kind-26 mini-game: the result runs the effect's event for a win or a loss, and a
// script that names no such effect or event ends the game without a branch instead of failing.
#include <gtest/gtest.h>

#include "app/games_wiring.h"
#include "base/global.h"
#include "games/minigames/minigame_host.h"
#include "support/event_writer.h"
#include "support/games_keeper.h"
#include "support/scripted_scene_host.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

TEST(MiniGameBranchWiring, TheResultRunsTheWinOrLossEventAndABadScriptBranchesNowhere) {
    ScriptedSceneHost host;
    auto& pack = make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
    auto& scene = make<Tzor_SceneCtrl>();
    // Effects: 0 the game (won: event 1, lost: event 2, and event 9 that does not exist), 1 and 2 notices.
    ASSERT_TRUE(pack.ReadTables(EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1}), EventRecord(1, {}, {2})},
                                            {},
                                            {EffectGameBranch(28, 1, 2), EffectNumber(14, 11), EffectNumber(14, 12),
                                             EffectGameBranch(28, 9, 2)})));
    const auto branch = RunMiniGameBranch;
    for (auto [result, number] : {std::pair{1, 11}, std::pair{0, 12}}) {
        scene.ClearEffects();
        branch(result, 0);
        ASSERT_EQ(scene.Effects.size(), 1u) << result;
        EXPECT_EQ(scene.Effects.back()->number, number);
    }
    scene.ClearEffects();
    branch(2, 0);  // neither a win nor a loss
    EXPECT_TRUE(scene.Effects.empty());
    EXPECT_NO_THROW(branch(1, 3));   // the won event does not exist
    EXPECT_NO_THROW(branch(1, 40));  // nor does the effect
    EXPECT_TRUE(scene.Effects.empty());
    destroy<Tzor_SceneCtrl>();
    destroy<TVosk_EventPack>();
}

}  // namespace
