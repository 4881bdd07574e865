// Wedding invitations between two players on the practice server: the client takes two cards, opens the
// sending window through the command panel and invites the second player, whose card arrives; the
// delivery list shows who got it. Then the second player invites the client, whose card opens. The
// server's log holds the exact bytes of both requests and answers.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_viewchild.h"
#include "account/dask_form.h"
#include "account/feature_choice_child.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_edit.h"
#include "world/zor_directory.h"

namespace {

using roadpeer::Raw;

constexpr uint16_t MidwifeCallItem = 58414;

struct InvitationRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    Made<Tzor_ItemTable> items;

    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
        // The card keeps to bag page 3, as the data kit's item table has it.
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(InvitationCardItem, "card", 30, 1)));
        // The midwife's call of the practice bag, on bag page 3 as the data kit has it.
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(MidwifeCallItem, "bell", 38, 10)));
        // The shared list window the client's start-up makes: the take-back list fills it.
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
    }
    void TearDown() override {
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        GameRoad::TearDown();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& l : serverLog)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(InvitationRoad, APlayerInvitesAnotherWhoReadsTheCard) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    second.Start(server.Port());
    auto& players = the<Tzor_PlayerManager>();
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    const std::string ownName = the<Tzor_Role>().GetName();
    const std::string secondName = players.GetPlayer(players.IndexOfId(second.ownId))->GetName();

    // Without a card the command panel refuses; with two the sending window opens.
    cmdrules::SystemCommandRule(the<Tzor_CommandForm>(), 8014);
    EXPECT_EQ(find<TDask_SendInvitation>(), nullptr);
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/invitecards 2");
    ASSERT_TRUE(RunUntil([&] { return CountInvitationCards() == 2; }));
    cmdrules::SystemCommandRule(the<Tzor_CommandForm>(), 8014);
    auto* send = find<TDask_SendInvitation>();
    ASSERT_NE(send, nullptr);
    send->editor->SetText(secondName);
    send->OkClick();
    const std::string request = Raw({138, 4, static_cast<int>(secondName.size())}, secondName);

    // The delivery list shows the second player; the second player's card names the client.
    ASSERT_TRUE(RunUntil([&] { return find<TDask_RcvInvit>() != nullptr && !second.OfType(174).empty(); }));
    auto& list = the<TDask_RcvInvit>();
    EXPECT_EQ(list.names, std::vector<std::string>{secondName});
    EXPECT_EQ(GbkToUtf8(list.statuses[0]), "成功");
    const std::string card = second.OfType(174).back();
    ASSERT_EQ(card.size(), 1 + InvitationRecord::Bytes);
    EXPECT_EQ(card[0], 10);
    const InvitationRecord record = ParseInvitationRecord(card.substr(1));
    EXPECT_EQ(record.booker, ownName);
    EXPECT_EQ(WeddingSlotOf(record.time).month, "12");
    ASSERT_TRUE(RunUntil([&] { return CountInvitationCards() == 1; }));  // one card went with it
    EXPECT_TRUE(Logged("invitations " + bytes::Hex(request) + ": 1 delivered, 0 not, cards left 1"));
    EXPECT_TRUE(Logged("to sender " + bytes::Hex(Raw({174, 4, 1}) + request.substr(2))));
    EXPECT_TRUE(Logged("to " + std::to_string(second.ownId) + " " + bytes::Hex(Raw({174}) + card)));
    list.Close();
    Frame();

    // The second player invites the client, and one name nobody has: the client's card opens, the
    // unknown name comes back as not delivered, with no list open only as a notice.
    second.link.QueueMessage(Raw({2, 1, 0}, "/invitecards 1"));
    ASSERT_TRUE(RunUntil([&] { return server.Invitations().Cards(second.ownId) == 1; }));
    second.link.QueueMessage(Raw({138, 4, static_cast<int>(ownName.size())}, ownName) + Raw({5}, "Ghost"));
    ASSERT_TRUE(RunUntil([&] { return find<TDask_ReadInvit>() != nullptr; }));
    auto& read = the<TDask_ReadInvit>();
    EXPECT_EQ(read.booker, secondName);
    EXPECT_EQ(read.month, "12");
    EXPECT_EQ(read.day, "30");
    EXPECT_TRUE(read.visible);
    EXPECT_TRUE(RunUntil([&] { return Logged("1 delivered, 1 not, cards left 0"); }));
    read.MouseDown(0, 0, 0);
    Frame();
    EXPECT_EQ(find<TDask_ReadInvit>(), nullptr);
}

// The player's own road to the nursery: the midwife's call from the start bag lists her services, whose
// nursery line lists the nursery's, whose visit line brings the children to see.
TEST_F(InvitationRoad, TheMidwifesCallFromTheBagLeadsToTheNurseryVisit) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    Tzor_Role& role = the<Tzor_Role>();
    int32_t page = 0, slot = -1;
    for (int32_t p = 1; p <= 3 && slot < 0; ++p)
        for (int32_t i = 0; i < role.Page(p).length && slot < 0; ++i)
            if (role.Page(p).slots[static_cast<size_t>(i)].item == MidwifeCallItem) page = p, slot = i;
    ASSERT_GE(slot, 0) << "the start bag holds the midwife's call";
    Tzor_ItemUse::UseBagItem(role, page, slot);
    Frame();
    auto& list = the<TDask_Form>();
    const auto clickLine = [&](int32_t index) {
        const UiRect r = list.LineRect(index);
        list.MouseDown(LeftButton, r.left + 2, r.top + 4);
        Frame();
    };
    ASSERT_TRUE(list.visible);
    ASSERT_GE(list.LineCount(), 2);
    EXPECT_EQ(GbkToUtf8(list.LineText(2)), "育婴中心");
    clickLine(1);
    ASSERT_TRUE(list.visible);
    EXPECT_EQ(GbkToUtf8(list.title), "育婴中心");
    clickLine(0);  // visit
    ASSERT_TRUE(RunUntil([&] { return find<TDask_ViewChild>() != nullptr && !the<TDask_ViewChild>().fatherVisitText.empty(); }));
    EXPECT_EQ(the<TDask_ViewChild>().children[0].name, "Bao");
    EXPECT_TRUE(Logged("visit list " + bytes::Hex(Raw({164, 6}))));
    the<TDask_ViewChild>().Close();
    Frame();
}

TEST_F(InvitationRoad, ThePlayerVisitsTheChildrenOrTakesTheGrownUpBack) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    // The nursery's list window remembers the visit; the server answers with the list and the times.
    NurseryAction() = 1;
    the<Tzor_MsgSender>().SendChildCommand(6, {});
    ASSERT_TRUE(RunUntil([&] { return find<TDask_ViewChild>() != nullptr && !the<TDask_ViewChild>().fatherVisitText.empty(); }));
    auto& view = the<TDask_ViewChild>();
    ASSERT_EQ(view.children.size(), 2u);  // the grown-up son is not visited
    EXPECT_EQ(view.children[0].name, "Bao");
    EXPECT_EQ(view.figure, TDask_ViewChild::BabyFigure);
    EXPECT_EQ(view.fatherVisitText, "2026/3/1,12:00");
    EXPECT_EQ(GbkToUtf8(view.motherVisitText), "没有探视过");
    EXPECT_EQ(view.fatherIntimacyText, "50 %");
    EXPECT_TRUE(view.visible);
    view.NextClick();
    EXPECT_EQ(view.figure, 10595);  // the girl of stage 3
    EXPECT_EQ(view.fatherVisitText, "");
    for (int i = 0; i < 50; ++i) Frame();  // she plays on the window's own clock
    view.Close();
    Frame();
    EXPECT_EQ(find<TDask_ViewChild>(), nullptr);
    EXPECT_TRUE(Logged("visit list " + bytes::Hex(Raw({164, 6}))));

    NurseryAction() = 2;
    the<Tzor_MsgSender>().SendChildCommand(6, {});
    ASSERT_TRUE(RunUntil([&] {
        auto* list = find<TDask_Form>();
        return list && list->visible && list->LineCount() == 1;
    }));
    EXPECT_EQ(the<TDask_Form>().Value1(1), 13);
    EXPECT_EQ(find<TDask_ViewChild>(), nullptr);
    NurseryAction() = 0;
}

}  // namespace
