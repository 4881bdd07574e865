// The practice server's number-lottery draw: its messages run through the client's handler, and its own
// readers answer the period queries and the claim, refusing what does not read whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/practice_lottery_draw.h"
#include "features/lotteries/b_num_prize.h"
#include "handlers/number_lottery.h"
#include "lottery_messages_bench.h"

namespace practice_draw_test {

using lotterytest::B;
using lotterytest::Le;
using lotterytest::LotteryBench;

struct PracticeDrawTest : LotteryBench {
    PracticeLotteryDraw server;
    std::string log;
    std::vector<std::string> Ask(const std::string& request, int32_t player = 5) {
        log.clear();
        return AnswerPracticeLotto(server, player, request, log);
    }
    // The server's messages as the client takes them: type byte off, body to the handler.
    void Deliver(const std::vector<std::string>& messages) {
        for (const std::string& m : messages) {
            ASSERT_EQ(uint8_t(m[0]), 151);
            HandleNumberLottery(m.substr(1));
        }
    }
};

TEST_F(PracticeDrawTest, ADrawClosesTheClientsPeriodAndOpensTheNext) {
    tickets().Period = 1;
    Deliver(PracticeLottoDraw(server));
    EXPECT_EQ(tickets().Period, 2);
    EXPECT_FALSE(tickets().SalesClosed) << "the next period opens its sales";
    ASSERT_EQ(notes.chatLines.size(), 3u);
    EXPECT_EQ(notes.chatLines[0], "乐透讯息:第1期乐透彩即将开奖");
    EXPECT_EQ(notes.chatLines[1], "乐透讯息:第1期乐透彩开奖结果");
    const auto& n = server.drawn.at(1);
    EXPECT_TRUE(std::is_sorted(n.begin(), n.begin() + 6));
    for (uint8_t v : n) EXPECT_TRUE(v >= 1 && v <= 49);

    // The timer: nothing before its time, a draw at it.
    EXPECT_TRUE(PracticeLottoDue(server, 1000).empty());
    EXPECT_TRUE(PracticeLottoDue(server, 1000 + PracticeLottoDrawMs - 1).empty());
    EXPECT_EQ(PracticeLottoDue(server, 1000 + PracticeLottoDrawMs).size(), 4u);
    EXPECT_EQ(server.period, 3);
}

TEST_F(PracticeDrawTest, QueriesFillThePrizeWindow) {
    tickets().Period = 1;
    Deliver(PracticeLottoDraw(server));
    Deliver(PracticeLottoDraw(server));  // periods 1 and 2 drawn, 3 on sale
    auto& form = TB_Num_Gift_Form::OpenWindow();
    const auto asked = Sent();
    ASSERT_EQ(asked.size(), 1u);
    Deliver(Ask(asked[0].substr(0)));
    ASSERT_EQ(form.Results.size(), 2u);
    EXPECT_EQ(form.Results[1].numbers, server.drawn.at(2));

    form.PeriodBox->SetText("2");
    form.QueryClick();
    for (const std::string& request : Sent()) Deliver(Ask(request));
    const auto lines = lotterytest::Utf8(form.ListTexts());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "由练习侠客获得1组_"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "本期乐透总彩金分布:"), lines.end());
}

TEST_F(PracticeDrawTest, ClaimsArePaidOnceAndOnlyWhenTheyReadWhole) {
    PracticeLottoDraw(server);
    const std::string claim = B({162, 28}) + Le(1, 2) + B({6, 1, 2, 3, 2});
    const auto paid = Ask(claim);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].size(), 2u + 6 + 5 * 33) << "claim kind 6 pays kinds 1..5";
    Deliver(paid);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                                     "聪明包牌兑奖成功", "组合包牌兑奖成功"}));
    EXPECT_EQ(Ask(claim), (std::vector<std::string>{B({151, 40}) + Le(1, 2)}));
    EXPECT_FALSE(Ask(claim, 6).empty()) << "another player claims for himself";

    const std::string refused[] = {
        B({162, 28}) + Le(2, 2) + B({1, 1, 1, 1, 1}),  // period 2 is not drawn
        B({162, 28}) + Le(1, 2) + B({7, 1, 1, 1, 1}),  // no claim kind 7
        B({162, 28}) + Le(1, 2) + B({1, 1, 1, 1, 3}),  // the fourth pane has two options
        B({162, 28}) + Le(1, 2) + B({1, 1, 1, 1}),     // cut
        B({162, 28}) + Le(1, 2) + B({1, 1, 1, 1, 1, 1}),
        B({162, 26}) + Le(1, 2) + Le(1, 2) + B({0}),
        B({162, 26}) + Le(1, 2) + Le(2, 2),            // period 2 is not drawn
        B({162, 29}) + B({1}),
    };
    for (const std::string& r : refused) EXPECT_TRUE(Ask(r, 7).empty()) << bytes::Hex(r) << log;
}

TEST(PracticeDrawCommand, IsAChatLineEndingInTheCommand) {
    EXPECT_TRUE(IsPracticeLottoDrawCommand(std::string("\x02hello #lottodraw\0", 18)));
    EXPECT_FALSE(IsPracticeLottoDrawCommand("\x02#lottodraw now"));
    EXPECT_FALSE(IsPracticeLottoDrawCommand("\x09#lottodraw"));
}

}  // namespace practice_draw_test
