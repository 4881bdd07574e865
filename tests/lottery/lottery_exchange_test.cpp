// The prize exchange menu: the reward texts from the server's amounts, one choice per prize class, the
// claim bytes for the period and kind chosen in the prize window, and the refusals (incomplete choice, no
// prize window or no listed period or kind to claim for).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "events/b_num_exchange.h"
#include "events/b_num_lottery.h"
#include "events/b_num_prize.h"
#include "ui/kit_selectform.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"

namespace {

class LotteryExchange : public uitest::UiBench {
protected:
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_ItemTable> items;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    LotteryExchange() {
        const std::vector<std::pair<uint16_t, std::string>> names = {
            {58513, "head"}, {31081, "gold"}, {37158, "gem"}, {37151, "elixir"}, {28205, "doll"}};
        int32_t row = 1;
        for (const auto& [number, name] : names)
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, name, 1)));
        LottoExchangeAmounts() = {5, 3, 2, 1};
    }
    ~LotteryExchange() override {
        TRald_Lotto2::CloseWindow();
        TB_Num_Gift_Form::CloseWindow();
        manager->ProcessQueues();
        if (auto* tickets = find<TB_SelectNumForm>()) {
            manager->RemoveForm(tickets);
            delete tickets;
        }
        LottoExchangeAmounts() = {};
    }
    // The prize window of period 3's sales with a period typed into its choice box.
    TB_Num_Gift_Form& PrizeWindow(const std::string& period) {
        TB_SelectNumForm::Open().Period = 3;
        TB_Num_Gift_Form& w = TB_Num_Gift_Form::OpenWindow();
        w.PeriodBox->SetText(period);
        return w;
    }
    TRald_Lotto2& Menu() {
        OpenLottoExchange();
        return the<TRald_Lotto2>();
    }
    void Click(TRald_Lotto2& m, int32_t pane, int32_t row) {
        const UiRect r = m.RowRect(pane, row);
        m.MouseDown(LeftButton, r.left + 2, r.top + 2);
    }
    std::vector<std::string> Sent() const { return {view.normalList.begin(), view.normalList.end()}; }
};

TEST_F(LotteryExchange, TheRewardsShowTheServersAmountsAndARefillKeepsTheChoices) {
    TRald_Lotto2& m = Menu();
    EXPECT_EQ(m.Options[0], (std::vector<std::string>{"headX2", "goldX5", "gemX5"}));
    EXPECT_EQ(m.Options[1], (std::vector<std::string>{"elixirX10", "goldX3", "gemX3"}));
    EXPECT_EQ(m.Options[2], (std::vector<std::string>{"dollX10", "goldX2", "gemX2"}));
    EXPECT_EQ(m.Options[3], (std::vector<std::string>{"goldX1", "gemX1"}));
    EXPECT_EQ(m.ShownRows, (std::array<int32_t, 4>{3, 3, 3, 2}));
    EXPECT_EQ(manager->modalWindow, &m);
    Click(m, 0, 1);
    LottoExchangeAmounts() = {9, 9, 9, 9};
    OpenLottoExchange();
    EXPECT_EQ(&the<TRald_Lotto2>(), &m);
    EXPECT_EQ(m.Options[0][1], "goldX9");
    EXPECT_EQ(m.Chosen[TRald_Lotto2::ChoiceIndex(0, 1)], 1);
}

TEST_F(LotteryExchange, AClickChoosesOrUnchoosesAndASecondChoiceInAPaneIsRefused) {
    TRald_Lotto2& m = Menu();
    Click(m, 3, 1);
    EXPECT_EQ(m.Chosen[TRald_Lotto2::ChoiceIndex(3, 1)], 1);
    Click(m, 3, 0);
    EXPECT_EQ(m.Chosen[TRald_Lotto2::ChoiceIndex(3, 0)], 0);
    EXPECT_EQ(m.Chosen[TRald_Lotto2::ChoiceIndex(3, 1)], 1);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"四奖,普奖:选项上限已满"}));
    Click(m, 3, 1);
    EXPECT_EQ(m.ChosenIn(3), 0);
    // Between two rows (21 apart, 16 high) nothing is hit.
    const UiRect r = m.RowRect(0, 0);
    m.MouseDown(LeftButton, r.left + 2, r.bottom + 2);
    EXPECT_EQ(m.ChosenIn(0), 0);
}

TEST_F(LotteryExchange, OkSendsTheClaimOfThePrizeWindowsChoiceWithOneRewardPerClassAndCloses) {
    PrizeWindow("2").ClaimChosen(1, 5);  // "全部兑换" opens the menu
    TRald_Lotto2& m = the<TRald_Lotto2>();
    Click(m, 0, 2);
    Click(m, 1, 0);
    Click(m, 2, 1);
    Click(m, 3, 1);
    m.SubmitClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\xA2\x1C\x02\x00\x06\x03\x01\x02\x02", 9)}));
    EXPECT_EQ(find<TRald_Lotto2>(), nullptr);
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(LotteryExchange, OkRefusesAnIncompleteChoiceAndAClaimWithoutAPrizeWindow) {
    TRald_Lotto2& m = Menu();
    Click(m, 0, 0);
    Click(m, 1, 0);
    Click(m, 2, 0);
    m.SubmitClick();
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"尚未完成,各组选项"}));
    Click(m, 3, 0);
    // Opened by the server's amounts with no prize window: there is no period to claim.
    m.SubmitClick();
    TB_Num_Gift_Form& prizes = PrizeWindow("9");  // not a listed period
    m.SubmitClick();
    prizes.PeriodBox->SetText("2");  // listed, but no claim kind chosen yet
    m.SubmitClick();
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"尚未完成,各组选项", "请先在兑奖视窗选择期数", "请先在兑奖视窗选择期数",
                                                     "请先在兑奖视窗选择期数"}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TRald_Lotto2>(), &m);
}

}  // namespace
