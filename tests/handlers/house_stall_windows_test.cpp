// The house purchase and sales stall windows as the stall messages open them through the client's wiring:
// who may click what, what goes to the server and when, and what the answers change.
#include <gtest/gtest.h>

#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_dialogs.h"
#include "housing/windows/mirv_sellstall.h"
#include "handlers/routing.h"
#include "itemwin/zor_iteminfoform.h"
#include "base/frametick.h"
#include "platform/codepage.h"
#include "service_bench.h"
#include "ui/zor_edit.h"

namespace svcbench {
namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t StallSword = 11002, StallHelm = 11003;

struct HouseStallWindows : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        make<Tmirv_homeHandle>();
        role().StoreAttr(60, 1000);
        // Purchasable goods: class 1 and 2 in the stall's ranges, one per row.
        for (int32_t k = 0; k < 13; ++k) {
            fixtures::ItemSpec s = fixtures::MakeItem(static_cast<uint16_t>(StallSword + k), "s" + std::to_string(k), 1, 5, 1);
            s.handling = 1;
            s.price = 40;
            (*items)->SetRecord(100 + k, fixtures::ItemRecordBytes(s));
        }
        (*items)->BuildIndex();
        // The drag thumb is hit by its picture: give it its own size, not the whole screen.
        painter.SetSize("scr003", 10, 10);
    }
    void TearDown() override {
        TakeDialogs();
        destroy<Tmirv_InPutQForm>();
        destroy<Tmirv_RegraterForm>();
        destroy<Tmirv_ChandleryForm>();
        destroy<Tmirv_Chandlery_BuyerForm>();
        destroy<Tmirv_homeHandle>();
        FrameTick = 0;
        ServiceBench::TearDown();
    }
    Tmirv_homeHandle& Home() { return the<Tmirv_homeHandle>(); }
    void R188(const std::string& body) { DispatchGuarded(188, body); }
    Lines TakeNotices() { return std::exchange(notes->texts, {}); }
    // The house dialogs a press opened, by their mode, each taken away once read.
    Lines TakeDialogs() {
        Lines shown;
        if (find<Tmirv_OkCancelForm>()) shown.push_back("confirm " + std::to_string(Home().confirmMode));
        if (find<Tmirv_InPutForm>()) shown.push_back("input " + std::to_string(Home().inputMode));
        Drop<Tmirv_OkCancelForm>();
        Drop<Tmirv_InPutForm>();
        return shown;
    }
    template <class W> void Drop() {
        if (W* w = find<W>()) {
            (*manager)->SetModal(false, w);
            (*manager)->RemoveForm(w);
            delete w;
        }
    }
    // Sets who lives in the house: the owner, and the tenant (0 when not let).
    void House(int32_t owner, int32_t tenant) {
        Home().ownerId = owner;
        Home().tenantId = tenant;
    }
    static std::string Wanted(uint8_t slot, uint16_t item, uint16_t count, int32_t money) {
        return U8(slot) + U16(item) + U16(count) + I32(money);
    }
    static std::string Sale(uint16_t item, int32_t price) { return U16(item) + U16(2) + U8(9) + I32(price); }
    // A press on the name of shown row i of a window whose rows start at (x, y) inside it.
    template <class W> void PressRow(W& w, int32_t x, int32_t y, int32_t i) { w.MouseDown(0, w.left + x + 5, w.top + y + 27 * i + 5); }

    // One frame of the window pass with the pointer at (x, y), as the frame loop runs it.
    void Frame(int32_t x, int32_t y) {
        (*manager)->SetPointer(x, y);
        (*manager)->FireEnterLeave();
        painter.Clear();
        (*manager)->DrawAll();
    }
    // A left click through the window manager, a right one to the control under the pointer (as the
    // game's mouse routing hands it on).
    void Click(std::pair<int32_t, int32_t> at) {
        FrameTick += 1000;  // a button's pressed frame from the click before has ended
        Frame(at.first, at.second);

        (*manager)->MouseDown(0, 0, at.first, at.second);
        (*manager)->MouseUp(0, 0, at.first, at.second);
    }
    void RightClick(std::pair<int32_t, int32_t> at) {
        Frame(at.first, at.second);
        auto* control = dynamic_cast<Tzor_GrBasic*>((*manager)->UnderPointer());
        ASSERT_NE(control, nullptr);
        control->RightMouseDown(0, at.first, at.second);
    }
    // The screen centre of the purchase stall's wanted cell (column c, row r) and of a point inside it.
    static std::pair<int32_t, int32_t> BuyCell(const Tmirv_RegraterForm& w, int32_t c, int32_t r) {
        return {w.left + 403 + 40 * c + 18, w.top + 88 + 40 * r + 18};
    }
    static std::pair<int32_t, int32_t> BuyAt(const Tmirv_RegraterForm& w, int32_t x, int32_t y) { return {w.left + x, w.top + y}; }
    // The stall's goods: the first n purchasable (one per item row), the fixture's others not.
    void Goods(int32_t n) {
        for (int32_t k = 0; k < std::max(n, 13); ++k) {
            fixtures::ItemSpec s = fixtures::MakeItem(static_cast<uint16_t>(StallSword + k), "s" + std::to_string(k), 1, 5, 1);
            s.handling = k < n ? 1 : 0;
            s.price = 40;
            (*items)->SetRecord(100 + k, fixtures::ItemRecordBytes(s));
        }
        (*items)->BuildIndex();
    }
    // The row numbers the list drew, top to bottom.
    Lines DrawnRowNumbers(const Tmirv_RegraterForm& w) const {
        Lines out;
        for (const auto& t : painter.texts)
            if (t.x == w.left + 88 && t.y >= w.top + 87) out.push_back(t.text);
        return out;
    }
};

TEST_F(HouseStallWindows, TheResidentWantsAnItemAfterTheAmountsPassTheirChecks) {
    House(scenetest::OwnId, 0);
    R188(U8(17) + Wanted(3, StallHelm, 2, 50));
    auto& stall = the<Tmirv_RegraterForm>();
    ASSERT_EQ(Home().purchaseStall.catalogue.size(), 13u);
    EXPECT_EQ(Home().itemSlotOwner, 2);
    EXPECT_EQ(Home().purchaseStall.catalogue[1].setAside, 50);
    EXPECT_EQ(Home().purchaseStall.wanted[0].name, "s1");

    // The wanted row again: refused without a dialog.
    PressRow(stall, 134, 87, 1);
    EXPECT_EQ(TakeNotices(), Lines{"此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选"});
    EXPECT_EQ(find<Tmirv_InPutQForm>(), nullptr);

    PressRow(stall, 134, 87, 0);
    auto& dialog = the<Tmirv_InPutQForm>();
    struct Typed {
        std::string quantity, money;
        Lines notices;
        bool cleared;
    };
    const Typed refused[] = {
        {"5", "12a", {"请输入正确数字"}, true},
        {"", "10", {"请输入正确数字"}, true},
        {"1234567890123456", "10", {"请输入正确数字"}, true},
        {"201", "10", {"你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"}, false},
        {"5", "1001", {"你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"}, false},
    };
    for (const Typed& t : refused) {
        dialog.quantity->SetText(t.quantity);
        dialog.money->SetText(t.money);
        dialog.Confirm();
        EXPECT_EQ(TakeNotices(), t.notices) << t.quantity << " " << t.money;
        EXPECT_EQ(dialog.quantity->Text().empty(), t.cleared) << t.quantity << " " << t.money;
        EXPECT_TRUE(TakeSent().empty());
    }
    dialog.quantity->SetText("200");
    dialog.money->SetText("1000");
    dialog.Confirm();
    // Slot id 3 is the wanted item's; the first free one is 1, taken before any answer.
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(17) + Wanted(1, StallSword, 200, 1000)});
    EXPECT_EQ(Home().purchaseStall.markerFlags[1], 1);
    // A refusal frees it again; an acceptance lists the item with the money set aside.
    // The answer carries the carried money after it.
    R188(U8(18) + U8(0) + U8(1) + U16(StallSword) + U16(200) + I32(1000));
    EXPECT_EQ(Home().purchaseStall.markerFlags[1], 0);
    R188(U8(18) + U8(1) + U8(2) + U16(StallSword) + U16(200) + I32(0));
    EXPECT_EQ(Home().purchaseStall.wantedCount, 2);
    EXPECT_EQ(Home().purchaseStall.catalogue[0].setAside, 1000);
    EXPECT_EQ(role().Money(), 0u);

    // The resident's right press on a wanted cell asks to cancel it; the answer takes it off.
    stall.slots[0]->RightMouseDown(0, 0, 0);
    EXPECT_EQ(TakeDialogs(), Lines{"confirm 4"});
    EXPECT_EQ(Home().purchaseSlot, 3);
    EXPECT_EQ(Home().purchaseName, "s1");
    R188(U8(19) + U8(3) + I32(50));
    EXPECT_EQ(Home().purchaseStall.wantedCount, 1);
    EXPECT_EQ(Home().purchaseStall.catalogue[1].set, 0);
    // The resident's left press sells nothing to the own stall.
    stall.slots[0]->MouseDown(0, 0, 0);
    EXPECT_EQ(TakeNotices(), Lines{"你是收购摊主人 无法点选此栏位左键"});

    stall.Close();
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(29)});
    EXPECT_EQ(find<Tmirv_RegraterForm>(), nullptr);
    EXPECT_EQ(Home().itemSlotOwner, 1);
    EXPECT_TRUE(Home().purchaseStall.catalogue.empty());
    EXPECT_EQ(Home().purchaseStall.wantedCount, 0);
}

TEST_F(HouseStallWindows, TwelveWantedItemsAndVisitorsAreRefusedAtTheList) {
    House(scenetest::OwnId, 0);
    std::string eleven = U8(17);
    for (uint8_t k = 0; k < 11; ++k) eleven += Wanted(static_cast<uint8_t>(k + 1), static_cast<uint16_t>(StallSword + 2 + k), 1, 1);
    R188(eleven);
    auto& stall = the<Tmirv_RegraterForm>();
    // With eleven, one more may still be chosen.
    PressRow(stall, 134, 87, 1);
    ASSERT_NE(find<Tmirv_InPutQForm>(), nullptr);
    the<Tmirv_InPutQForm>().Close();
    R188(U8(17) + Wanted(12, StallSword + 1, 1, 1));
    PressRow(stall, 134, 87, 0);
    EXPECT_EQ(TakeNotices(), Lines{"你已经超过收购数量"});
    EXPECT_EQ(find<Tmirv_InPutQForm>(), nullptr);
    // A thirteenth from the server has no place.
    R188(U8(17) + Wanted(5, StallSword, 1, 1));
    EXPECT_EQ(Home().purchaseStall.wantedCount, 12);

    // In a let house the owner is a visitor: no list clicks, and a left press on a cell offers to sell.
    House(scenetest::OwnId, 900);
    PressRow(stall, 134, 87, 0);
    EXPECT_EQ(TakeNotices(), Lines{"你不是收购摊主人 无法点选此栏位"});
    stall.slots[4]->RightMouseDown(0, 0, 0);
    EXPECT_EQ(TakeNotices(), Lines{"你不是收购摊主人 无法点选此栏位右键"});
    stall.slots[4]->MouseDown(0, 0, 0);
    EXPECT_EQ(TakeDialogs(), Lines{"confirm 3"});
    EXPECT_EQ(std::make_tuple(Home().purchaseSlot, Home().purchaseCount, Home().purchaseTotal), std::make_tuple(uint8_t{5}, 1, 1));
    // The confirmed sale sends the entry and closes the stall, which tells the server it was left.
    Tmirv_OkCancelForm::Open().Confirm();
    EXPECT_EQ(find<Tmirv_RegraterForm>(), nullptr);
    EXPECT_EQ(TakeSent(), (Lines{U8(158) + U8(19) + U8(5), U8(158) + U8(29)}));
}

TEST_F(HouseStallWindows, AListOfMoreThanTwelveWantedItemsOpensWithTheFirstTwelve) {
    House(scenetest::OwnId, 0);
    std::string fourteen = U8(17);
    for (uint8_t k = 0; k < 14; ++k) fourteen += Wanted(static_cast<uint8_t>(k % 12 + 1), static_cast<uint16_t>(StallSword + k), 1, 1);
    EXPECT_TRUE(DispatchGuarded(188, fourteen));
    auto* w = find<Tmirv_RegraterForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE((*manager)->modal);
    EXPECT_EQ(Home().purchaseStall.wantedCount, 12);
    EXPECT_EQ(Home().purchaseStall.wanted[11].item, StallSword + 11);
    // The twelve are drawn in the cells; the list marks their rows.
    Frame(0, 0);
    EXPECT_EQ(painter.icons.size(), 12u);
    EXPECT_EQ(Home().purchaseStall.catalogue[12].set, 0);
}

// A slot id outside 1..12 names no slot the stall could sell to or cancel: that entry is left out and the
// window opens with the others.
TEST_F(HouseStallWindows, WantedEntriesWithoutASlotIdAreLeftOutAndTheStallStillOpens) {
    House(scenetest::OwnId, 0);
    EXPECT_TRUE(DispatchGuarded(188, U8(17) + Wanted(0, StallSword, 1, 1) + Wanted(4, StallHelm, 2, 50) +
                                         Wanted(13, StallSword + 2, 3, 3) + Wanted(255, StallSword + 3, 4, 4)));
    auto* w = find<Tmirv_RegraterForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(Home().purchaseStall.wantedCount, 1);
    EXPECT_EQ(std::make_pair(Home().purchaseStall.wanted[0].marker, Home().purchaseStall.wanted[0].item),
              std::make_pair(uint8_t{4}, StallHelm));
    EXPECT_EQ(Home().purchaseStall.catalogue[0].set, 0);
    EXPECT_EQ(Home().purchaseStall.catalogue[1].set, 1);
    Frame(0, 0);
    EXPECT_EQ(painter.icons.size(), 1u);
    // A cut entry still ends the message.
    w->Close();
    (*manager)->ProcessQueues();
    EXPECT_FALSE(DispatchGuarded(188, U8(17) + Wanted(4, StallHelm, 2, 50) + U8(5) + U16(StallSword)));
}

TEST_F(HouseStallWindows, PressesOnEmptyWantedCellsAreAnsweredByWhoPresses) {
    House(scenetest::OwnId, 0);
    R188(U8(17) + Wanted(3, StallHelm, 2, 50));
    auto& w = the<Tmirv_RegraterForm>();
    // The resident: left on any cell is refused; right on an empty one asks nothing.
    Click(BuyCell(w, 1, 5));
    EXPECT_EQ(TakeNotices(), Lines{"你是收购摊主人 无法点选此栏位左键"});
    RightClick(BuyCell(w, 1, 5));
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_TRUE(TakeDialogs().empty());
    EXPECT_EQ(Home().confirmMode, 4);
    // In the let house the owner is a visitor: right is refused; left on an empty cell asks nothing.
    House(scenetest::OwnId, 900);
    RightClick(BuyCell(w, 0, 3));
    EXPECT_EQ(TakeNotices(), Lines{"你不是收购摊主人 无法点选此栏位右键"});
    Click(BuyCell(w, 0, 3));
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_TRUE(TakeDialogs().empty());
    EXPECT_EQ(std::make_tuple(Home().confirmMode, Home().purchaseSlot, Home().purchaseCount), std::make_tuple(uint8_t{3}, uint8_t{0}, 0));
    // The wanted cell offers the sale.
    Click(BuyCell(w, 0, 0));
    EXPECT_EQ(TakeDialogs(), Lines{"confirm 3"});
    EXPECT_EQ(Home().purchaseSlot, 3);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HouseStallWindows, TheWantedCellsTooltipCarriesThePriceAndOpensAtTheCellsPlaceInItsWindow) {
    Made<Tzor_ItemInfoForm> info;
    House(900, 0);
    R188(U8(17) + Wanted(3, StallHelm, 2, 50));
    auto& w = the<Tmirv_RegraterForm>();
    FrameTick = 10'000;
    Frame(BuyCell(w, 0, 0).first, BuyCell(w, 0, 0).second);
    Frame(BuyCell(w, 0, 0).first, BuyCell(w, 0, 0).second);  // the pointer enters the cell
    FrameTick += 400;
    Frame(BuyCell(w, 0, 0).first, BuyCell(w, 0, 0).second);
    EXPECT_FALSE(info->visible);
    FrameTick += 1;
    Frame(BuyCell(w, 0, 0).first, BuyCell(w, 0, 0).second);
    ASSERT_TRUE(info->visible);
    EXPECT_EQ(info->shownItem, StallHelm);
    EXPECT_EQ(info->shownPrice, 40);  // the item table's price, which the list gave the wanted entry
    const std::string& record = (*items)->GetItemRecord(StallHelm);
    const ItemTipView inWindow = BuildItemTip({StallHelm, 0, 0}, record, 403, 88, 40, Tzor_ItemInfoForm::CurrentEnv());
    const ItemTipView onScreen = BuildItemTip({StallHelm, 0, 0}, record, w.left + 403, w.top + 88, 40, Tzor_ItemInfoForm::CurrentEnv());
    ASSERT_NE(std::make_pair(inWindow.left, inWindow.top), std::make_pair(onScreen.left, onScreen.top));
    EXPECT_EQ(std::make_pair(info->left, info->top), std::make_pair(inWindow.left, inWindow.top));
    FrameTick = 0;
}

TEST_F(HouseStallWindows, TheListScrollsByPagesFromItsButtons) {
    struct Case {
        int32_t goods;
        Lines firstPage, afterTwoDowns;
        int32_t thumbAfter;
    };
    auto rows = [](int32_t from, int32_t to) {
        Lines out;
        for (int32_t k = from; k <= to; ++k) out.push_back(std::to_string(k));
        return out;
    };
    const Case cases[] = {
        {0, {}, {}, 107},                                // nothing to list: no rows, the thumb at its top
        {10, rows(1, 10), rows(1, 10), 107},             // one full page: page-down does nothing
        {25, rows(1, 10), rows(21, 30), 306},            // the last page runs past the list
    };
    House(scenetest::OwnId, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        Goods(c.goods);
        R188(U8(17));
        auto& w = the<Tmirv_RegraterForm>();
        Frame(0, 0);
        EXPECT_EQ(DrawnRowNumbers(w), c.firstPage);
        EXPECT_EQ(w.thumb->top, 107);
        Click(BuyAt(w, 364, 93));   // page up at the top: nothing
        Click(BuyAt(w, 364, 339));  // page down, twice
        Click(BuyAt(w, 364, 339));
        Frame(0, 0);
        EXPECT_EQ(DrawnRowNumbers(w), c.afterTwoDowns);
        EXPECT_EQ(w.thumb->top, c.thumbAfter);
        if (c.goods == 25) {
            // Rows 26..30 lie past the list: an empty name and zero amounts, and a press on one asks nothing.
            int32_t zeros = 0;
            for (const auto& t : painter.texts)
                if ((t.x == w.left + 235 || t.x == w.left + 276) && t.y >= w.top + 87 + 27 * 5 && t.text == "0") ++zeros;
            EXPECT_EQ(zeros, 10);
            Click(BuyAt(w, 150, 87 + 27 * 7 + 5));
            EXPECT_EQ(find<Tmirv_InPutQForm>(), nullptr);
            // Page up twice brings the first page back, the thumb to its top.
            Click(BuyAt(w, 364, 93));
            Click(BuyAt(w, 364, 93));
            Frame(0, 0);
            EXPECT_EQ(DrawnRowNumbers(w), rows(1, 10));
            EXPECT_EQ(w.thumb->top, 107);
        }
        w.Close();
        (*manager)->ProcessQueues();
    }
}

TEST_F(HouseStallWindows, ABuyerPicksAndBuysAndOnlyTheAnswersMoveTheMoney) {
    House(900, 0);
    R188(U8(24) + Sale(StallSword, 600) + Sale(StallHelm, 400) + Sale(StallSword + 2, 1));
    auto& buyer = the<Tmirv_Chandlery_BuyerForm>();
    EXPECT_EQ(Home().itemSlotOwner, 3);
    PressRow(buyer, 135, 79, 0);
    PressRow(buyer, 135, 79, 1);
    PressRow(buyer, 135, 79, 2);  // the total would pass the 1000 carried
    EXPECT_EQ(TakeNotices(), Lines{"你的金钱不足或购买金额超过6百万  此物品将不被列入"});
    EXPECT_EQ(buyer.cart.count, 2);
    EXPECT_EQ(buyer.cart.total, 1000);
    EXPECT_EQ(buyer.slots[1]->Shown().item, StallHelm);

    buyer.Buy();
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(23) + U8(1) + U16(StallSword) + U16(2) + U8(9) + U8(2) + U16(StallHelm) + U16(2) + U8(9)});
    EXPECT_EQ(buyer.cart.count, 0);
    EXPECT_EQ(buyer.cart.total, 0);
    buyer.Buy();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(role().Money(), 1000u);

    // The server's confirmation closes the window; the money follows its own sold message.
    R188(U8(28));
    EXPECT_EQ(TakeNotices(), Lines{"你已成功买入点选物品"});
    EXPECT_EQ(find<Tmirv_Chandlery_BuyerForm>(), nullptr);
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(28)});
    EXPECT_EQ(Home().buyerStall.entries[0].occupied, 0);
}

// The thirteenth pick is refused with the notice, yet its row stays picked and its price stays in the
// total; the cells keep showing the first twelve picked, and only those are bought.
TEST_F(HouseStallWindows, TheThirteenthPickStaysMarkedAndInTheTotal) {
    House(900, 0);
    std::string list = U8(24);
    for (int32_t k = 0; k < 13; ++k) list += Sale(static_cast<uint16_t>(StallSword + k), 10);
    R188(list);
    auto& buyer = the<Tmirv_Chandlery_BuyerForm>();
    const auto step = [&](int32_t y) { Click({buyer.left + 318 + 5, buyer.top + y + 5}); };
    for (int32_t i = 1; i <= 9; ++i) PressRow(buyer, 135, 79, i);  // entries 2..10
    for (int32_t k = 0; k < 3; ++k) step(317);
    ASSERT_EQ(buyer.list.firstRow, 3);
    for (int32_t i = 7; i <= 9; ++i) PressRow(buyer, 135, 79, i);  // entries 11..13
    EXPECT_TRUE(TakeNotices().empty());
    for (int32_t k = 0; k < 3; ++k) step(71);
    ASSERT_EQ(buyer.list.firstRow, 0);
    PressRow(buyer, 135, 79, 0);  // entry 1, the thirteenth
    EXPECT_EQ(TakeNotices(), Lines{"你已经超过收购数量"});
    EXPECT_EQ(Home().buyerStall.entries[0].selected, 1);

    Frame(0, 0);
    EXPECT_EQ(painter.TextsOf("130").size(), 1u);  // the purchase total
    EXPECT_EQ(buyer.cart.count, 12);
    EXPECT_EQ(buyer.slots[0]->Shown().item, StallSword + 1);
    EXPECT_EQ(buyer.slots[11]->Shown().item, StallSword + 12);

    buyer.Buy();
    const Lines sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 2u + 12u * 6u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 2);  // entry 2 first: entry 1 never entered the picks
}

// A visitor's full list and an item set for sale count in their own stalls: the owner's stall numbers
// its entry 1 and stops at thirty, however full the list the visitor saw.
TEST_F(HouseStallWindows, AVisitorsFullListNeverCountsInTheOwnersStall) {
    House(900, 0);
    std::string thirty = U8(24);
    for (int32_t k = 1; k <= 30; ++k) thirty += Sale(StallSword, k);
    R188(thirty);
    ASSERT_NE(find<Tmirv_Chandlery_BuyerForm>(), nullptr);
    EXPECT_EQ(Home().buyerStallCount, 30);
    R188(U8(26) + U8(1) + U8(0) + Sale(StallHelm, 77));
    EXPECT_EQ(Home().buyerStallCount, 30);
    EXPECT_EQ(Home().salesStallCount, 1);
    const SalesEntry& set = Home().salesStall.entries[0];
    EXPECT_EQ(std::make_tuple(set.number, set.item, set.price), std::make_tuple(uint8_t{1}, StallHelm, 77));

    // A 31st entry ends the list at thirty; the owner's stall takes thirty and no more.
    R188(thirty + Sale(StallSword, 31));
    EXPECT_EQ(Home().buyerStallCount, 30);
    for (int32_t k = 0; k < 30; ++k) R188(U8(26) + U8(1) + U8(0) + Sale(StallHelm, 100 + k));
    EXPECT_EQ(Home().salesStallCount, 30);
    EXPECT_EQ(Home().salesStall.entries[29].number, 30);
    EXPECT_EQ(Home().salesStall.entries[29].price, 128);

    // The visitor leaves: the list and its count go with the window.
    the<Tmirv_Chandlery_BuyerForm>().Leave();
    EXPECT_EQ(Home().buyerStallCount, 0);
    EXPECT_EQ(Home().salesStallCount, 30);
}

TEST_F(HouseStallWindows, TheHouseOwnerCannotBuyFromTheOwnStall) {
    // Let to another, the owner gets the buyer window but picks nothing.
    House(scenetest::OwnId, 900);
    R188(U8(24) + Sale(StallSword, 5));
    auto& buyer = the<Tmirv_Chandlery_BuyerForm>();
    PressRow(buyer, 135, 79, 0);
    EXPECT_EQ(TakeNotices(), Lines{"你是贩卖摊主人 无法点选此栏位"});
    EXPECT_EQ(buyer.cart.count, 0);
    buyer.Leave();
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(28)});
}

TEST_F(HouseStallWindows, TheOwnerPricesBagItemsAndTakesEntriesBack) {
    House(scenetest::OwnId, 0);
    Fill(StallSword, 1, 0, 4, 7);
    R188(U8(24) + Sale(StallHelm, 30) + Sale(StallSword, 20) + Sale(StallHelm, 10));
    // A second list replaces the first entirely.
    R188(U8(24) + Sale(StallHelm, 30) + Sale(StallSword, 20));
    EXPECT_EQ(Home().salesStall.entries[2].occupied, 0);
    auto& owner = the<Tmirv_ChandleryForm>();
    const int32_t page = role().PageOfItem(StallSword);
    owner.bag.SelectPage(page);
    owner.BagCellClicked(page, 0);
    EXPECT_EQ(TakeDialogs(), Lines{"input 5"});
    const InventorySlot& held = role().Page(page).slots[0];
    EXPECT_EQ(std::make_tuple(Home().saleItemNumber, Home().saleItemValue, Home().saleItemUses),
              std::make_tuple(StallSword, held.value, held.uses));
    EXPECT_EQ(held.value, 4);

    PressRow(owner, 395, 87, 1);
    EXPECT_EQ(TakeDialogs(), Lines{"confirm 5"});
    EXPECT_EQ(Home().saleName, "s0");
    EXPECT_EQ(Home().selectedSalesItem, 2);
    // A row without an entry asks nothing.
    PressRow(owner, 395, 87, 2);
    EXPECT_TRUE(TakeDialogs().empty());
    // The take-back answer removes the chosen entry.
    R188(U8(27) + U8(2) + U16(StallSword) + U16(2) + U8(9));
    EXPECT_EQ(Home().salesStallCount, 1);
    EXPECT_EQ(Home().salesStall.entries[1].occupied, 0);

    owner.Close();
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(28)});
    EXPECT_EQ(find<Tmirv_ChandleryForm>(), nullptr);
}

}  // namespace
}  // namespace svcbench
