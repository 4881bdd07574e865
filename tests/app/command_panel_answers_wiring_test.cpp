// The slots wired beside the feature lists, driven through the real wiring: the feature list's renaming
// lines answer as the command panel does, the practice command opens its window, the shortcut double
// click leaves its item with the inventory window, and the options window takes the modal state back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/dask_form.h"
#include "base/settings.h"
#include "account/feature_confirm.h"
#include "account/list_actions.h"
#include "account/zor_textinput.h"
#include "app/command_panel_answers_wiring.h"
#include "app/equip_services_wiring.h"
#include "artwin/mirv_cutbbinfoform.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/zor_inpowerform.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_optionsform.h"
#include "itemwin/zor_itemform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

struct CommandPanelAnswersWiring : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{4'000'000u};
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Role> role;
    Made<TDask_Form> list;
    Made<Tzor_TextInputForm> input;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    void SetUp() override {
        manager->AddForm(&*input);
        WireCommandPanelAnswers();
    }
    void TearDown() override { UnwireCommandPanelAnswers(); }

    // Chooses a line of the renaming list and answers its prompt with OK and the text.
    size_t Rename(int32_t line, const std::string& text) {
        const size_t before = view.Outgoing().size();
        ChooseRename(*list, line);
        input->editor->SetText(text);
        input->OK();
        return view.Outgoing().size() - before;
    }
};

TEST_F(CommandPanelAnswersWiring, TheRenameLinesSendOrRefuseAsThePanelDoes) {
    Made<Tzor_CommandForm> panel;
    ASSERT_EQ(Rename(2, "NewName"), 1u);
    const std::string wanted = std::string{char(49), char(59)} + Tzor_MsgSender::PackWord(37750) + "NewName";
    EXPECT_NE(view.Outgoing().back().find(wanted), std::string::npos);

    struct Case { int32_t line; const char* text; const char* refusal; };
    for (const Case& c : {Case{2, "", "不正确的新名称"}, Case{2, "a b", "不正确的新名称"}, Case{1, "", "不正确的新外号"},
                          Case{1, "x y", "不正确的新外号"}}) {
        notes.texts.clear();
        EXPECT_EQ(Rename(c.line, c.text), 0u) << c.line << " '" << c.text << "'";
        EXPECT_EQ(notes.texts, std::vector<std::string>{c.refusal}) << c.line << " '" << c.text << "'";
    }
    notes.texts.clear();
    EXPECT_EQ(Rename(1, "Nick"), 1u) << "a good nickname goes out";
    EXPECT_TRUE(notes.texts.empty());

    // Cancel sends nothing and refuses nothing.
    ChooseRename(*list, 2);
    input->Cancel();
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(CommandPanelAnswersWiring, ThePracticeCommandOpensThePracticeWindowOthersStayLogged) {
    combatcommands::Services().openWindow("castration animation");
    EXPECT_EQ(find<TDask_DrillWugon>(), nullptr);
    combatcommands::Services().openWindow("practice");
    ASSERT_NE(find<TDask_DrillWugon>(), nullptr);
    EXPECT_EQ(find<TDask_DrillWugon>()->mode, 0);
    TDask_DrillWugon::CloseInstance();
    manager->ProcessQueues();
}

// The share command makes its window once and leaves it to the manager's deferred show, which also
// focuses it; a second command reloads the kept window.
TEST_F(CommandPanelAnswersWiring, TheShareCommandQueuesItsWindowToBeShown) {
    Made<Tzor_CommandForm> panel;
    role->innerForceShare = 40;
    panel->RunCommandRule(3002);
    auto* share = find<Tzor_InpowerForm>();
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->visible) << "shown by the next pass of the queues, not at once";
    EXPECT_EQ(share->Share, 40);
    manager->ProcessQueues();
    EXPECT_TRUE(share->visible);
    EXPECT_EQ(manager->focus, share);
    share->SetVisible(false);
    role->innerForceShare = 90;
    panel->RunCommandRule(3002);
    EXPECT_EQ(find<Tzor_InpowerForm>(), share);
    EXPECT_EQ(share->Share, 90);
    manager->ProcessQueues();
    EXPECT_TRUE(share->visible);
    manager->RemoveForm(share);
    destroy<Tzor_InpowerForm>();
}

// The self-castration command on a simplified display checks the role at once, then opens its window.
TEST_F(CommandPanelAnswersWiring, TheCastrationCommandChecksTheRoleBeforeItsWindowOpens) {
    WireEquipServices();
    Made<Tzor_CommandForm> panel;
    ChineseType = 0;  // the simplified display
    role->StoreAttr(64, 2);
    panel->RunCommandRule(3011);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"女生无法使用此功能"});
    EXPECT_EQ(find<Tmirv_CastrateInfo>(), nullptr);
    role->StoreAttr(64, 1);
    role->StoreAttr(37, 1);
    panel->RunCommandRule(3011);
    EXPECT_EQ(notes.texts.back(), "你已自宫过了");
    role->StoreAttr(37, 0);
    panel->RunCommandRule(3011);
    EXPECT_NE(find<Tmirv_CastrateInfo>(), nullptr);
    if (auto* w = find<Tmirv_CastrateInfo>()) w->Close();
    manager->ProcessQueues();
    UnwireEquipServices();
}

TEST_F(CommandPanelAnswersWiring, TheShortcutItemAndTheOptionsModalReachTheirWindows) {
    Made<Tzor_ItemForm> bag;
    TheListActionHooks().rememberShortcutItem(40304, 65000, 3);
    EXPECT_EQ(bag->rememberedItem, 40304);
    EXPECT_EQ(static_cast<uint16_t>(bag->rememberedValue), 65000) << "the value keeps all 16 bits";
    EXPECT_EQ(bag->rememberedUses, 3);

    Made<Tzor_SpecialForm> options;
    CloseAutoConnectWarning(*list);
    EXPECT_EQ(manager->modalWindow, &*options);

    UnwireCommandPanelAnswers();
    EXPECT_FALSE(TheFeatureConfirmHooks().sendNewName);
    EXPECT_FALSE(TheListActionHooks().specialOptionsModal);
    EXPECT_FALSE(combatcommands::Services().openWindow);
    WireCommandPanelAnswers();
}

}  // namespace
