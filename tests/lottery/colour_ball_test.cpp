// The colour-ball card: the 151 sub-codes 11..22 as one table of bodies, the gift rules and the words an
// exchange sends, the word choice, and a trade's offers, money and confirmation.
#include <gtest/gtest.h>

#include <functional>

#include "account/zor_dialogs.h"
#include "events/windows/colour_ball_gift.h"
#include "events/windows/colour_ball_trade.h"
#include "events/handlers/colour_ball_messages.h"
#include "lottery_messages_bench.h"
#include "player/role_lookups.h"
#include "ui/kit_image.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"
#include "ui/zor_label.h"
#include "world/zor_man.h"

namespace colour_ball_test {

using lotterytest::B;
using lotterytest::Le;
using Lines = std::vector<std::string>;

// Feeds message bodies to HandleColourBallCard and checks the windows, the notices and the
// requests that follow. A body is a sub-code byte and its data; balls come as entries of a word
// byte and a two-byte count. The shared ColourBallTradeMode decides whether sub-code 11 fills the
// gift window or the trade window, so it is set back to 0 around each test. Sent hands out what
// was sent since its last call. Partner is known as a player and stands on the scene, Stranger is
// neither, and that decides which trade messages are answered.
constexpr int32_t Partner = 7002, Stranger = 7999;

// The count goes low byte first: word 22 with 300 balls is 22, 44, 1.
std::string Entry(int word, int count) { return B({word}) + Le(count, 2); }

struct ColourBallTest : lotterytest::LotteryBench {
    // Held through pointers so that SetUp and TearDown decide when each is made and freed in
    // relation to the base class.
    std::unique_ptr<Made<Tzor_OKCancelForm>> ask;
    std::unique_ptr<Made<Tzor_PlayerManager>> players;
    // The base class goes first, because the manager and the scene used here belong to it. Partner
    // is entered twice: in the player table for the name and on the scene for the presence check.
    void SetUp() override {
        LotteryBench::SetUp();
        players = std::make_unique<Made<Tzor_PlayerManager>>();
        (*players)->GetPlayer((*players)->AddPlayer(Partner))->SetName("Lin"_gbk);
        ask = std::make_unique<Made<Tzor_OKCancelForm>>();
        (**manager).AddForm(&**ask);
        (*men)->AddMan(Partner);
        ColourBallTradeMode() = 0;
    }
    // The dialog leaves the manager before it is freed, so the manager keeps no pointer to it. The
    // player table goes last.
    void TearDown() override {
        (**manager).RemoveForm(&**ask);
        ask.reset();
        ColourBallTradeMode() = 0;
        LotteryBench::TearDown();
        players.reset();
    }
    void Handle(const std::string& body) { HandleColourBallCard(body); }
    // A fresh start for a table row; the shared question dialog outlives the windows freed.
    void Fresh() {
        (**manager).RemoveForm(&**ask);
        (*ask)->visible = false;
        // The dialog is out of the manager during the reset and returns hidden, so a question left
        // open by one row can't pass for a new one in the next.
        Reset();
        (**manager).AddForm(&**ask);
    }
    // Answers the open OK/Cancel question.
    void Answer(bool ok) { ok ? (*ask)->OKClick() : (*ask)->CancelClick(); }
};

TEST_F(ColourBallTest, EachSubCodeDoesItsPart) {
    struct Case {
        const char* what;
        // Runs after the mode has been set back, so a row can switch to trade mode or open the
        // trade window first. May be null, as may check.
        std::function<void()> before;
        std::string body;
        Lines notices;
        // Compared as a whole, so an extra request fails the row just as a missing one does.
        Lines sent;
        std::function<void()> check;
    };
    // The windows are looked up at each call, since every row frees them and a kept pointer would
    // go stale.
    auto gift = [] { return find<TB_ChangeGiftForm>(); };
    auto trade = [] { return find<TB_ChangeWordForm>(); };
    const Case cases[] = {
        {"11 fills the gift window; words 0 and 23 and a short tail are skipped", nullptr,
         B({11}) + Entry(1, 4) + Entry(0, 9) + Entry(23, 9) + Entry(22, 300) + B({5, 1}), {}, {},
         [&] {
             ASSERT_NE(gift(), nullptr);
             EXPECT_TRUE(gift()->visible);
             EXPECT_EQ(gift()->counts[1], 4);
             EXPECT_EQ(gift()->counts[22], 300);
             // The tail 5, 1 is word 5 with only one of its two count bytes, so nothing is stored
             // for it.
             EXPECT_EQ(gift()->counts[5], 0);
         }},
        {"11 in trade mode fills the trade window", [] { ColourBallTradeMode() = 1; },
         B({11}) + Entry(2, 3), {}, {},
         [&] {
             ASSERT_NE(trade(), nullptr);
             EXPECT_TRUE(trade()->visible);
             // This array counts from 0, so word 2 is at index 1, while the gift window's counts
             // use the word number itself.
             EXPECT_EQ(trade()->ownCounts[1], 3);
             EXPECT_EQ(gift(), nullptr);
         }},
        {"12 won word 3", nullptr, B({12, 1, 3}), {"储值成功，您得到一个「连」"}, {},
         [&] {
             ASSERT_NE(gift(), nullptr);
             EXPECT_FALSE(gift()->visible) << "made, not shown";
             EXPECT_EQ(gift()->counts[3], 1);
         }},
        {"12 word 18 opens the word choice and announces nothing", nullptr, B({12, 1, 18}), {}, {},
         [] { EXPECT_NE(find<TB_ChooseWordForm>(), nullptr); }},
        {"12 word 19 does nothing more", nullptr, B({12, 1, 19}), {}, {},
         [] { EXPECT_EQ(find<TB_ChooseWordForm>(), nullptr); }},
        {"12 failed", nullptr, B({12, 2}), {"彩球卡储值失败"}, {}, nullptr},
        {"13 ignored", nullptr, B({13, 1}), {}, {}, nullptr},
        {"14 exchanged", nullptr, B({14, 1}), {"兑奖成功"}, {}, nullptr},
        {"14 refused", nullptr, B({14, 2}), {"兑奖失败"}, {}, nullptr},
        {"15 from a player on the scene asks; agreeing sends 5 and 1", nullptr, B({15}) + Le(Partner, 4), {},
         {B({0xA2, 5}) + Le(Partner, 4) + B({1}), B({0xA2, 1})},
         [&] { EXPECT_EQ(ColourBallTradeMode(), 1); }},
        {"15 from a stranger is ignored", nullptr, B({15}) + Le(Stranger, 4), {}, {},
         [&] { EXPECT_FALSE((*ask)->visible); }},
        {"16 agreed", nullptr, B({16}) + Le(Partner, 4) + B({1}), {}, {B({0xA2, 1})},
         [&] {
             EXPECT_EQ(ColourBallTradeMode(), 1);
             ASSERT_NE(trade(), nullptr);
             EXPECT_FALSE(trade()->visible);
             // Side 0 is the player and side 1 the partner, whose name comes from the player
             // table.
             EXPECT_EQ(trade()->partnerId, Partner);
             EXPECT_EQ(GbkToUtf8(trade()->sides[1].name->caption), "Lin");
         }},
        {"16 refused", nullptr, B({16}) + Le(Partner, 4) + B({2}), {"拒绝与你换彩球卡"}, {}, nullptr},
        {"16 from a stranger", nullptr, B({16}) + Le(Stranger, 4) + B({1}), {}, {},
         [&] { EXPECT_EQ(trade(), nullptr); }},
        {"17 the partner's offer, shown", nullptr, B({17}) + Entry(20, 2) + Entry(30, 1), {}, {},
         [&] {
             ASSERT_NE(trade(), nullptr);
             EXPECT_TRUE(trade()->visible);
             EXPECT_EQ(GbkToUtf8(trade()->sides[1].list->GetLine(19).Text), "杖x 2");
             EXPECT_EQ(GbkToUtf8(trade()->sides[1].list->GetLine(0).Text), "飞x 0");
         }},
        {"18 without a trade window", nullptr, B({18}), {}, {}, nullptr},
        {"18 the partner traded", [] { TB_ChangeWordForm::Open(); }, B({18}), {"对方已经再度确认了"}, {},
         [&] { EXPECT_EQ(trade()->sides[1].trade->source.left, 70); }},
        {"19 success closes", [] { TB_ChangeWordForm::Open(); }, B({19, 1}), {"交易成功"}, {},
         [&] { EXPECT_EQ(trade(), nullptr); }},
        {"19 result 0 is a cancel", nullptr, B({19, 0}), {"交易取消"}, {}, nullptr},
        {"19 result 2 is a cancel", nullptr, B({19, 2}), {"交易取消"}, {}, nullptr},
        {"19 result 3 says nothing", nullptr, B({19, 3}), {}, {}, nullptr},
        {"20 own confirmation", [] { TB_ChangeWordForm::Open(); }, B({20}) + Le(lotterytest::OwnId, 4),
         {"对方已经确认了"}, {},
         [&] {
             // The id in the message picks the side: the player's own id changes side 0 and leaves
             // side 1 alone.
             EXPECT_EQ(trade()->sides[0].confirm->source.left, 70);
             EXPECT_EQ(trade()->sides[1].confirm->source.left, 0);
         }},
        {"20 the partner's confirmation", [] { TB_ChangeWordForm::Open(); }, B({20}) + Le(Partner, 4),
         {"对方已经确认了"}, {}, [&] { EXPECT_EQ(trade()->sides[1].confirm->source.left, 70); }},
        {"21 ignored", nullptr, B({21}) + Le(5, 4), {}, {}, [&] { EXPECT_EQ(trade(), nullptr); }},
        {"22 the partner's money", nullptr, B({22}) + Le(-5, 4), {}, {},
         [&] {
             ASSERT_NE(trade(), nullptr);
             // The amount is read as a signed 32-bit number.
             EXPECT_EQ(trade()->sides[1].money->caption, "-5");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        ColourBallTradeMode() = 0;
        if (c.before) c.before();
        Handle(c.body);
        // Only sub-code 15 asks a question, and not for a stranger, hence the look at visible. The
        // answer must come before Sent is read, as agreeing is what sends.
        if (c.body[0] == 15 && (*ask)->visible) Answer(true);
        EXPECT_EQ(notes.texts, c.notices);
        EXPECT_EQ(Sent(), c.sent);
        if (c.check) c.check();
    }
}

TEST_F(ColourBallTest, ShortBodiesEndOnlyTheirMessage) {
    // Each body stops before its data is complete: 12, 1 lacks the word, and 16 with the partner's
    // id lacks the answer byte.
    for (const std::string& body : {B({12}), B({12, 1}), B({14}), B({15, 1, 2}), B({16}) + Le(Partner, 4),
                                    B({19}), B({20, 1}), B({22, 1, 2, 3})}) {
        SCOPED_TRACE(int(body[0]));
        EXPECT_THROW(Handle(body), RangeError);
    }
}

// ---- gifts ----

struct GiftTest : ColourBallTest {
    // Delivers the balls with sub-code 11, which also makes the window, then allocates every one
    // of them. {{4, 5}} ends with allocations[4] at 5 and counts[4] at 0. AllocateBall takes the
    // row from 0, so word w is row w - 1.
    TB_ChangeGiftForm& Card(std::initializer_list<std::pair<int, int>> allocated) {
        std::string data = B({11});
        for (auto [w, n] : allocated) data += Entry(w, n);
        Handle(data);
        TB_ChangeGiftForm& g = *find<TB_ChangeGiftForm>();
        for (auto [w, n] : allocated)
            for (int i = 0; i < n; ++i) g.AllocateBall(w - 1);
        return g;
    }
    // Rows are 20 pixels high and start 58 below the window's top, so gift 7 is clicked at top +
    // 198.
    void Click(TB_ChangeGiftForm& g, int32_t gift) { g.MouseDown(0, g.left + 310, g.top + 58 + 20 * gift); }
};

TEST_F(GiftTest, ExchangesSendExactlyTheWordsTheGiftUses) {
    struct Case {
        int32_t gift;
        std::initializer_list<std::pair<int, int>> allocated;
        std::string sent;
    };
    std::initializer_list<std::pair<int, int>> fourteen = {{1, 1}, {2, 7},  {3, 1},  {4, 1},  {5, 1},
                                                            {6, 1}, {7, 1},  {8, 1},  {9, 1},  {10, 1},
                                                            {11, 1}, {12, 1}, {13, 1}, {14, 1}};
    // Gift 0 uses one ball of each of the words 1 to 14 and six more of word 2. Those six follow
    // as a second entry for word 2 and are not added to the first.
    std::string gift0 = B({0x01});
    for (int w = 1; w <= 14; ++w) gift0 += Entry(w, 1);
    gift0 += Entry(2, 6);
    // The byte before the entries is not always the row number: row 8 sends 0x18. Spare balls stay
    // behind: word 9 in row 8, one ball of word 1 in row 6. Row 6 sends four of word 4 and two
    // more balls, which may be word 4 again, giving six. Row 9 sends word 11 and keeps 14,
    // although 14 was allocated first.
    const Case cases[] = {
        {0, fourteen, gift0},
        {7, {{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}},
         B({0x07}) + Entry(12, 1) + Entry(13, 1) + Entry(14, 1) + Entry(1, 1) + Entry(2, 1)},
        {8, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {9, 1}},
         B({0x18}) + Entry(3, 1) + Entry(4, 1) + Entry(5, 1) + Entry(6, 1) + Entry(7, 1)},
        {6, {{4, 4}, {1, 3}}, B({0x06}) + Entry(4, 4) + Entry(1, 2)},
        {6, {{4, 7}}, B({0x06}) + Entry(4, 6)},
        {9, {{2, 1}, {6, 3}, {10, 1}, {14, 1}, {11, 1}}, B({0x08}) + Entry(2, 1) + Entry(6, 1) + Entry(10, 1) + Entry(11, 1)},
        {10, {{5, 3}, {9, 2}}, B({0x09}) + Entry(5, 3) + Entry(9, 1)},
        {17, {{21, 1}}, B({0x16}) + Entry(21, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        Fresh();
        TB_ChangeGiftForm& g = Card(c.allocated);
        Click(g, c.gift);
        ASSERT_TRUE((*ask)->visible);
        EXPECT_EQ(GbkToUtf8((*ask)->prompt), "确定要兑换" + GbkToUtf8(LottoGiftText(c.gift)));
        Answer(true);
        EXPECT_EQ(Sent(), Lines{B({0xA2, 0x02}) + c.sent});
        EXPECT_TRUE(notes.texts.empty());
    }
    // The words sent come off the allocation.
    EXPECT_EQ(find<TB_ChangeGiftForm>()->allocations[21], 0);
}

TEST_F(GiftTest, UnmetRulesAndStaleQuestionsSendNothing) {
    TB_ChangeGiftForm& g = Card({{4, 5}});
    Click(g, 6);  // five of word 4 and no other word
    Click(g, 7);
    EXPECT_EQ(notes.texts, (Lines{"兑换球数不足", "兑换球数不足"}));
    EXPECT_FALSE((*ask)->visible);
    // The card changes under the open question: the rule no longer holds when it is answered.
    Fresh();
    TB_ChangeGiftForm& h = Card({{4, 4}, {1, 3}});
    Click(h, 6);
    ASSERT_TRUE((*ask)->visible);
    // Row 0 is word 1, which drops from three allocated balls to two between the question and the
    // answer.
    h.TakeBackBall(0);
    Answer(true);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(h.allocations[4], 4) << "no allocation changes";
    // Puts the ball back so the rule holds again; the cancelled question is then the only reason
    // why nothing is sent.
    h.AllocateBall(0);
    Click(h, 6);
    Answer(false);
    EXPECT_TRUE(Sent().empty());
    // Buttons stay within 0 and the held count; the reset gives every ball back.
    h.AllocateBall(0);
    // All three balls of word 1 were allocated already, so a further click changes nothing.
    EXPECT_EQ(h.allocations[1], 3);
    // No ball of word 3 is allocated, so there is none to give back and its count stays 0.
    h.TakeBackBall(2);
    EXPECT_EQ(h.counts[3], 0);
    h.ResetAllocation();
    EXPECT_EQ(h.counts[4], 4);
    EXPECT_EQ(h.counts[1], 3);
    EXPECT_EQ(h.allocations[4], 0);
}

TEST_F(GiftTest, GoldenToolsAskForTheToolAndSendItsCode) {
    TB_ChangeGiftForm& g = Card({{6, 1}, {7, 1}, {13, 1}, {14, 1}});
    g.ToolChosen(true, "黄金斧头"_gbk);
    EXPECT_EQ(GbkToUtf8((*ask)->prompt), "确定要兑换黄金斧头");
    Answer(true);
    // The tool's code stands where a gift's code would, and the entries follow in the same form.
    EXPECT_EQ(Sent(), Lines{B({0xA2, 0x02, 0x0C}) + Entry(6, 1) + Entry(7, 1) + Entry(13, 1) + Entry(14, 1)});
    (*ask)->prompt.clear();
    // The prompt was emptied first; otherwise the text of the earlier question would still be
    // there.
    g.ToolChosen(true, "木斧"_gbk);
    EXPECT_TRUE((*ask)->prompt.empty()) << "a name that is no tool asks nothing";
}

TEST_F(GiftTest, PagesHoldSevenRowsAndStayWithinFour) {
    TB_ChangeGiftForm& g = Card({});
    g.ShowForm();
    g.ShowPage(3);
    EXPECT_EQ(g.page, 3);
    // Pages run from 0 to 3. A request past the end stays on 3, and one below the start goes to 0.
    g.ShowPage(4);
    EXPECT_EQ(g.page, 3);
    g.ShowPage(-1);
    EXPECT_EQ(g.page, 0);
}

TEST_F(GiftTest, TheChosenWordIsSentAndTheEighteenthRowLowered) {
    TB_ChangeGiftForm& g = Card({{18, 2}});
    // Card allocated both balls of word 18; the reset returns them, so counts[18] starts at 2.
    g.ResetAllocation();
    Handle(B({12, 1, 18}));
    TB_ChooseWordForm& choose = *find<TB_ChooseWordForm>();
    // This word is not among those on offer, so it brings the notice and no request.
    choose.words->SetText("龙"_gbk);
    choose.OkClick();
    EXPECT_EQ(notes.texts, Lines{"请选择所要的字"});
    EXPECT_NE(find<TB_ChooseWordForm>(), nullptr) << "the window stays";
    choose.words->SetText("隐"_gbk);
    choose.OkClick();
    EXPECT_EQ(Sent(), Lines{B({0xA2, 0x03, 21})});
    // From 2 to 1: choosing uses up one ball, and the message that opened the choice added none.
    // The chosen word's own count is not raised here.
    EXPECT_EQ(g.counts[18], 1);
    EXPECT_EQ(g.counts[21], 0);
    EXPECT_EQ(find<TB_ChooseWordForm>(), nullptr);
    // With no 18th word left the row stays at 0.
    g.TakeWildcard();
    g.TakeWildcard();
    EXPECT_EQ(g.counts[18], 0);
}

// ---- the trade ----

TEST_F(ColourBallTest, TradeOffersAreSentWholeAndLockOnConfirming) {
    // The limit for the money offer further down: 500 is sent and 501 is not.
    roleRef().StoreAttr(60, 500);
    ColourBallTradeMode() = 1;
    Handle(B({11}) + Entry(2, 3) + Entry(20, 1));
    TB_ChangeWordForm& w = *find<TB_ChangeWordForm>();
    auto offer = [&](int32_t line, int32_t n) {
        w.ItemClick(line);
        w.OfferEntered(true, n);
    };
    offer(1, 3);
    offer(19, 1);
    // Each message carries the whole offer and not just the change, so the second one repeats word
    // 2.
    EXPECT_EQ(Sent(), (Lines{B({0xA2, 6}) + Entry(2, 3), B({0xA2, 6}) + Entry(2, 3) + Entry(20, 1)}));
    offer(1, 0);
    // An amount of 0 takes the word out of the offer, so no entry with a count of 0 is sent.
    EXPECT_EQ(Sent(), Lines{B({0xA2, 6}) + Entry(20, 1)});
    EXPECT_EQ(GbkToUtf8(w.sides[0].list->GetLine(1).Text), "雪x 0");
    // Only one ball of word 20 is held, so two brings the notice below. The cancelled entry and
    // the -1 after it pass without one.
    offer(19, 2);
    w.ItemClick(0);
    w.OfferEntered(false, 0);
    w.OfferEntered(true, -1);
    EXPECT_EQ(notes.texts, Lines{"数字已超过上限"});
    EXPECT_TRUE(Sent().empty());

    w.MoneyEntered(true, 501);
    w.MoneyEntered(true, 500);
    EXPECT_EQ(Sent(), Lines{B({0xA2, 0x0B}) + Le(500, 4)});
    EXPECT_EQ(w.sides[0].money->caption, "500");

    w.TradeClick();
    EXPECT_TRUE(Sent().empty()) << "trading waits for the confirmation";
    w.ConfirmClick();
    EXPECT_EQ(Sent(), Lines{B({0xA2, 7})});
    // After confirming, neither a valid ball count nor the money button may change what the
    // partner has been shown.
    offer(19, 1);
    w.MoneyClick();
    EXPECT_TRUE(Sent().empty()) << "a confirmed offer is locked";
    // The second click sends nothing, so one trade request goes out and not two.
    w.TradeClick();
    w.TradeClick();
    EXPECT_EQ(Sent(), Lines{B({0xA2, 8})});
    // Closing sends its own message and frees the window, so w may not be used after this.
    w.CloseClick();
    EXPECT_EQ(Sent(), Lines{B({0xA2, 9})});
    EXPECT_EQ(find<TB_ChangeWordForm>(), nullptr);
}

}  // namespace colour_ball_test
