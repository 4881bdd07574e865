// The composition windows through the real wiring: the service row, the feature lists and the role open
// the recipe or category window; the pointer's finished animation goes on only while auto-compose runs.
#include <gtest/gtest.h>

#include "account/feature_confirm.h"
#include "app/compose_wiring.h"
#include "base/global.h"
#include "features/stalls/vosk_compos.h"
#include "featurewin/npc_services.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/recipe_fixture.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

struct ComposeWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        WireCompose();
        make<TVosk_ComPos>(fixtures::RecipeFile({{.product = 49055, .materials = {{1, 1}}}}));
    }
    void TearDown() override {
        for (auto* w : {static_cast<Tzor_GrBasic*>(find<TVosk_ComChooseForm1>()), static_cast<Tzor_GrBasic*>(find<TVosk_ComChooseForm2>())})
            if (w) {
                manager->SetModal(false, w);
                manager->RemoveForm(w);
            }
        destroy<TVosk_ComChooseForm2>();
        destroy<TVosk_ComChooseForm1>();
        manager->ProcessQueues();
        destroy<TVosk_ComPos>();
        UnwireCompose();
    }
};

TEST_F(ComposeWiring, OpenersReachTheWindowsOnTheirSelector) {
    TheWindowOpeners().Open(ServiceWindow::ComposeCategory, 201);
    ASSERT_NE(find<TVosk_ComChooseForm2>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm2>()->selector, 201);
    TheFeatureConfirmHooks().openRecipeCategory(99);
    EXPECT_EQ(find<TVosk_ComChooseForm2>()->selector, 99);  // the same window, rebuilt
    EXPECT_TRUE(find<TVosk_ComChooseForm2>()->freeFlag);
    TheFeatureConfirmHooks().openToolCategory(45006);
    ASSERT_NE(find<TVosk_ComChooseForm1>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm1>()->category, 25);
    OpenRoleComposeWindow(41002, true);
    EXPECT_EQ(find<TVosk_ComChooseForm1>()->category, 11);
}

TEST_F(ComposeWiring, TheFinishedAnimationGoesOnOnlyWhileAutomatic) {
    Made<Tzor_Cursor> cursor;
    WireComposeCursorHooks(*cursor);
    EXPECT_FALSE(cursor->hooks.continueComposition());
    TheWindowOpeners().Open(ServiceWindow::ComposeCategory, 99);
    auto* w = find<TVosk_ComChooseForm2>();
    EXPECT_FALSE(cursor->hooks.continueComposition());
    w->automatic = true;
    // No product chosen: the step does nothing and the loop stays armed until a refusal clears it.
    EXPECT_TRUE(cursor->hooks.continueComposition());
}

}  // namespace
