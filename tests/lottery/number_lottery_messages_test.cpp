// The number lottery's server messages (type 151, sub-codes 31..50): what each body leaves in the
// period state, the money, the windows, the notices and the broadcast lines, short bodies included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "events/b_num_draw.h"
#include "events/b_num_exchange.h"
#include "events/b_num_lottery.h"
#include "events/b_num_prize.h"
#include "events/handlers/number_lottery.h"
#include "hud/zor_controlform.h"
#include "lottery_messages_bench.h"
#include "support/battle_door.h"

namespace lottery_messages_test {

using lotterytest::B;
using lotterytest::Le;
using lotterytest::LotteryBench;
using lotterytest::Utf8;

// Joins the fields of a message in the order they are read; the first byte is the sub-code.
std::string Body(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s += p;
    return s;
}

struct MessagesTest : LotteryBench {
    // Period 12 is on sale; the role carries 100.
    void SetUp() override {
        // The base has to come first: it creates the window manager and the role that the next
        // steps use.
        LotteryBench::SetUp();
        tickets().Period = 12;
        (*role)->StoreAttr(60, 100);
    }
    // Puts all the watched state into one string, so that each case also proves what its message
    // left alone, down to a prize window that should not have opened.
    std::string State() {
        const auto& t = tickets();
        return "own " + std::to_string(t.OwnPickCount) + ", computer " + std::to_string(t.ComputerPickCount) +
               ", period " + std::to_string(t.Period) + (t.SalesClosed ? ", closed" : ", open") + ", money " +
               std::to_string((*role)->Money()) + (find<TB_Num_Gift_Form>() ? ", prize window" : "");
    }
};

TEST_F(MessagesTest, EachSubCodeLeavesItsStateWindowAndNotices) {
    struct Case {
        const char* what;
        std::string body;
        std::string state;
        std::vector<std::string> notices;  // UTF-8
        std::vector<std::string> chat;
        // The handler is expected to throw RangeError. The state is compared all the same, because
        // fields read before the cut may already have taken effect.
        bool dropped = false;  // ended by a cut field
    };
    // The state before each message, and so the expected one wherever a message changes nothing.
    const std::string base = "own 0, computer 0, period 12, open, money 100";
    // Fields take effect as they are read: an own pick cut in its money has already stored the
    // count 3 while the money stays 100. Missing pick numbers do not end the message, as count and
    // money are enough. A draw is different: cut in its numbers, it neither closes the sales nor
    // broadcasts. Money is stored even for a refused purchase, but not when it is negative, and
    // only a draw of the current period, 12, closes the sales.
    const Case cases[] = {
        {"own pick", Body({B({31}), Le(3, 2), Le(5000, 4), B({1, 5, 12, 20, 33, 49})}),
         "own 3, computer 0, period 12, open, money 5000", {"购买玩家选号成功", "您的玩家选号已有3组"}, {}},
        {"own pick cut in the money", Body({B({31}), Le(3, 2), B({1, 2})}), "own 3, computer 0, period 12, open, money 100",
         {}, {}, true},
        {"own pick without its numbers", Body({B({31}), Le(4, 2), Le(90, 4), B({1, 2, 3})}),
         "own 4, computer 0, period 12, open, money 90", {"购买玩家选号成功", "您的玩家选号已有4组"}, {}},
        {"computer picks with a cut last group",
         Body({B({32}), Le(2, 2), Le(60, 4), Le(0, 2), B({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})}),
         "own 0, computer 2, period 12, open, money 60", {"购买电脑选号成功", "您的电脑选号已有2组"}, {}},
        {"negative money stays unstored", Body({B({33, 1}), Le(-5, 4)}), base, {"购买连碰包牌成功"}, {}},
        {"refused smart wheel still sets the money", Body({B({34, 2}), Le(700, 4)}),
         "own 0, computer 0, period 12, open, money 700", {"购买聪明包牌失败"}, {}},
        {"two groups with an unknown result", Body({B({35, 9}), Le(80, 4)}),
         "own 0, computer 0, period 12, open, money 80", {}, {}},
        {"wheel cut before the money", B({33, 1, 0}), base, {}, {}, true},
        {"period set", Body({B({37, 1}), Le(13, 2)}), "own 0, computer 0, period 13, open, money 100", {}, {}},
        {"coming draw", Body({B({37, 2}), Le(12, 2)}), base, {}, {"乐透讯息:第12期乐透彩即将开奖"}},
        {"one drawn number is not shown", B({37, 3, 1, 7}), base, {}, {}},
        {"sales closed", B({37, 5, 1}), "own 0, computer 0, period 12, closed, money 100", {}, {}},
        {"sales flag out of range", B({37, 5, 7}), base, {}, {}},
        {"draw of another period", Body({B({37, 4}), Le(11, 2), B({1, 5, 12, 20, 33, 49, 7})}), base, {},
         {"乐透讯息:第11期乐透彩开奖结果", "1,5,12,20,33,49,特别号:7"}},
        {"draw of the current period", Body({B({37, 4}), Le(12, 2), B({3, 4, 5, 6, 7, 8, 9})}),
         "own 0, computer 0, period 12, closed, money 100", {},
         {"乐透讯息:第12期乐透彩开奖结果", "3,4,5,6,7,8,特别号:9"}},
        {"draw cut in its numbers", Body({B({37, 4}), Le(12, 2), B({3, 4, 5})}), base, {}, {}, true},
        {"claims: header only", Body({B({39}), Le(5, 2), B({0, 0, 0, 0})}), base, {}, {}},
        {"claims: a known kind, then an unknown one repeats it",
         Body({B({39}), Le(5, 2), B({0, 0, 0, 0}), B({3}), std::string(32, '\0'), B({9}), std::string(32, '\0')}), base,
         {"连碰包牌兑奖成功", "连碰包牌兑奖成功"}, {}},
        {"claims: an unknown first kind has nothing to repeat",
         Body({B({39}), Le(5, 2), B({0, 0, 0, 0}), B({0}), std::string(32, '\0'), B({6}), std::string(20, '\0')}), base,
         {}, {}},
        {"claims cut in the header", B({39, 5, 0, 0}), base, {}, {}, true},
        {"already claimed", Body({B({40}), Le(7, 2)}), base, {"第7期的奖已经兑过了"}, {}},
        {"prize information opens the prize window", Body({B({41}), Le(11, 2), Le(9, 8), std::string(48, '\0')}),
         base + ", prize window", {}, {}},
        {"prize information cut", Body({B({41}), Le(11, 2), Le(9, 8)}), base, {}, {}, true},
        {"ignored sub-code", B({43, 1, 2, 3}), base, {}, {}},
        {"empty body", "", base, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Reset has freed the ticket window, so this opens a new one, and the period has to be set
        // again. Reset does not touch the role, so the money changed by the previous case is put
        // back as well.
        tickets().Period = 12;
        (*role)->StoreAttr(60, 100);
        if (c.dropped) EXPECT_THROW(HandleNumberLottery(c.body), RangeError);
        else EXPECT_NO_THROW(HandleNumberLottery(c.body));
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(notes.texts, c.notices);
        EXPECT_EQ(notes.chatLines, c.chat);
    }
}

TEST_F(MessagesTest, TheDrawOfTheCurrentPeriodClosesThePrizeWindow) {
    TB_Num_Gift_Form::OpenWindow();
    HandleNumberLottery(Body({B({37, 4}), Le(11, 2), B({1, 2, 3, 4, 5, 6, 7})}));
    EXPECT_NE(find<TB_Num_Gift_Form>(), nullptr) << "another period's draw leaves it";
    // 12 is the period set as on sale in SetUp, so this draw is the one that closes the window.
    HandleNumberLottery(Body({B({37, 4}), Le(12, 2), B({1, 2, 3, 4, 5, 6, 7})}));
    EXPECT_EQ(find<TB_Num_Gift_Form>(), nullptr);
}

TEST_F(MessagesTest, TheDrawAnimatesWhenTheOptionIsOnAndNoBattleRuns) {
    bool animate = true;
    // The hook is shared by the whole program and refers to a local variable, so it has to be
    // cleared before the test returns.
    TheNumberLotteryHooks().drawAnimationOn = [&] { return animate; };
    const std::string draw = Body({B({37, 4}), Le(11, 2), B({1, 2, 3, 4, 5, 6, 7})});
    {
        ScopedBattleDoor battleDoor;
        // The fight lasts until the end of this block; the same message after it meets no battle.
        Made<TKesh_Fight> fight;
        HandleNumberLottery(draw);
        // One line names the period and one lists the numbers.
        EXPECT_EQ(notes.chatLines.size(), 2u) << "a battle broadcasts at once";
        EXPECT_FALSE(LottoDrawShowing());
    }
    // Sent empties the outgoing lists, so the later comparison sees only what the second draw
    // sends.
    Sent();
    notes.chatLines.clear();
    HandleNumberLottery(draw);
    // With the animation the result is held back until the draw ends, so nothing is broadcast yet.
    EXPECT_TRUE(notes.chatLines.empty());
    EXPECT_TRUE(LottoDrawShowing());
    // The picks list beside the animation asks for the period's purchases.
    EXPECT_EQ(Sent(), std::vector<std::string>{Body({B({162, 27}), Le(11, 2)})});
    TheNumberLotteryHooks().drawAnimationOn = nullptr;
}

TEST_F(MessagesTest, ExchangeAmountsAreTakenWholeOrNotAtAll) {
    // Recognisable old amounts: storing one by one would leave {5, 3, 1, 1} after the first
    // message below, whose third amount is negative.
    LottoExchangeAmounts() = {1, 1, 1, 1};
    EXPECT_THROW(HandleNumberLottery(Body({B({42}), Le(5, 4), Le(3, 4), Le(-2, 4), Le(1, 4)})), RangeError);
    // Three amounts of four: the message ends after 12 of the 16 bytes.
    EXPECT_THROW(HandleNumberLottery(Body({B({42}), Le(5, 4), Le(3, 4), Le(2, 4)})), RangeError);
    EXPECT_EQ(LottoExchangeAmounts(), (std::array<uint32_t, 4>{1, 1, 1, 1}));
    HandleNumberLottery(Body({B({42}), Le(5, 4), Le(3, 4), Le(2, 4), Le(1, 4)}));
    EXPECT_EQ(LottoExchangeAmounts(), (std::array<uint32_t, 4>{5, 3, 2, 1}));
}

TEST_F(MessagesTest, PurchasesGoToThePrizeWindowWhenNoDrawShows) {
    // The choice depends on this: while a draw shows, purchases belong in the picks list beside
    // it.
    ASSERT_FALSE(LottoDrawShowing());
    // Period 11, kind 1, one record of six numbers, then 32 more bytes.
    HandleNumberLottery(Body({B({38}), Le(11, 2), B({1}), Le(1, 2), B({1, 2, 3, 4, 5, 6}), std::string(32, '\0')}));
    auto* prize = find<TB_Num_Gift_Form>();
    ASSERT_NE(prize, nullptr);
    // Entry 0 is the heading of the purchase kind, so the first record is entry 1.
    EXPECT_EQ(Utf8(prize->ListTexts()).at(1), "01,02,03,04,05,06");
}

TEST_F(MessagesTest, ItemPrizePeriodComesWithType188) {
    HandleItemPrizePeriod(Body({B({78}), Le(321, 2)}));
    // The period is kept in a static member, so it is set although no prize window is open.
    EXPECT_EQ(TB_Num_Gift_Form::ItemPrizePeriod, 321);
    // One byte where the period needs two.
    EXPECT_THROW(HandleItemPrizePeriod(B({78, 1})), RangeError);
    // The static value outlives the test, so it is put back for the ones that follow.
    TB_Num_Gift_Form::ItemPrizePeriod = 0;
}

}  // namespace lottery_messages_test
