// Against the practice server: once the game windows are up, the rules hold their copy of the data
// root, and a banner of the sect-war map opens the item showcase on its group's prizes.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "features/tablegames/bolk_unit.h"
#include "hud/bolk_normalform.h"
#include "media/zor_file.h"
#include "player/item_use_frame.h"
#include "player/rule_tables.h"
#include "world/zor_npc.h"

namespace {

struct RulesWiring : GameRoad {
    void TearDown() override {
        TBolk_NormalForm::CloseInstance();
        GameRoad::TearDown();
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1 && Routed(119) >= 1; }));
    }
};

TEST_F(RulesWiring, TheRulesKeepTheDataRootWhileTheGameRuns) {
    EnterGame();
    EXPECT_EQ(RuleModulePath(), DataRoot());
}

TEST_F(RulesWiring, ABannerShowsItsGroupOfPrizesInTheShowcase) {
    EnterGame();
    const auto& open = Tzor_NPCManager::Hooks().openBannerItems;
    ASSERT_TRUE(open);
    open(2);
    TBolk_NormalForm* w = find<TBolk_NormalForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode, 2);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->showcaseCells[0]->ItemNumber(), 34744);
    EXPECT_EQ(w->showcaseCells[7]->ItemNumber(), 34804);
    // A second banner replaces the window rather than stacking another one.
    open(3);
    ASSERT_EQ(find<TBolk_NormalForm>()->showcaseCells[0]->ItemNumber(), 34766);
}

}  // namespace
