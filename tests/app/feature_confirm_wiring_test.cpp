// The feature lists' choices as the client wires them: the sea base menu's line reaches its handler and
// other service windows pass on, the pet merchant's answer reads the list's scroll slot, the exchange
// tabs rebuild the list, and unwiring gives every slot back.
#include <gtest/gtest.h>

#include <vector>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "app/feature_confirm_wiring.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_npc.h"

namespace {

struct FeatureConfirmWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<TDask_Form> list;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    std::vector<int> passedOn;
    void SetUp() override {
        TheServiceHooks().open = [this](ServiceWindow w, int32_t) { passedOn.push_back(static_cast<int>(w)); };
        WireFeatureConfirm();
    }
    void TearDown() override {
        UnwireFeatureConfirm();
        TheServiceHooks().open = nullptr;
    }
};

TEST_F(FeatureConfirmWiring, TheSeaBaseLineIsHandledAndOtherWindowsPassOn) {
    TheServiceHooks().open(ServiceWindow::SeaHqMenuChoice, 4);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"您不是帮主,无法使用此指令"});
    EXPECT_TRUE(passedOn.empty());
    TheServiceHooks().open(ServiceWindow::Inlay, 1);
    EXPECT_EQ(passedOn, std::vector<int>{static_cast<int>(ServiceWindow::Inlay)});
}

TEST_F(FeatureConfirmWiring, ThePetMerchantAndTheExchangeTabsAnswerThroughTheList) {
    list->userValue1 = 3;
    TheListActionHooks().doPetService(true, 32);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"目前无Q宝跟随,无法使用此指令"});

    list->AddLine("stale");
    TheListWindowHooks().tabChosen(2);
    EXPECT_EQ(list->LineCount(), 0) << "the tab is rebuilt from the stored records, here none";

    UnwireFeatureConfirm();
    EXPECT_FALSE(TheListActionHooks().doPetService);
    EXPECT_FALSE(TheListWindowHooks().tabChosen);
    EXPECT_FALSE(Tzor_NPCManager::Hooks().startEventBattle);
    TheServiceHooks().open(ServiceWindow::SeaHqMenuChoice, 4);
    EXPECT_EQ(passedOn.size(), 1u) << "the slot the wiring found is back";
    WireFeatureConfirm();
}

}  // namespace
