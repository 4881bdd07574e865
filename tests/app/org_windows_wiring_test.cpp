// The organisation windows as the client wires them: the help carries on with its topic, and unwiring gives
// the command panel's slots back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/org_windows_wiring.h"
#include "base/global.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/simulate_help.h"
#include "hud/zor_commandform_rules.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"

namespace {

struct OrgWindowsWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    void SetUp() override { WireOrgWindows(); }
    void TearDown() override {
        if (auto* form = find<TDask_MyFactionForm>()) form->Close();
        manager->ProcessQueues();
        UnwireOrgWindows();
    }
};

TEST_F(OrgWindowsWiring, TheHelpCarriesOnWithTakingAnApprentice) {
    SimulateHelpTopic() = 1;
    ContinueAfterHelp();  // no teaching set up yet
    ASSERT_FALSE(notes.texts.empty());
    EXPECT_EQ(notes.texts.back(), "你已经达到师父的条件 但你还没有设定武功传授");
}

TEST_F(OrgWindowsWiring, UnwiringGivesThePanelsSlotsBack) {
    EXPECT_TRUE(TheSocialCommandServices().ownOrgRank);
    UnwireOrgWindows();
    EXPECT_FALSE(TheSocialCommandServices().ownOrgRank);
    WireOrgWindows();
}

}  // namespace
