// The sect window's merge check as the client wires it: the status answer is read from the window's own
// block, a count of no members is no majority, and the check's flag is spent once it has run, so the
// next status answer opens the status window instead. Unwiring gives the command panel's slots back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/org_windows_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/simulate_help.h"
#include "handlers/sect_messages.h"
#include "hud/zor_commandform_rules.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"

namespace {

struct OrgWindowsWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    std::vector<int32_t> statusModes;
    void SetUp() override {
        WireOrgWindows();
        TheSectWindowHooks().showMembers = [this](int32_t mode, std::string_view) { statusModes.push_back(mode); };
    }
    void TearDown() override {
        TheSectWindowHooks().showMembers = nullptr;
        if (auto* form = find<TDask_MyFactionForm>()) form->Close();
        manager->ProcessQueues();
        UnwireOrgWindows();
    }
    static std::string Status(uint16_t members, uint16_t votes, uint16_t state) {
        std::string block(TDask_MyFactionForm::StatusBytes, '\0');
        const auto put = [&block](size_t at, uint16_t v) {
            block[at] = static_cast<char>(v & 0xFF);
            block[at + 1] = static_cast<char>(v >> 8);
        };
        put(65, members);
        put(96, votes);
        put(100, state);
        return block;
    }
};

TEST_F(OrgWindowsWiring, MergeCheckRunsOnceOnTheWindowsBlock) {
    TDask_MyFactionForm::OpenNew();
    auto* form = find<TDask_MyFactionForm>();
    ASSERT_NE(form, nullptr);
    form->mergeCheck = 1;
    HandleSectMessage(7, Status(10, 3, 0));
    EXPECT_EQ(notes.texts.back(), "无并派状态");
    EXPECT_EQ(form->mergeCheck, 0);
    EXPECT_EQ(bytes::GetU16(form->statusBuffer, 96), 3);
    // The next status answer is the status window's.
    HandleSectMessage(7, Status(10, 3, 0));
    EXPECT_EQ(statusModes.size(), 1u);

    form->mergeCheck = 1;
    HandleSectMessage(7, Status(0, 5, 1));  // no members: no majority, whatever the votes
    EXPECT_EQ(notes.texts.back(), "同意票未达半数 无法并派");
    EXPECT_EQ(find<TDask_MyFactionForm>(), nullptr);
}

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
    EXPECT_FALSE(TheSectWindowHooks().mergeQuery);
    WireOrgWindows();
}

}  // namespace
