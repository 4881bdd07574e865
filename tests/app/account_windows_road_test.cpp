// The account windows and the small lists of the game stage as a player meets them against the practice
// server: the delete-character command and the NPC's password service open the password confirmation,
// the death-notice list shows what the options keep, and the confirmation ends with the game.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_password.h"
#include "app/services_wiring.h"
#include "base/gbk.h"
#include "featurewin/npc_services.h"
#include "hud/zor_commandform.h"
#include "player/rule_tables.h"
#include "shell/zor_gameset.h"
#include "world/trade_services.h"

namespace {

// The road with what the client's start-up adds for these windows: the shared list window and the
// services' wiring.
struct AccountWindowsRoad : GameRoad {
    void SetUp() override {
        GameRoad::SetUp();
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
        WireServices();
    }
    void TearDown() override {
        TheServiceHooks() = ServiceHooks{};
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        GameRoad::TearDown();
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    }
};

TEST_F(AccountWindowsRoad, DeleteCommandAndPasswordServiceOpenTheConfirmationForTheirAction) {
    EnterGame();
    ASSERT_EQ(find<Tzor_DeleteRoleForm>(), nullptr);
    the<Tzor_CommandForm>().RunCommand(8003);
    auto* confirm = find<Tzor_DeleteRoleForm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->visible);
    EXPECT_EQ(confirm->action, Tzor_DeleteRoleForm::DeleteCharacter);
    EXPECT_EQ(confirm->prompt, Tzor_DeleteRoleForm::PromptOf(1));

    // NPC service 102 reuses the same window for its own action.
    RunNpcService(102);
    EXPECT_EQ(find<Tzor_DeleteRoleForm>(), confirm);
    EXPECT_EQ(confirm->action, Tzor_DeleteRoleForm::NpcService);

    // The window goes with the game windows: a later stage meets no stale registration.
    FreeGameWindows();
    EXPECT_EQ(find<Tzor_DeleteRoleForm>(), nullptr);
}

TEST_F(AccountWindowsRoad, AStageEndKeepsTheAbortStepsWiredForTheWholeRun) {
    EnterGame();
    FreeGameWindows();
    const AbortHooks& a = AbortActionHooks();
    // Wired once at start-up: a second game stage still closes stalls, the auction and pop-ups.
    EXPECT_TRUE(a.closeStallWindows);
    EXPECT_TRUE(TradeServicesSlot().Installed());  // the auction house closes through the trade slice
    EXPECT_TRUE(a.hidePopups);
    // The game windows' own steps go with them.
    EXPECT_FALSE(a.closeDrill);
}

TEST_F(AccountWindowsRoad, DeathNoticeListShowsTheKeptNoticesOfTheChosenLine) {
    EnterGame();
    const bool madeOptions = !find<Tzor_GameSet>();
    if (madeOptions) make<Tzor_GameSet>();
    auto& options = the<Tzor_GameSet>();
    options.DeathNotes = {"killed one", "killed two"};
    options.KillNotes = {"killer one"};
    FillListWindow(255, 100, "");
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.onClick);
    list.onClick(1);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"killed one", "killed two"}));
    FillListWindow(255, 100, "");
    ASSERT_TRUE(list.onClick);
    list.onClick(2);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"killer one"}));
    if (madeOptions) destroy<Tzor_GameSet>();
}

TEST_F(AccountWindowsRoad, RepairServiceTurnsTheSharedListIntoTheEquipmentChoice) {
    EnterGame();
    // What service 224 opens once its money and item checks pass.
    TheWindowOpeners().Open(ServiceWindow::EquipmentChoice, 1);
    TDask_Form& list = the<TDask_Form>();
    EXPECT_EQ(list.userValue2, 1);
    EXPECT_EQ(list.title, "请选择武器装备"_gbk);
    EXPECT_TRUE(list.onClick);
}

}  // namespace
