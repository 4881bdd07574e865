// The feature lists' choices as the client wires them: the sea base menu's line reaches its handler, and
// unwiring empties every slot it set.
#include <gtest/gtest.h>

#include <vector>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "app/feature_confirm_wiring.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/scoped_window_openers.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_npc.h"

namespace {

// WireFeatureConfirm fills global slots, so every test wires them in SetUp and empties them in
// TearDown.
struct FeatureConfirmWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<TDask_Form> list;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    ScopedWindowOpeners openers;
    void SetUp() override { WireFeatureConfirm(); }
    void TearDown() override { UnwireFeatureConfirm(); }
};

TEST_F(FeatureConfirmWiring, TheSeaBaseLineIsHandled) {
    TheWindowOpeners().Open(ServiceWindow::SeaHqMenuChoice, 4);
    // The refusal, which says the player is not the gang's leader, comes from the handler itself,
    // so seeing it proves the line got there with a fresh role.
    EXPECT_EQ(notes.texts, std::vector<std::string>{"您不是帮主,无法使用此指令"});
}

TEST_F(FeatureConfirmWiring, UnwiringEmptiesWhatItSet) {
    UnwireFeatureConfirm();
    EXPECT_FALSE(Tzor_NPCManager::Hooks().startEventBattle);
    // Notices gathered so far are dropped, so the empty check below speaks only for the opening
    // that follows.
    notes.texts.clear();
    TheWindowOpeners().Open(ServiceWindow::SeaHqMenuChoice, 4);
    EXPECT_TRUE(notes.texts.empty()) << "the sea base line has no opener after the unwiring";
    // Wiring again lets TearDown unwire from the state SetUp left.
    WireFeatureConfirm();
}

}  // namespace
