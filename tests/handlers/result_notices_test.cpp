// The common result message (type 26): one table of codes and bodies to the notice and the state.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/global.h"
#include "trade/quen_escort.h"
#include "trade/vosk_store.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "featurewin/form3.h"
#include "handlers/result_notices.h"
#include "handlers/routing.h"
#include "service_bench.h"

namespace svcbench {
namespace {

struct Results : ServiceBench {
    // The recipe choice window, composing on its own (its check box ticked).
    std::unique_ptr<Made<TVosk_ComChooseForm2>> recipes;
    void SetUp() override {
        ServiceBench::SetUp();
        // The flag starts true so that a code which stops composing is seen as a change to false.
        recipes = std::make_unique<Made<TVosk_ComChooseForm2>>();
        (*recipes)->automatic = true;
    }
    void TearDown() override {
        recipes.reset();
        ServiceBench::TearDown();
    }
    // Goes through the routing table, so the row of type 26 is tested together with the handler.
    // The body is the code byte, then whatever that code reads.
    void Send(uint8_t code, const std::string& rest = {}) { RouteMessage(26, U8(code) + rest); }
};

TEST_F(Results, CodesShowTheirTextsAndOnlyTheirTexts) {
    struct Case {
        uint8_t code;
        std::string rest;
        const char* notices;
    };
    // Code 3 appends the rest of the body to its text and still shows the text when the rest is
    // empty; code 100 shows the rest alone. An empty expectation means the code must stay silent.
    const Case cases[] = {
        {3, "Lan", "信件已成功寄给：Lan|"},
        {3, "", "信件已成功寄给：|"},
        {24, "", "创立组织失败|"},
        {61, "", "救援成功,被救的玩家已被送到药铺郎中那里|"},
        {100, "free text", "free text|"},
        {103, "", "刊登失败|"},
        {0, "", ""},
        {45, "", ""},
        {81, "", ""},
        {200, "", ""},
        {16, "", ""},  // no escort agency: nothing at all
        {101, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        // Texts pile up in notes and NoticesText() joins them all, so without this a case would
        // also see the notices of the cases before it.
        notes->texts.clear();
        Send(c.code, c.rest);
        EXPECT_EQ(NoticesText(), c.notices);
    }
    EXPECT_TRUE((*recipes)->automatic);
    EXPECT_THROW(HandleResultNotice(""), RangeError);
}

TEST_F(Results, TheWeddingFeeNeverWrapsTheMoney) {
    // The fee is 200 and the money is unsigned: 150 - 200 would wrap to 4294967246, so it stops at
    // 0. The pairs sit on both sides of the edge: 200 leaves 0, 201 leaves 1.
    for (auto [before, after] : {std::pair{150u, 0u}, {200u, 0u}, {201u, 1u}, {5000u, 4800u}}) {
        role().StoreAttr(60, before);
        Send(79);
        EXPECT_EQ(role().Money(), after) << before;
    }
    EXPECT_EQ(notes->texts.back(), "进入结婚礼堂缴交礼金200元");
}

TEST_F(Results, HandedOverItemsLeaveTheBagBeforeTheNotice) {
    Fill(Herb, 3, 0, 5, 9);
    // Same item and same 5 and 9 as the first stack, so only the state can keep it from being
    // taken.
    Fill(Herb, 1, 16, 5, 9);  // in a basket: not in normal state
    // The body holds count, item and the two values to match: 3 - 2 leaves 1.
    Send(14, U8(2) + U16(Herb) + U16(5) + U8(9));
    EXPECT_EQ(Held(Herb, 0), 1);
    EXPECT_EQ(Held(Herb, 16), 1);
    EXPECT_EQ(notes->texts.back(), "托镖成功");
    // A count of 0 takes nothing but still shows the notice, hence two texts below.
    Send(14, U8(0) + U16(Herb) + U16(5) + U8(9));
    EXPECT_EQ(Held(Herb, 0), 1);
    EXPECT_EQ(notes->texts.size(), 2u);
    // Too short: ends before any item goes or the notice shows.
    EXPECT_THROW(HandleResultNotice(U8(14) + U8(1) + U16(Herb) + U16(5)), RangeError);
    EXPECT_EQ(Held(Herb, 0), 1);
    EXPECT_EQ(notes->texts.size(), 2u);
}

TEST_F(Results, ExpiredTicketsLeaveTheThirdPageOnlyInNormalState) {
    Fill(Ticket, 2);
    Fill(Herb, 1);
    Fill(Ticket, 1, 20);
    Send(58);
    // One message takes one ticket, 2 down to 1; the ticket in state 20 and the herb stay.
    EXPECT_EQ(Held(Ticket), 1);
    EXPECT_EQ(Held(Ticket, 20), 1);
    EXPECT_EQ(Held(Herb), 1);
    EXPECT_EQ(notes->texts.back(), "字花已过期");
}

TEST_F(Results, EscortAndPostCodesDropTheRightJob) {
    // Made with make rather than held in a Made local, because the messages themselves remove
    // these objects.
    make<TQuen_BodyGaurdHandle>();
    make<TQuen_PostOfficeHandle>();
    Send(11);
    EXPECT_EQ(find<TQuen_BodyGaurdHandle>(), nullptr);
    EXPECT_NE(find<TQuen_PostOfficeHandle>(), nullptr);
    Send(11);  // no escort now: the post-office job goes
    EXPECT_EQ(find<TQuen_PostOfficeHandle>(), nullptr);
    make<TQuen_BodyGaurdHandle>();
    // Code 16 shows its text and drops the escort only when there is one; without it the code is
    // silent, as the table of codes above expects.
    Send(16);
    EXPECT_EQ(notes->texts.back(), "您没有任何物品");
    EXPECT_EQ(find<TQuen_BodyGaurdHandle>(), nullptr);
}

TEST_F(Results, NoRoomLetsTheShopCloseAndComposeCodesStopTheAssistant) {
    Made<TVosk_Store> store;
    store->closable = 0;
    Send(39);
    EXPECT_EQ(store->closable, 1);

    Made<TForm3> panel;
    Send(104, "ok");  // not composing: only the text
    EXPECT_EQ(panel->composeSuccesses, 0);
    // A non-zero composeItem marks composing as running, and only then does code 104 count a
    // success, in the counter and in the label.
    panel->composeItem = 777;
    panel->autoComposeChecked = true;
    for (int k = 1; k <= 3; ++k) Send(104, "ok");
    EXPECT_EQ(panel->composeSuccesses, 3);
    EXPECT_EQ(GbkToUtf8(panel->successLabel), "成功：3");
    // Stopping has to reach both windows: the automatic flag of the recipe window, and the item
    // and check box of the panel.
    Send(41);
    EXPECT_FALSE((*recipes)->automatic);
    EXPECT_EQ(panel->composeItem, 0);
    EXPECT_FALSE(panel->autoComposeChecked);
    EXPECT_EQ(notes->texts.back(), "等级或原料不够,无法合成");
}

TEST_F(Results, ChatTextsGoToTheChatLog) {
    Send(102, "line");
    // Code 102 adds a chat line and no notice, unlike code 100, which shows its free text as a
    // notice.
    EXPECT_EQ(notes->chatLines, (std::vector<std::string>{"line"}));
    EXPECT_TRUE(notes->texts.empty());
}

}  // namespace
}  // namespace svcbench
