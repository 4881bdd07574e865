// The bank's answers: money results (38), item storage results (39), the bank's contents (40) and the
// storage fee with its quantity question (136).
#include <gtest/gtest.h>

#include "base/errors.h"
#include "trade/quen_bank.h"
#include "trade/handlers/bank_messages.h"
#include "trade/windows/bank_forms.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "handlers/routing.h"
#include "player/material_bag.h"
#include "service_bench.h"

namespace svcbench {
namespace {

std::string Money(uint8_t kind, int32_t amount, int32_t money, const std::string& name = {}) {
    return U8(kind) + I32(amount) + I32(money) + name;
}
std::string ItemResult(uint8_t kind, uint16_t item, uint16_t value, uint16_t count, int32_t money, uint8_t uses) {
    return U8(kind) + U16(item) + U16(value) + U16(count) + I32(money) + U8(uses);
}
std::string Entry(uint16_t item, uint16_t value, uint8_t uses, uint16_t count) {
    return U16(item) + U16(value) + U8(uses) + U16(count);
}

struct Bank : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        TheBankModule() = BankModule{};
    }
    void TearDown() override {
        destroy<TQuen_BankReciveObjForm>();
        destroy<TQuen_BankItemForm>();
        TQuen_BankHandle::Destroy();
        TheBankModule() = BankModule{};
        ServiceBench::TearDown();
    }
};

TEST_F(Bank, MoneyResultsSetTheMoneyShowOnceAndCloseTheBank) {
    struct Case {
        std::string body;
        const char* notice;
        const char* chat;
    };
    const Case cases[] = {
        {Money(0, 1200, 300), "您已经成功存入1200元", ""},
        {Money(1, 50, 300), "您已经成功提出50元", ""},
        {Money(2, 70, 300, "Lan"), "你已成功汇款给Lan  70元，目前余额：300", ""},
        {Money(3, 500, 300, "Lan"), "", "你收到Lan汇给你 500元"},
        {Money(9, 1, 300), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        notes->texts.clear();
        notes->chatLines.clear();
        role().StoreAttr(60, 1);
        GetBankHandle();
        RouteMessage(38, c.body);
        EXPECT_EQ(role().Money(), 300u);
        EXPECT_EQ(NoticesText(), *c.notice ? std::string(c.notice) + "|" : "");
        EXPECT_EQ(notes->chatLines.empty() ? "" : notes->chatLines[0], c.chat);
        EXPECT_EQ(find<TQuen_BankHandle>(), nullptr);
    }
    // A negative amount ends the message before the money changes.
    role().StoreAttr(60, 1);
    EXPECT_THROW(HandleBankMoneyResult(Money(0, -1, 300)), RangeError);
    EXPECT_EQ(role().Money(), 1u);
}

TEST_F(Bank, StoringRemovesNormalThenShortcutSlotsAndEmptiesTheMaterialBag) {
    TheMaterialBag().pairs[3] = {45001, 9};
    Fill(Materials, 1, 0, 0, 4);
    Fill(Materials, 1, 20, 0, 4);
    Fill(Materials, 1, 16, 0, 4);
    RouteMessage(39, ItemResult(0, Materials, 0, 3, 640, 4));
    EXPECT_EQ(Held(Materials), 1);
    EXPECT_EQ(Held(Materials, 16), 1);
    EXPECT_EQ(TheMaterialBag().pairs[3][0], 0);
    EXPECT_EQ(role().Money(), 640u);
    EXPECT_EQ(notes->chatLines.back(), "钱庄老板:您的i58099已经成功存入钱庄");
}

TEST_F(Bank, TakingOutAddsFullUnitsAndAsksForTheListAgain) {
    role().StoreAttr(60, 10);
    RouteMessage(39, U8(1) + U16(Sword) + U16(2) + U16(2) + I32(99999));
    EXPECT_EQ(Held(Sword), 2);
    EXPECT_EQ(role().Slot(1, 0).uses, 100);
    EXPECT_EQ(role().Money(), 10u);  // kind 1 does not use the money field
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{bytes::Of({35})}));
    EXPECT_EQ(notes->chatLines.back(), "钱庄老板:您已经成功提出i11001");
}

TEST_F(Bank, ContentsSortByTheirTextKeysAndShowTheStoredItems) {
    GetBankHandle().Service = 1;
    RouteMessage(40, I32(800) + Entry(9000, 0, 1, 2) + Entry(10001, 0, 1, 3) + Entry(Herb, 7, 2, 1));
    const TQuen_BankHandle& bank = the<TQuen_BankHandle>();
    ASSERT_EQ(bank.EntryCount, 3);
    EXPECT_EQ(bank.Entries[0].item, 10001);
    EXPECT_EQ(bank.Entries[1].item, 45001);
    EXPECT_EQ(bank.Entries[2].item, 9000);
    EXPECT_EQ(TheBankModule().BankBalance, 800);
    const auto* list = find<TQuen_BankReciveObjForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, list);
    ASSERT_EQ(list->list->lines.size(), 3u);
    EXPECT_EQ(list->list->lines[0], "i10001          X 3");
    // The key compares bytes: '@' sorts after the digits, whatever the locale says.
    std::vector<BankEntry> keyed = {{100, 1, 0, 0}, {1000, 1, 0, 0}};
    SortBankEntries(keyed);
    EXPECT_EQ(keyed[0].item, 1000);
}

TEST_F(Bank, ContentsWithNothingInThemSayWhy) {
    GetBankHandle().Service = 1;
    RouteMessage(40, I32(0) + Entry(Herb, 0, 1, 2));
    notes->texts.clear();
    RouteMessage(40, I32(0) + Entry(Herb, 0, 1, 0) + Entry(Sword, 0, 1, 0) + Entry(9000, 0, 1, 0));
    EXPECT_EQ(NoticesText(), "您没有任何物品|");
    the<Tzor_MenuHandler>().ProcessQueues();  // the frame's step that applies queued hides
    const auto* list = find<TQuen_BankReciveObjForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->visible);
    EXPECT_TRUE(list->list->lines.empty());
    ASSERT_NE(find<TQuen_BankHandle>(), nullptr);

    the<TQuen_BankHandle>().Service = 0;
    notes->texts.clear();
    RouteMessage(40, I32(0));
    EXPECT_EQ(NoticesText(), "您在钱庄没有任何存款|");
    EXPECT_EQ(find<TQuen_BankHandle>(), nullptr);
    // Without a bank open the contents are ignored.
    RouteMessage(40, I32(5));
    EXPECT_EQ(TheBankModule().BankBalance, 0);
}

TEST_F(Bank, ContentsReadASixByteLastEntryAndStopAtAShorterOne) {
    GetBankHandle().Service = 2;
    HandleBankContents(I32(1) + Entry(Herb, 0, 1, 0x0105).substr(0, 6));
    EXPECT_EQ(the<TQuen_BankHandle>().Entries[0].count, 5);
    EXPECT_THROW(HandleBankContents(I32(1) + Entry(Herb, 0, 1, 3) + "abcde"), RangeError);
    EXPECT_EQ(the<TQuen_BankHandle>().EntryCount, 1);  // the earlier list stays
    std::string many = I32(1);
    for (int k = 0; k < 1002; ++k) many += Entry(Herb, 0, 1, 1);
    EXPECT_THROW(HandleBankContents(many), RangeError);
}

// The contents' balance is the limit the typed amount is read against; a refusal ends the visit, so the
// player starts again at the NPC.
TEST_F(Bank, WithdrawingMoneyAsksForAnAmountWithinTheBalance) {
    struct Case {
        const char* typed;
        const char* notice;
        int32_t sent;  // the amount withdrawn, -1 nothing sent
    };
    const Case cases[] = {
        {"250", "", 250},
        {"1", "", 1},
        {"251", "您的存款不足|", -1},
        {"0", "您的存款不足|", -1},
        {"2x", "您的存款不足|", -1},
        {"", "您的存款不足|", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        notes->texts.clear();
        GetBankHandle().Service = 0;
        RouteMessage(40, I32(250));
        EXPECT_EQ(GbkToUtf8(Input().prompt), "请输入金额 1..250");
        TakeSent();
        Input().editor->SetText(c.typed);
        Input().OK();
        EXPECT_EQ(NoticesText(), c.notice);
        const auto sent = TakeSent();
        if (c.sent < 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(find<TQuen_BankHandle>(), nullptr);
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].substr(0, 6), U8(33) + U8(1) + I32(c.sent));
        }
    }
}

// The store window from the NPC service, a right press on a herb of the bag, the server's fee (136) and the
// quantity typed into the shared number dialog. While the fee question is up the shared confirmation holds
// the modal state; every answer gives it back to the store window.
TEST_F(Bank, TheStorageFeeAsksTheQuantityAndTheAnswersFollowIt) {
    role().StoreAttr(60, 1000);
    Fill(Herb, 3, 0, 3, 9);
    bankvisit::OpenStoreWindow();
    auto& store = the<TQuen_BankItemForm>();
    const auto modal = [] { return the<Tzor_MenuHandler>().modalWindow; };
    ASSERT_EQ(modal(), &store);
    // The press gathers the three herbs and asks their fee; the fee asks how many.
    const auto pressHerb = [&] {
        TakeSent();
        store.CellClicked(Herb, 3, 9, false);
        const auto asked = TakeSent();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(uint8_t(asked[0][0]), 113);
        RouteMessage(136, U16(Herb) + U16(3) + U8(9) + I32(25));
    };
    pressHerb();
    EXPECT_EQ(the<TQuen_BankHandle>().PendingItem.item, Herb);
    EXPECT_EQ(TheBankModule().StoreFee, 25u);
    EXPECT_EQ(GbkToUtf8(Input().prompt), "您将存入i45001  请输入数量 1..3");
    EXPECT_EQ(modal(), &Input());

    struct Case {
        const char* typed;  // nullptr: Cancel
        const char* notice;
        bool asks;
    };
    const Case cases[] = {
        {"0", "", false},
        {"", "", false},  // an empty answer reads as -1
        {nullptr, "", false},
        {"4", "您没有那么多 i45001 请重新输入|", false},
        {"3", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancel");
        pressHerb();
        notes->texts.clear();
        Ask().prompt.clear();
        if (c.typed) {
            Input().editor->SetText(c.typed);
            Input().OK();
        } else {
            Input().Cancel();
        }
        EXPECT_EQ(NoticesText(), c.notice);
        EXPECT_EQ(the<TQuen_BankHandle>().pendingItems.empty(), !c.asks);
        if (c.asks) {
            EXPECT_EQ(GbkToUtf8(Ask().prompt), "i45001 此物品储存的费用共要75元请问您愿意储存吗");
            EXPECT_EQ(Ask().requestId, 3);
            EXPECT_EQ(modal(), &Ask());
        } else {
            EXPECT_EQ(modal(), &store);
        }
    }
    // The fee of three units is covered: the three go out in one store request, and the store window is
    // modal again.
    TakeSent();
    Ask().OKClick();
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(uint8_t(sent[0][0]), 34);
    EXPECT_TRUE(the<TQuen_BankHandle>().pendingItems.empty());
    EXPECT_EQ(modal(), &store);
}

TEST_F(Bank, OneItemFromThePorterAsksTheFeeAtOnce) {
    TheBankModule().StoreSingleItemFlag = true;
    HandleStorageFee(U16(Herb) + U16(0) + U8(1));  // short: the fee reads as 0
    EXPECT_EQ(GbkToUtf8(Ask().prompt), "i45001 此物品储存的费用共要0元请问您愿意储存吗");
    EXPECT_EQ(Ask().requestId, 1);
}

}  // namespace
}  // namespace svcbench
