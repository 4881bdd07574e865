// The practice server's number-lottery draw: its messages run through the client's handler, and its own
// readers answer the period queries and the claim, refusing what does not read whole.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"

#include "devserver/practice_lottery_draw.h"
#include "events/b_num_prize.h"
#include "events/handlers/number_lottery.h"
#include "lottery_messages_bench.h"

namespace practice_draw_test {

using lotterytest::B;
using lotterytest::Le;
using lotterytest::LotteryBench;

struct PracticeDrawTest : LotteryBench {
    PracticeLotteryDraw server;
    std::map<int32_t, PracticeLottoCounter> buyers;
    std::string log;
    PracticeDrawTest() { server.buyers = &buyers; }
    // The numbers the next draw will take, read off a copy of the server's generator.
    std::array<uint8_t, 7> NextDraw() const {
        std::mt19937 copy = server.random;
        return DrawLottoNumbers(copy);
    }
    // A purchase sold to `player` in the period on sale.
    void Buy(const std::string& message, int32_t player = 5) {
        PracticeLottoCounter& c = buyers[player];
        OpenLottoPeriod(c, server.period);
        c.name = "买家"_gbk + std::to_string(player);
        ASSERT_EQ(AnswerLottoPurchase(c, message).replies.size(), 1u) << bytes::Hex(message);
    }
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

// Numbers of a ticket: `drawn` of the six drawn numbers, the special one when asked, the rest none of them.
std::vector<uint8_t> Ticket(const std::array<uint8_t, 7>& d, size_t drawn, bool special, size_t size = 6) {
    std::vector<uint8_t> t(d.begin(), d.begin() + drawn);
    if (special) t.push_back(d[6]);
    for (uint8_t n = 1; t.size() < size; ++n)
        if (std::find(d.begin(), d.end(), n) == d.end()) t.push_back(n);
    return t;
}
std::string Padded(const std::vector<uint8_t>& numbers, size_t width) {
    std::string s(numbers.begin(), numbers.end());
    s.resize(width, '\0');
    return s;
}

TEST_F(PracticeDrawTest, EveryBetKindIsCountedPerPrizeClassAgainstTheDraw) {
    const std::array<uint8_t, 7> d = NextDraw();
    auto own = [&](size_t drawn, bool special) { return B({162, 0x15}) + Padded(Ticket(d, drawn, special), 6); };
    struct Case {
        const char* name;
        std::string message;
        PracticeLottoWins wins;  // [3] common, [4] fourth, [5] third, [6] head, [7] second
    };
    const std::vector<Case> cases{
        {"all six", own(6, false), {0, 0, 0, 0, 0, 0, 1, 0}},
        {"five and the special", own(5, true), {0, 0, 0, 0, 0, 0, 0, 1}},
        {"five", own(5, false), {0, 0, 0, 0, 0, 1, 0, 0}},
        {"four and the special", own(4, true), {0, 0, 0, 0, 1, 0, 0, 0}},
        {"three", own(3, false), {0, 0, 0, 1, 0, 0, 0, 0}},
        {"two and the special", own(2, true), {}},
        // Seven numbers: the six drawn and the special give one head group and six of five with the special.
        {"wheel of seven", B({162, 0x17}) + Padded(Ticket(d, 6, true, 7), 49), {0, 0, 0, 0, 0, 0, 1, 6}},
        // Five drawn as priority; the sixth from the sixth drawn, the special or one other number.
        {"smart wheel", B({162, 0x18}) + Padded(Ticket(d, 5, false, 5), 5) +
                            Padded([&] {
                                std::vector<uint8_t> u{d[5], d[6], Ticket(d, 0, false, 1)[0]};
                                std::sort(u.begin(), u.end());
                                return u;
                            }(), 48),
         {0, 0, 0, 0, 0, 1, 1, 1}},
        // Three of group one (three drawn and one other: 4 ways) with all of group two (three drawn).
        {"two groups", B({162, 0x19, 3}) + Padded({d[0], d[1], d[2], Ticket(d, 0, false, 1)[0]}, 48) + B({3}) +
                           Padded({d[3], d[4], d[5]}, 48),
         {0, 0, 0, 0, 0, 3, 1, 0}},
        // Five drawn numbers among 39 others: 39 groups of five, 5 x C(39,2) of four, 10 x C(39,3) of three.
        {"wheel of forty-four", B({162, 0x17}) + Padded(Ticket(d, 5, false, 44), 49), {0, 0, 0, 91390, 3705, 39, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto p = ReadLottoPurchase(c.message);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(CountLottoPrizes(*p, d), c.wins) << c.name;
    }
}

TEST_F(PracticeDrawTest, AWinningTicketShowsInThePrizeWindowAndNamesItsBuyerAsHeadWinner) {
    tickets().Period = 1;
    const std::array<uint8_t, 7> d = NextDraw();
    Buy(B({162, 0x15}) + Padded(Ticket(d, 6, false), 6));
    Buy(B({162, 0x15}) + Padded(Ticket(d, 3, true), 6));
    Buy(B({162, 0x15}) + Padded(Ticket(d, 5, true), 6), 6);
    Deliver(PracticeLottoDraw(server));
    Deliver(PracticeLottoDraw(server));  // periods 1 and 2 drawn, 3 on sale
    auto& form = TB_Num_Gift_Form::OpenWindow();
    const auto asked = Sent();
    ASSERT_EQ(asked.size(), 1u);
    Deliver(Ask(asked[0]));
    ASSERT_EQ(form.Results.size(), 2u);
    EXPECT_EQ(form.Results[0].numbers, d);
    EXPECT_EQ(form.Results[1].numbers, server.drawn.at(2));

    form.PeriodBox->SetText("1");
    form.QueryClick();
    for (const std::string& request : Sent()) Deliver(Ask(request));
    const auto lines = lotterytest::Utf8(form.ListTexts());
    auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("您所购买的玩家选号中奖情形：")) << "the own picks of period 1 are listed";
    EXPECT_TRUE(has("头奖 x1"));
    EXPECT_TRUE(has("普奖 x1"));
    EXPECT_TRUE(has("二奖 x0")) << "the other buyer's second prize is not the asker's";
    EXPECT_TRUE(has("头奖：共1组_"));
    EXPECT_TRUE(has("由买家5获得1组_"));
    EXPECT_TRUE(has("二奖：共1组_"));
    EXPECT_TRUE(has("普奖：共1组_"));

    // Period 2 had no tickets: no own listing, and the claim finds nothing to pay.
    form.PeriodBox->SetText("2");
    form.QueryClick();
    for (const std::string& request : Sent()) Deliver(Ask(request));
    const auto two = lotterytest::Utf8(form.ListTexts());
    EXPECT_EQ(std::find(two.begin(), two.end(), "您所购买的玩家选号中奖情形："), two.end());
    EXPECT_NE(std::find(two.begin(), two.end(), "头奖：共0组_"), two.end());
    EXPECT_TRUE(Ask(B({162, 28}) + Le(2, 2) + B({6, 1, 1, 1, 1})).empty()) << log;
}

TEST_F(PracticeDrawTest, ClaimsPayTheKindsThatWonOnceAndOnlyWhenTheyReadWhole) {
    const std::array<uint8_t, 7> d = NextDraw();
    Buy(B({162, 0x15}) + Padded(Ticket(d, 6, false), 6));
    Buy(B({162, 0x16, 1, 0}));  // a computer pick that may or may not win
    Buy(B({162, 0x17}) + Padded(Ticket(d, 4, false, 7), 49));
    Buy(B({162, 0x15}) + Padded(Ticket(d, 2, false), 6), 6);
    PracticeLottoDraw(server);
    const bool pickWon = CountLottoPrizes(buyers[5].bought[1], d) != PracticeLottoWins{};
    const std::string claim = B({162, 28}) + Le(1, 2) + B({6, 1, 2, 3, 2});
    const auto paid = Ask(claim);
    ASSERT_EQ(paid.size(), 1u);
    Deliver(paid);
    std::vector<std::string> expected{"自选号码兑奖成功", "连碰包牌兑奖成功"};
    if (pickWon) expected.insert(expected.begin() + 1, "电脑号码兑奖成功");
    EXPECT_EQ(notes.texts, expected) << "claim kind 6 pays the kinds with a winning group";
    EXPECT_EQ(Ask(claim), (std::vector<std::string>{B({151, 40}) + Le(1, 2)}));
    EXPECT_TRUE(Ask(claim, 6).empty()) << "a buyer whose ticket won nothing is paid nothing";
    EXPECT_TRUE(Ask(B({162, 28}) + Le(1, 2) + B({4, 1, 1, 1, 1}), 5).empty()) << "no smart wheel was bought";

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
