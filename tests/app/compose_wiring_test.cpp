// The composition windows through the real wiring: the service row, the feature lists and the role open
// the recipe or category window; the pointer's finished animation goes on only while auto-compose runs;
// composing with low spirit eats the spirit food of the shortcut pages first; the sea beast's special
// recipes wait for the beast level its message brings.
#include <gtest/gtest.h>

#include "account/feature_confirm.h"
#include "app/compose_wiring.h"
#include "crafts/compose_links.h"
#include "crafts/crafts_slice.h"
#include "world/crafts_services.h"
#include "base/global.h"
#include "features/stalls/vosk_compos.h"
#include "featurewin/npc_services.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "base/bytes.h"
#include "handlers/routing.h"
#include "sea/sea_base.h"
#include "support/captured_notices.h"
#include "player/shortcut_store.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/recipe_fixture.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

struct ComposeWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        CraftsServicesSlot().Install(&TheCraftsSlice());
        WireCompose();
        WireCompositionFacts();
        make<TVosk_ComPos>(fixtures::RecipeFile({{.product = 49055, .materials = {{1, 1}}}, {.product = 49060, .materials = {{1, 1}}}}));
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
        UnwireCompositionFacts();
        UnwireCompose();
        ResetSeaBaseState();
        CraftsServicesSlot().Install(nullptr);
    }
};

TEST_F(ComposeWiring, OpenersReachTheWindowsOnTheirSelector) {
    TheWindowOpeners().Open(ServiceWindow::ComposeCategory, 201);
    ASSERT_NE(find<TVosk_ComChooseForm2>(), nullptr);
    EXPECT_EQ(find<TVosk_ComChooseForm2>()->selector, 201);
    TheCraftsServices().OpenRecipeWindow(99);
    EXPECT_EQ(find<TVosk_ComChooseForm2>()->selector, 99);  // the same window, rebuilt
    EXPECT_TRUE(find<TVosk_ComChooseForm2>()->freeFlag);
    TheCraftsServices().OpenCategoryWindow(45006);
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

TEST_F(ComposeWiring, LowSpiritEatsTheSpiritFoodOfTheShortcutPagesBeforeComposing) {
    // 28003 restores 40 spirit in its third effect; it lies on saved page 1.
    std::string food = fixtures::ItemRecordBytes(fixtures::MakeItem(28003, "food", 30));
    bytes::SetLE(food, itemrec::Effects + 16, uint32_t{26}, 4);
    bytes::SetLE(food, itemrec::Effects + 20, uint32_t{40}, 4);
    items->SetRecord(1, food);
    std::vector<uint8_t> saved(static_cast<size_t>(Tzor_Role::ShortcutPages) * 8 * ShortcutSlot::Bytes, 0);
    WriteSavedShortcut(saved, 1, 0, {28003, 7, 5, 1, 0, 0, 1});
    std::vector<std::string> uses;
    ScriptedRoleHost host;
    host.savedShortcuts = [&] { return &saved; };
    host.sendUseRequest = [&](uint16_t item, uint16_t, uint8_t, uint8_t count, int32_t) {
        uses.push_back(std::to_string(item) + " x" + std::to_string(count));
    };
    role->StoreAttr(25, 500);
    role->StoreAttr(26, 20);
    TheWindowOpeners().Open(ServiceWindow::ComposeCategory, 99);
    auto* w = find<TVosk_ComChooseForm2>();
    ASSERT_NE(w, nullptr);
    w->ShowRequirements(49055);
    TVosk_ComChooseForm2::lastComposeTime.reset();
    w->ComposeClick();
    EXPECT_EQ(uses, std::vector<std::string>{"28003 x1"});
    EXPECT_EQ(ReadSavedShortcut(saved, 1, 0).item, 0);
}

TEST_F(ComposeWiring, TheSeaBeastsRecipeWaitsForTheLevelItsMessageBrings) {
    // 49060 is the beast's third recipe: it needs level 2. The level comes with 194/4 (level, feed value,
    // extra); before any such message the beast counts as level 0.
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    role->StoreAttr(25, 500);
    role->StoreAttr(26, 100);
    auto compose = [&] {
        TheWindowOpeners().Open(ServiceWindow::ComposeCategory, 99);
        auto* w = find<TVosk_ComChooseForm2>();
        ASSERT_NE(w, nullptr);
        w->ShowRequirements(49060);
        TVosk_ComChooseForm2::lastComposeTime.reset();
        notices.texts.clear();
        w->ComposeClick();
    };
    auto beast = [](uint8_t level) {
        std::string body{char(4), char(level)};
        bytes::PutU32(body, 900);
        bytes::PutU32(body, 3);
        ASSERT_TRUE(DispatchGuarded(194, body));
    };
    compose();
    EXPECT_EQ(notices.texts, std::vector<std::string>{"蛟龙圣兽等级不足"});
    EXPECT_FALSE(TVosk_ComChooseForm2::lastComposeTime.has_value());
    beast(1);
    compose();
    EXPECT_EQ(notices.texts, std::vector<std::string>{"蛟龙圣兽等级不足"});
    EXPECT_FALSE(TVosk_ComChooseForm2::lastComposeTime.has_value());
    beast(2);
    compose();
    // The beast's category is free of materials: the command goes out and the composition ends.
    EXPECT_TRUE(notices.texts.empty());
    EXPECT_TRUE(TVosk_ComChooseForm2::lastComposeTime.has_value());
}

}  // namespace
