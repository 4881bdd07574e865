// The bank's answers: money results (38), item storage results (39), the bank's contents (40) and the
// storage fee with its quantity question (136).
#include <gtest/gtest.h>

#include "base/errors.h"
#include "trade/quen_bank.h"
#include "trade/handlers/bank_messages.h"
#include "trade/windows/bank_forms.h"
#include "account/zor_textinput.h"
#include "itemwin/storage_grid.h"
#include "ui/zor_scroll.h"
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
    // One frame of the window pass with the pointer at (x, y), as the frame loop runs it.
    void Frame(std::pair<int32_t, int32_t> at) {
        (*manager)->SetPointer(at.first, at.second);
        (*manager)->FireEnterLeave();
        (*manager)->DrawAll();
    }
    // A left click through the window manager; a right one to the control under the pointer, as the
    // game's mouse routing hands it on.
    void Click(std::pair<int32_t, int32_t> at) {
        Frame(at);
        (*manager)->MouseDown(0, 0, at.first, at.second);
        (*manager)->MouseUp(0, 0, at.first, at.second);
    }
    void RightClick(std::pair<int32_t, int32_t> at) {
        Frame(at);
        auto* control = dynamic_cast<Tzor_GrBasic*>((*manager)->UnderPointer());
        ASSERT_NE(control, nullptr);
        control->RightMouseDown(0, at.first, at.second);
    }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The cells of the store window that show an item after a frame.
    std::vector<StorageGridCell*> Shown(TQuen_BankItemForm& store) {
        Frame({0, 0});
        std::vector<StorageGridCell*> out;
        for (StorageGridCell* c : store.bag.cells)
            if (!c->hidden) out.push_back(c);
        return out;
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
}

TEST_F(Bank, ContentsHoldAThousandAndOneEntriesAndAFurtherOneEndsTheMessage) {
    GetBankHandle().Service = 1;
    auto contents = [](int count) {
        std::string body = I32(1);
        for (int k = 1; k <= count; ++k) body += Entry(Herb, 0, 1, static_cast<uint16_t>(k));
        return body;
    };
    RouteMessage(40, contents(1001));
    const TQuen_BankHandle& bank = the<TQuen_BankHandle>();
    ASSERT_EQ(bank.EntryCount, 1001);
    const auto* list = find<TQuen_BankReciveObjForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(list->list->lines.size(), 1001u);

    // 1002 distinct keys "45001@0@@1@@@<count>": the first 1001 in text order are stored ("999" sorts
    // last and is not), and the message ends before the list is filled again.
    EXPECT_THROW(RouteMessage(40, contents(1002)), RangeError);
    ASSERT_EQ(bank.EntryCount, 1001);
    EXPECT_EQ(bank.Entries[1000].count, 998);
    for (int32_t k = 0; k < bank.EntryCount; ++k) ASSERT_NE(bank.Entries[static_cast<size_t>(k)].count, 999) << k;
    EXPECT_TRUE(list->list->lines.empty());
}

// The remittance asks the payee in a dialog of its own, then the amount in the shared number dialog.
TEST_F(Bank, ARemittanceAsksThePayeeInItsOwnDialogThenTheAmount) {
    struct Case {
        const char* payee;
        const char* amount;  // nullptr: no amount is asked
        const char* notice;
        bool sent;
    };
    const Case cases[] = {
        {"Lan", "600", "", true},
        {"Lan", "1001", "您的钱不够喔|", false},
        {"", nullptr, "姓名不可为空白|", false},
    };
    role().StoreAttr(60, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payee);
        notes->texts.clear();
        TakeSent();
        bankvisit::AskRemittance();
        auto* named = find<TDask_TextInputForm>();
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(GbkToUtf8(named->prompt), "请输入对方姓名");
        EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, named);
        named->editor->SetText(c.payee);
        named->OKClick();
        EXPECT_EQ(find<TDask_TextInputForm>(), nullptr);
        if (c.amount) {
            EXPECT_EQ(GbkToUtf8(Input().prompt), "请输入汇款金额");
            Input().editor->SetText(c.amount);
            Input().OK();
        }
        EXPECT_EQ(NoticesText(), c.notice);
        const auto sent = TakeSent();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0].substr(0, 6), U8(33) + U8(2) + I32(600));
            EXPECT_EQ(sent[0].substr(sent[0].size() - 3), "Lan");
        }
        (*manager)->ProcessQueues();
    }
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
        store.CellClicked(3, 0, false);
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

// The store window lays the bag out on the storage grid and reads it every frame: a press on a cell is a
// press on that slot of the shown page, units the server took away and busy slots show empty.
TEST_F(Bank, TheStoreWindowShowsTheBagLiveAndACellPressStoresFromIt) {
    role().StoreAttr(60, 1000);
    Fill(Herb, 3, 0, 3, 9);
    Fill(Herb, 1, 16, 5, 9);  // a busy slot: counted on the page, never drawn
    bankvisit::OpenStoreWindow();
    auto& store = the<TQuen_BankItemForm>();
    ASSERT_EQ(store.bag.cells.size(), 20u);
    EXPECT_EQ(store.bag.tabs[0]->left, 76);
    EXPECT_EQ(store.bag.tabs[0]->top, 139);
    EXPECT_EQ(store.bag.tabs[3]->left, 226);
    EXPECT_EQ(store.bag.cells[0]->left, 79);
    EXPECT_EQ(store.bag.cells[0]->top, 162);
    EXPECT_EQ(store.bag.cells[6]->left, 119);
    EXPECT_EQ(store.bag.cells[6]->top, 202);
    EXPECT_TRUE(Shown(store).empty());  // page 1 holds nothing

    Click(Centre(*store.bag.tabs[2]));
    EXPECT_EQ(store.bag.rows.page, 3);
    auto shown = Shown(store);
    ASSERT_EQ(shown.size(), 3u);
    // A left press asks the fee of that one unit.
    TakeSent();
    Click(Centre(*shown[1]));
    auto asked = TakeSent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], U8(113) + U16(Herb) + U16(3) + U8(9));
    EXPECT_TRUE(TheBankModule().StoreSingleItemFlag);
    RouteMessage(136, U16(Herb) + U16(3) + U8(9) + I32(25));
    EXPECT_EQ(GbkToUtf8(Ask().prompt), "i45001 此物品储存的费用共要25元请问您愿意储存吗");
    Ask().CancelClick();

    // A right press asks how many; the three go out in one request.
    RightClick(Centre(*shown[0]));
    asked = TakeSent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(uint8_t(asked[0][0]), 113);
    EXPECT_FALSE(TheBankModule().StoreSingleItemFlag);
    RouteMessage(136, U16(Herb) + U16(3) + U8(9) + I32(25));
    EXPECT_EQ(GbkToUtf8(Input().prompt), "您将存入i45001  请输入数量 1..3");
    Input().editor->SetText("3");
    Input().OK();
    Ask().OKClick();
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 9), U8(34) + U8(0) + U16(Herb) + U16(3) + U8(9) + U16(3));
    // The server's answer takes the units out of the bag, and the next frame shows their cells empty.
    RouteMessage(39, ItemResult(0, Herb, 3, 3, 925, 9));
    EXPECT_TRUE(Shown(store).empty());
}

// The bank counts each page's rows when its window is made; a tab press keeps them.
TEST_F(Bank, TheStoreWindowKeepsTheRowsOfItsMaking) {
    Fill(Herb, 12, 0, 0, 9);  // rows 0..2 on page 3
    bankvisit::OpenStoreWindow();
    auto& store = the<TQuen_BankItemForm>();
    Fill(Herb, 20, 0, 0, 9);  // four rows more after the window was made
    Click(Centre(*store.bag.tabs[2]));
    EXPECT_EQ(store.bag.bar->maximum, 2);
    Click(Centre(*store.bag.tabs[0]));
    EXPECT_EQ(store.bag.bar->maximum, 0);
}

TEST_F(Bank, OneItemFromThePorterAsksTheFeeAtOnce) {
    TheBankModule().StoreSingleItemFlag = true;
    HandleStorageFee(U16(Herb) + U16(0) + U8(1));  // short: the fee reads as 0
    EXPECT_EQ(GbkToUtf8(Ask().prompt), "i45001 此物品储存的费用共要0元请问您愿意储存吗");
    EXPECT_EQ(Ask().requestId, 1);
}

}  // namespace
}  // namespace svcbench
