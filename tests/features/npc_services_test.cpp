// The storage, money, shop and information services: what each sends, shows or opens for a role state,
// in the order the checks are made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "features/service_bench.h"

namespace {

// Plain services: one request or one window, the effect ends (or stays for the lottery windows).
TEST_F(ServiceBench, PlainRowsSendOrOpen) {
    // The bytes expected on the wire, the windows expected on screen, then the result. Service 2
    // has no row in the RowIndex test below and still reports Ended, so a caller cannot tell an
    // unknown number from a finished service by the result.
    struct Case { int32_t service; std::vector<std::string> sent; std::vector<std::string> opened; ServiceResult result; };
    const Case cases[] = {
        {1, {B({86, 1})}, {}, ServiceResult::Ended},
        {3, {B({59})}, {W(ServiceWindow::PostOfficeHandler, 0)}, ServiceResult::Ended},
        {6, {}, {W(ServiceWindow::EscortAskJobKind, 3)}, ServiceResult::Ended},
        {8, {B({35})}, {}, ServiceResult::Ended},
        {13, {B({86, 9})}, {}, ServiceResult::Ended},
        {14, {}, {W(ServiceWindow::RankingMenu, 1)}, ServiceResult::Ended},
        {19, {}, {W(ServiceWindow::RankingMenu, 3)}, ServiceResult::Ended},
        {99, {}, {W(ServiceWindow::LotteryTickets, 1)}, ServiceResult::Running},
        {100, {}, {W(ServiceWindow::LotteryResults, 0)}, ServiceResult::Running},
        {102, {}, {W(ServiceWindow::PasswordConfirm, 6)}, ServiceResult::Ended},
        {150, {}, {W(ServiceWindow::Inlay, 1)}, ServiceResult::Ended},
        {152, {}, {W(ServiceWindow::StrongBox, 3)}, ServiceResult::Ended},
        {223, {B({152, 77, 1})}, {}, ServiceResult::Ended},
        {2, {}, {}, ServiceResult::Ended},
        {300, {}, {}, ServiceResult::Ended},
        {-1, {}, {}, ServiceResult::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // One fixture serves the whole table, so what an earlier row sent or opened must go before
        // the next run. The notices are not cleared: a notice from one row also fails the rows
        // after it.
        commute->ClearSendLists();
        opened.clear();
        EXPECT_EQ(RunNpcService(c.service), c.result);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(notices.empty());
    }
}

// The fifth reel machine's service starts a fresh round: the role's prize flag (189/62) goes back to 0,
// so the lever spins again instead of handing out, and the machine opens on variant 5.
TEST_F(ServiceBench, TheFifthReelMachineStartsAFreshRound) {
    // Set to 1 first, so that the 0 below can only come from the service.
    role->SetSlotPrizeFlag(1);
    RunNpcService(207);
    EXPECT_EQ(role->slotPrizeFlag, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 169})});
    EXPECT_EQ(opened, std::vector<std::string>{W(ServiceWindow::SlotMachine, 5)});
}

TEST_F(ServiceBench, BankModeFollowsTheRequest) {
    RunNpcService(8);
    RunNpcService(10);
    // Both services send the same byte 35. Only the recorded mode tells them apart, 0 for service
    // 8 and 1 for service 10, in call order.
    EXPECT_EQ(bankModes, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({35}), B({35})}));
}

TEST_F(ServiceBench, QuotaRefusesTheSixthCallInOneSecondSilently) {
    // FrameTick stands still during the loop, so all six calls fall into one span and the sixth is
    // dropped.
    for (int i = 0; i < 6; ++i) RunNpcService(4);
    EXPECT_EQ(opened.size(), 5u);
    EXPECT_TRUE(notices.empty());
    // Steps past the one-second span, after which one more call gets through: 5 + 1 = 6 windows.
    FrameTick += 1001;
    RunNpcService(4);
    EXPECT_EQ(opened.size(), 6u);
}

TEST_F(ServiceBench, RankingAlreadyOpenEndsSilently) {
    // With the ranking already open, service 18 still reports Ended although it opens nothing.
    rankingOpen = true;
    EXPECT_EQ(RunNpcService(18), ServiceResult::Ended);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(ServiceBench, WordLotteryNeedsTheTicket) {
    RunNpcService(25);
    EXPECT_EQ(notices, (std::vector<std::string>{"您的身上没有字花"}));
    EXPECT_TRUE(Sent().empty());
    Give(40322);
    RunNpcService(25);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({133})}));
}

TEST_F(ServiceBench, NoteRecordingCostByLiteracy) {
    // The cost falls in steps as literacy rises: 1 and 9 both pay 40000, 29 pays 25000, 35 pays
    // 20000. It stays at 5000 for 109, 110 and 250, and a negative literacy pays the full 50000
    // like zero.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 50000}, {1, 40000}, {9, 40000}, {35, 20000}, {29, 25000},
                                                  {109, 5000}, {110, 5000}, {250, 5000}, {-3, 50000}};
    for (auto [lit, cost] : cases) EXPECT_EQ(NoteRecordingCost(lit), cost) << lit;
}

TEST_F(ServiceBench, NoteRecordingChecksInOrder) {
    // No notes: the first check wins even without money.
    RunNpcService(57);
    EXPECT_EQ(notices.back(), "身上无武功手札");
    // This still brings the no-notes notice; the run reaches the money check only after the
    // RemoveItem call below.
    Give(40787, 2);
    RunNpcService(57);
    EXPECT_EQ(notices.back(), "身上无武功手札");
    role->RemoveItem(40787, 0, 0, 7);
    // One under the cost at this literacy, so the notice names 50000. Exactly 50000 is enough.
    Money(49999);
    RunNpcService(57);
    EXPECT_EQ(notices.back(), "钱不够，纪录费用：50000");
    Money(50000);
    RunNpcService(57);
    ASSERT_EQ(asked, (std::vector<std::string>{"记录武功要花银两50000，要记录吗？"}));
    // Asking sends nothing. The request goes out only once the question is answered with yes.
    EXPECT_TRUE(Sent().empty());
    answer(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({152, 5})}));
    // Literacy is read again at each run, so the next question already names 20000.
    literacy = 35;
    RunNpcService(57);
    EXPECT_EQ(asked.back(), "记录武功要花银两20000，要记录吗？");
}

TEST_F(ServiceBench, EquipmentChoiceNeedsMoneyThenStones) {
    // One short of 500000 while the stones are there, so the notice can only be about the money.
    Money(499999);
    Give(44015, 3);
    RunNpcService(224);
    EXPECT_EQ(notices.back(), "钱不够");
    Money(500000);
    // The money is now exactly enough and the stones fall short, which brings the second notice.
    // The Give below makes up the difference, and only that last run opens the window.
    role->RemoveItem(44015, 0, 0, 7);
    RunNpcService(224);
    EXPECT_EQ(notices.back(), "条件不足");
    Give(44015);
    RunNpcService(224);
    EXPECT_EQ(opened, (std::vector<std::string>{W(ServiceWindow::EquipmentChoice, 1)}));
}

TEST_F(ServiceBench, WorkItemsLeaveTheBagLocally) {
    // 40719 and 53048 are the controls: each is one number above an item that is taken, and both
    // must stay. Nothing is sent, so the change is to the role's own bag alone.
    for (uint16_t i : {40544, 40718, 40719, 50805, 53047, 53048}) Give(i);
    RunNpcService(41);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(role->CompareItemCount(40544, 0, 1));
    EXPECT_FALSE(role->CompareItemCount(40718, 0, 1));
    EXPECT_FALSE(role->CompareItemCount(50805, 0, 1));
    EXPECT_FALSE(role->CompareItemCount(53047, 0, 1));
    EXPECT_TRUE(role->CompareItemCount(40719, 0, 1));
    EXPECT_TRUE(role->CompareItemCount(53048, 0, 1));
}

TEST_F(ServiceBench, RowIndex) {
    for (int32_t s : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25, 26, 27, 40, 41, 57, 99,
                      100, 102, 149, 150, 152, 206, 208, 223, 224, 227})
        EXPECT_TRUE(HasServiceRow(s)) << s;
    // Having no row is not an error when a service is run: 2 is refused here and passes quietly
    // through the first test.
    for (int32_t s : {0, 2, 22, 30, 65, 237, -5}) EXPECT_FALSE(HasServiceRow(s)) << s;
}

}  // namespace
