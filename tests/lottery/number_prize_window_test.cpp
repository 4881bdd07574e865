// The number lottery's prize window: the period list and its request, the own-purchase listing, the
// period result with its winners, the prize arithmetic and the claim's refusals.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "events/b_num_prize.h"
#include "events/handlers/number_lottery.h"
#include "lottery_messages_bench.h"
#include "ui/kit_chooseform.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"

namespace prize_window_test {

using lotterytest::B;
using lotterytest::Le;
using lotterytest::LotteryBench;
using lotterytest::Utf8;
using Lines = std::vector<std::string>;

// Builds a fixed-width field: the numbers as bytes, then zeros up to size, so Padded({3, 9}, 5)
// gives 3, 9, 0, 0, 0. A list longer than size would be cut by the same resize.
std::string Padded(std::initializer_list<int> v, size_t size) {
    std::string s = bytes::Of(v);
    s.resize(size, '\0');
    return s;
}
// Writes eight 32-bit counts, 32 bytes in all, with zero for the classes not given. The index is
// the prize class: 6 is the head prize, 7 the second, 5 the third, 4 the fourth and 3 the common
// one. It must stay below 8, as the array access is unchecked.
std::string Counts(std::initializer_list<std::pair<size_t, uint32_t>> set) {
    std::array<uint32_t, 8> c{};
    for (auto [i, v] : set) c[i] = v;
    std::string s;
    for (uint32_t v : c) bytes::PutU32(s, v);
    return s;
}

struct PrizeWindowTest : LotteryBench {
    // The ticket state is set before the window opens, because opening builds the period list and
    // sends the result request from it.
    TB_Num_Gift_Form& Open(uint16_t period, bool closed) {
        tickets().Period = period;
        tickets().SalesClosed = closed;
        return TB_Num_Gift_Form::OpenWindow();
    }
    // Needs an open window, since find gives null without one.
    Lines Texts() { return Utf8(find<TB_Num_Gift_Form>()->ListTexts()); }
};

TEST_F(PrizeWindowTest, ListsTheLastPeriodsAndAsksForTheDrawnOnes) {
    struct Case {
        uint16_t period;
        bool closed;
        std::vector<std::string> listed;
        std::vector<std::string> sent;
    };
    // The request carries the first and last period as two-byte values. With period 10 on sale the
    // list runs from 7 to 10, but the request stops at 9, the last one drawn. Closed sales count
    // the current period as drawn, so period 2 then asks for 1..2 instead of 1..1. Period 1 still
    // sends a request, for 1..0, while period 0 sends none.
    const Case cases[] = {
        {0, false, {"1"}, {}},
        {1, false, {"1"}, {B({162, 26, 1, 0, 0, 0})}},
        {2, false, {"1", "2"}, {B({162, 26, 1, 0, 1, 0})}},
        {2, true, {"1", "2"}, {B({162, 26, 1, 0, 2, 0})}},
        {10, false, {"7", "8", "9", "10"}, {B({162, 26, 7, 0, 9, 0})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        Reset();
        auto& form = Open(c.period, c.closed);
        std::vector<std::string> listed;
        for (int32_t i = 0; i < form.PeriodBox->List->Count(); ++i) listed.push_back(form.PeriodBox->List->Items.at(static_cast<size_t>(i)));
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(PrizeWindowTest, QueryAsksForPurchasesAndPrizesAndListsEachKind) {
    auto& form = Open(2, false);
    // Takes the opening request off the record, so that the checks below see just what the query
    // sends.
    Sent();
    form.QueryClick();
    EXPECT_EQ(notes.texts, Lines{"请选择期数"});
    EXPECT_TRUE(Sent().empty());

    form.PeriodBox->SetText("2");
    // A leftover line shows that a query empties the list before its answers arrive.
    form.List->AddLine("old");
    form.QueryClick();
    EXPECT_EQ(Sent(), (Lines{B({162, 27, 2, 0}), B({162, 29, 2, 0})}));
    EXPECT_TRUE(Texts().empty());

    // A smart wheel with two priority numbers and twelve others: a line of nine, then three.
    form.ShowPurchases(4, 1,
                       Padded({3, 9}, 5) + Padded({1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}, 48) +
                           Counts({{6, 1}, {3, 2}}));
    // Own picks: the third of three records is cut, so the counts never come.
    form.ShowPurchases(1, 3, B({1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22}));
    // A two-group bet: its first group's use count and both groups.
    form.ShowPurchases(5, 1, Padded({2, 0, 1, 2, 3}, 50) + Padded({40, 41}, 48) + Counts({}));
    // The zeros that pad a field are not listed. The 14 bytes of own picks hold two whole
    // six-number records and two stray bytes: the heading keeps the announced 3, but no third line
    // and no prize lines follow. In the two-group bet the bytes 2, 0 are the use count, and the
    // first group starts after them.
    EXPECT_EQ(Texts(), (Lines{"您所购买的聪明包牌共有1组_", "第1组号码：", "优先使用的号码数：2", "03,09",
                              "其他可使用的号码数：12", "01,02,04,05,06,07,08,10,11,", "12,13,14", "",
                              "您所购买的聪明包牌中奖情形：", "头奖 x1", "二奖 x0", "三奖 x0", "四奖 x0",
                              "普奖 x2", "",
                              "您所购买的玩家选号共有3组_", "01,02,03,04,05,06", "11,12,13,14,15,16",
                              "您所购买的组合包牌共有1组_", "第1组号码：", "第一组数字数:3个:", "第一组数字使用数:2",
                              "01,02,03", "第二组数字数:2个:", "40,41", "", "您所购买的组合包牌中奖情形：", "头奖 x0",
                              "二奖 x0", "三奖 x0", "四奖 x0", "普奖 x0", ""}));
    // The totals gather over the listings of one query: the smart wheel brought these counts and
    // the two-group bet added zeros.
    EXPECT_EQ(form.OwnTotals.counts[6], 1u);
    EXPECT_EQ(form.OwnTotals.counts[3], 2u);

    // The next query starts the totals from zero.
    form.QueryClick();
    EXPECT_EQ(form.OwnTotals.counts[3], 0u);
}

TEST_F(PrizeWindowTest, FullWheelNumbersRunInLinesOfEight) {
    auto& form = Open(2, false);
    form.ShowPurchases(3, 1, Padded({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 49) + Counts({}));
    const Lines texts = Texts();
    // Ten numbers break after the eighth, where the smart wheel's others break after the ninth.
    // The prize lines that follow are left out of the comparison.
    EXPECT_EQ(Lines(texts.begin(), texts.begin() + 4),
              (Lines{"您所购买的连碰包牌共有1组_", "第1组有10个数字：", "01,02,03,04,05,06,07,08,", "09,10"}));
}

TEST_F(PrizeWindowTest, PeriodResultsShowWithTheWinnersOfTheChosenPeriod) {
    auto& form = Open(3, true);
    // Three periods of seven bytes each: six numbers, then the special one.
    const std::string results = B({1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27});
    // Period 2 alone has winners, with a different count per class, so a slip in the period or
    // class index would show.
    const std::string counts = Counts({}) + Counts({{6, 2}, {7, 3}, {5, 4}, {4, 5}, {3, 6}}) + Counts({});
    // A count other than the three periods asked for is ignored, and so is a cut body.
    HandleNumberLottery(B({36}) + Le(1, 2) + Le(2, 2) + results.substr(0, 14) + counts.substr(0, 64));
    HandleNumberLottery(B({36}) + Le(1, 2) + Le(3, 2) + results + counts.substr(0, 95));
    EXPECT_TRUE(form.Results.empty());
    HandleNumberLottery(B({36}) + Le(1, 2) + Le(3, 2) + results + counts);
    ASSERT_EQ(form.Results.size(), 3u);

    form.PeriodBox->SetText("2");
    form.QueryClick();
    // A winner record takes 19 bytes: the name's length, 16 bytes of name and a two-byte group
    // count.
    std::string winners = B({4}) + Padded({'W', 'i', 'n', 'g'}, 16) + Le(2, 2);
    // Nine empty records fill the body up to ten; they add no line to the list.
    winners += std::string(19 * 9, '\0');
    HandleNumberLottery(B({38}) + Le(2, 2) + B({6}) + Le(0, 2) + winners.substr(0, 100));
    EXPECT_TRUE(Texts().empty()) << "cut winners change nothing";
    HandleNumberLottery(B({38}) + Le(2, 2) + B({6}) + Le(0, 2) + winners);
    EXPECT_EQ(Texts(), (Lines{"第2期的开奖号码：", "11,12,13,14,15,16,特别号:17", "", "第2期所有玩家中奖总组数：",
                              "头奖：共2组_", "由Wing获得2组_", "二奖：共3组_", "三奖：共4组_", "四奖：共5组_",
                              "普奖：共6组_", ""}));
}

// The division comes first and truncates toward zero: -10 div 3 is -3, times 2 is -6. A class
// without winners gives 0 before any division by zero.
TEST(LottoClassWin, DividesFirstAndStaysWithin64Bits) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t amount;
        uint32_t winners, own;
        int64_t win;
    } cases[] = {
        {10, 3, 3, 9},                    // 10 div 3 = 3, times 3; not 10 * 3 div 3
        {10, 0, 5, 0},                    // nobody won the class
        {6'000'000'000'000, 3, 1000, 2'000'000'000'000'000},
        {Max, 1, 2, Max},                 // beyond 64 bits stays at the largest amount
        {-10, 3, 2, -6},
    };
    for (const Case& c : cases) EXPECT_EQ(LottoClassWin(c.amount, c.winners, c.own), c.win) << c.amount;
}

TEST_F(PrizeWindowTest, PrizeInformationShowsThePoolOrTheOwnWinnings) {
    auto& form = Open(5, false);
    // After the pool come pairs of amount and winner count, from the head prize to the fourth: 10
    // for 3 winners, 100 for none, 90 for 9, 40 for 4.
    LottoPrizeInfo info{0, 10, 3, 100, 0, 90, 9, 40, 4};
    form.OwnTotals.counts[6] = 3;
    form.OwnTotals.counts[7] = 1;
    form.OwnTotals.counts[3] = 5;
    form.ShowPrizeInfo(4, info);
    // The head prize pays 10 div 3 times 3 own groups, which is 9; the second has no winners and
    // pays 0. Five common groups pay 10000, or 2000 a group. Classes without an own group are left
    // out.
    EXPECT_EQ(Texts(), (Lines{"本期乐透总彩金分布:", "头奖:10元", "二奖:100元", "三奖:90元", "四奖:40元", "",
                              "您各奖所中的数量：", "头奖：", "晶化钻X3 个9元", "", "二奖：", "神威钻X2 个0元", "",
                              "普奖：", "10000元", ""}));

    form.List->Clear();
    // Matching the period passed to ShowPrizeInfo switches the prize texts to their item wording;
    // the money amounts stay the same.
    TB_Num_Gift_Form::ItemPrizePeriod = 4;
    form.ShowPrizeInfo(4, info);
    const Lines texts = Texts();
    // Starts after the four pool lines, their heading, the blank line and the heading of the own
    // winnings.
    EXPECT_EQ(Lines(texts.begin() + 7, texts.end()),
              (Lines{"头奖：", "易经洗髓丹,脱胎换骨丹X3 个", "9元", "", "二奖：", "乾坤丹X4或小孩书包",
                     "+乾坤丹X2 个0元", "", "普奖：", "10000元", ""}));
    // The member is static and would carry over into later tests.
    TB_Num_Gift_Form::ItemPrizePeriod = 0;

    form.List->Clear();
    // A pool other than zero replaces the own winnings with the pool and the carried amounts,
    // although the own totals are still set.
    info.pool = 777;
    form.ShowPrizeInfo(4, info);
    EXPECT_EQ(Texts(), (Lines{"总奖金：777", "上期累积奖金如下：", "头奖：共：10", "二奖：共：100", "三奖：共：90",
                              "四奖：共：40"}));
}

TEST_F(PrizeWindowTest, ClaimIsRefusedBeforeTheDrawAndWithoutAChoice) {
    // Period 3 is still on sale, so a claim for it is refused while one for period 2 gets as far
    // as the chooser.
    auto& form = Open(3, false);
    form.ClaimClick();
    form.PeriodBox->SetText("3");
    form.ClaimClick();
    EXPECT_EQ(notes.texts, (Lines{"请选择期数", "本期尚未开奖"}));
    EXPECT_EQ(find<TB_ChooseForm>(), nullptr);

    form.PeriodBox->SetText("2");
    form.ClaimClick();
    auto* chooser = find<TB_ChooseForm>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->ChoiceBox->List->Count(), 6);
    chooser->Confirm();  // nothing chosen
    EXPECT_EQ(notes.texts.back(), "請選擇選項");
    EXPECT_EQ(form.ClaimKind, 0);
    // The choice index counts from 0 and the claim kind from 1, so index 5 becomes kind 6.
    form.ClaimChosen(1, 5);
    EXPECT_EQ(form.ClaimKind, 6);
}

}  // namespace prize_window_test
