// The auction house's bid and lot steps, the item mall's pages and cart, the card market's offers and
// sale entry, and the bounty controller: what each refuses, what goes out and what the bag keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_scene.h"
#include "trade/quen_sells.h"
#include "trade/windows/auction_house.h"
#include "trade/windows/bounty_hunter.h"
#include "trade/windows/card_market_sale.h"
#include "features/tablegames/bolk_unit.h"
#include "trade/windows/mall_store.h"
#include "trade/windows/rald_monthcard.h"
#include "handlers/routing.h"
#include "list_fixture.h"
#include "media/zor_db_cachepic.h"
#include "support/ui_art.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"

namespace auction_windows_test {
namespace {

using Bytes = std::vector<std::string>;

std::string Le16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string Raw(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}
std::string Le32(uint32_t v) {
    std::string s;
    bytes::PutI32(s, static_cast<int32_t>(v));
    return s;
}

class Market : public listtest::ListBench {
protected:
    static constexpr uint16_t Herb = HerbItem, Pill = PillItem;  // pages by kind: both on page 1

    Market() { role->StoreAttr(60, 5000); }
    ~Market() override {
        CloseAuctionHouse();
        FreeBountyController();
        for (Tzor_Form* w : std::initializer_list<Tzor_Form*>{find<TBolk_store>(), find<Trald_MonthCard_info_type>(),
                                                              find<Trald_InputPriceForm>()})
            if (w) {
                manager->SetModal(false, w);
                manager->RemoveForm(w);
                delete w;
            }
        manager->ProcessQueues();
        if (auto* hint = find<TBolk_ShowHint>()) {
            manager->RemoveForm(hint);
            delete hint;
        }
        manager->ProcessQueues();
        MallCatalogue().clear();
        MallBulletins().clear();
        MallRecommended() = {};
    }
    void Put(int32_t page, std::initializer_list<InventorySlot> slots) {
        BagPage& p = role->Page(page);
        int32_t i = 0;
        for (const InventorySlot& s : slots) p.slots[static_cast<size_t>(i++)] = s;
        p.length = p.count = i;
    }
    uint8_t State(int32_t page, int32_t slot) const { return role->Page(page).slots[static_cast<size_t>(slot)].state; }
    Bytes Sent(const std::function<void()>& step) {
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    void Answer(int32_t n) {
        input->editor->SetText(std::to_string(n));
        input->OK();
    }
    void AnswerText(const std::string& text) {
        input->editor->SetText(text);
        input->OK();
    }
    std::string LastNotice() const { return notes->notices.empty() ? "" : GbkToUtf8(notes->notices.back().text); }
    static std::string Head(const std::string& m, size_t n) { return m.substr(0, n); }
};

// ---- auction ----

TEST_F(Market, ABidMustPassTheCounterByMoreThanAHundred) {
    OpenAuctionHouse();
    auto& sells = the<TQuen_SellsHandle>();
    sells.Channels[1].ItemNumber = Herb;
    sells.Channels[1].Counter = 20;
    EXPECT_TRUE(Sent([&] { AuctionAskBid(0); }).empty());  // channel 1 has no lot: no prompt
    EXPECT_FALSE(input->visible);
    AuctionAskBid(1);
    EXPECT_TRUE(Sent([&] { Answer(120); }).empty());
    EXPECT_EQ(LastNotice(), "您的喊价太低了");
    AuctionAskBid(1);
    const Bytes bid = Sent([&] { Answer(121); });
    ASSERT_EQ(bid.size(), 1u);
    EXPECT_EQ(Head(bid[0], 6), Raw({0x36, 2}) + Le32(121));
}

TEST_F(Market, ALotIsOneBatchAndItsUnitsStayCommittedUntilTheResult) {
    Put(1, {{Herb, 3, 5, 1, 0}, {Herb, 3, 5, 1, 0}, {Pill, 1, 0, 1, 0}, {Herb, 3, 5, 1, 20}, {Herb, 3, 5, 1, 0}});
    OpenAuctionHouse();
    AuctionOpenListing(2);
    auto& select = the<TQuen_SellsSelectObjForm>();
    auto& sells = the<TQuen_SellsHandle>();
    select.CellClicked(1, 0, false);
    select.CellClicked(1, 2, false);  // another item: refused
    EXPECT_EQ(LastNotice(), "同一批之拍卖物品必须完全相同");
    EXPECT_EQ(State(1, 0), TQuen_SellsHandle::Offered);
    EXPECT_EQ(State(1, 2), 0);
    // A batch is judged by every record in use, not record 0 alone: freeing record 0 changes nothing.
    select.CellClicked(1, 1, false);
    select.PickPressed(0);
    select.CellClicked(1, 2, false);
    EXPECT_EQ(State(1, 2), 0);
    EXPECT_EQ(sells.selectedCount, 1);
    // The quantity prompt offers what is left of the page, skipping the shortcut-bar slot.
    select.CellClicked(1, 0, true);
    EXPECT_EQ(select.matching, (std::vector<int32_t>{0, 4}));
    Answer(9);  // cut to the largest quantity
    EXPECT_EQ(sells.selectedCount, 3);
    EXPECT_EQ(State(1, 3), 20);
    // 12,000,000 is refused and every unit comes back.
    select.OkPressed();
    EXPECT_TRUE(Sent([&] { Answer(12000000); }).empty());
    EXPECT_EQ(LastNotice(), "数目不能太大或零");
    for (int32_t s : {0, 1, 4}) EXPECT_EQ(State(1, s), 0) << s;
    EXPECT_EQ(sells.selectedCount, 0);
    // 11,999,999 sends the lot; the units stay in state 21 until the server settles them.
    for (int32_t s : {0, 1}) select.CellClicked(1, s, false);
    select.OkPressed();
    const Bytes list = Sent([&] { Answer(11999999); });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Head(list[0], 12), char(0x35) + std::string(1, char(3)) + Le16(Herb) + Le16(3) + char(5) + char(2) +
                                     Le32(11999999));
    EXPECT_EQ(State(1, 0), TQuen_SellsHandle::Offered);
    EXPECT_EQ(State(1, 1), TQuen_SellsHandle::Offered);
}

TEST_F(Market, TwentyFourUnitsMakeTheLargestLot) {
    BagPage& p = role->Page(1);
    for (int32_t i = 0; i < 30; ++i) p.slots[static_cast<size_t>(i)] = {Herb, 3, 5, 1, 0};
    p.length = p.count = 30;
    OpenAuctionHouse();
    AuctionOpenListing(0);
    auto& select = the<TQuen_SellsSelectObjForm>();
    for (int32_t s = 0; s < 20; ++s) select.CellClicked(1, s, false);
    select.CellClicked(1, 20, true);
    EXPECT_EQ(select.largest, 4);
    Answer(4);
    select.CellClicked(1, 29, false);  // the 25th press does nothing
    EXPECT_EQ(the<TQuen_SellsHandle>().selectedCount, 24);
    EXPECT_EQ(State(1, 29), 0);
    // Closing the visit tells the server and gives back every unit still chosen.
    const Bytes closing = Sent([] { CloseAuctionHouse(); });
    EXPECT_EQ(closing, (Bytes{Raw({0x24, 2})}));
    EXPECT_EQ(find<TQuen_SellsHandle>(), nullptr);
    for (int32_t s = 0; s < 30; ++s) EXPECT_EQ(State(1, s), 0) << s;
}

TEST_F(Market, OwnLotsFollowTheQueue) {
    OpenAuctionHouse();
    auto& main = the<TQuen_SellsMainForm>();
    auto& sells = the<TQuen_SellsHandle>();
    EXPECT_EQ(Sent([&] { main.QueryOwnLots(10000); }).size(), 1u);
    EXPECT_TRUE(Sent([&] { main.QueryOwnLots(13000); }).empty());  // within 3 s
    EXPECT_EQ(Sent([&] { main.QueryOwnLots(13001); }).size(), 1u);
    main.FillOwnLots({std::vector<std::string>{"Herb                    1", "Pill                    3",
                                               "Sword                   0"},
                      {}, {}, {}});
    EXPECT_EQ(main.combined.size(), 4u);
    EXPECT_EQ(main.headerIndex, (std::array<int32_t, 4>{0, -1, -1, -1}));
    sells.Channels[0].ExtraItems[1].item = Pill;
    sells.Channels[0].ExtraItems[1].name = "Pill";
    main.UpdateOwnLots(1, "");  // the queue moved on: the pill is found at its queued place
    ASSERT_EQ(main.ownLots[0].size(), 2u);
    EXPECT_EQ(main.ownLots[0][0].position, 0);
    EXPECT_EQ(main.ownLots[0][1].position, 1);
    main.ownLots[0][1].position = 4;
    main.UpdateOwnLots(1, "Pill");
    EXPECT_EQ(main.ownLots[0][1].position, 1);
    main.UpdateOwnLots(9, "");  // not a channel
}

TEST_F(Market, TheAuctionSearchRefusesWhatNeverGoesToAuction) {
    table->SetRecord(14, listtest::ItemRecord(302, "Bound", 1, 1, 9));
    table->BuildIndex();
    EXPECT_EQ(Sent([] { AuctionSearchEntered(true, " 0 "); }), (Bytes{Raw({148, 17, 0, 0})}));
    EXPECT_TRUE(Sent([] { AuctionSearchEntered(true, "Nothing"); }).empty());
    EXPECT_EQ(LastNotice(), "无此物品");
    EXPECT_TRUE(Sent([] { AuctionSearchEntered(true, "Bound"); }).empty());
    EXPECT_EQ(LastNotice(), "所查询的物品是不可拍卖的");
    EXPECT_EQ(Sent([] { AuctionSearchEntered(true, "Herb"); }), (Bytes{Raw({148, 17, 0xE9, 0x03})}));
}

// ---- item mall ----

class Mall : public Market {
protected:
    Mall() {
        table->SetRecord(10, listtest::ItemRecord(100, "A", 1, 3));
        table->SetRecord(11, listtest::ItemRecord(200, "B", 50, 1));
        table->BuildIndex();
        role->points = 10000;
    }
    static TBolk_Series Series(std::initializer_list<MallGoodsEntry> goods, std::string name = "S") {
        TBolk_Series s;
        s.name = std::move(name);
        s.goods = goods;
        return s;
    }
    // A press and release at the screen point, delivered by the window manager after a frame there.
    void Press(int32_t x, int32_t y) {
        Advance(300);  // past the pressed look of the last press
        Frame(x, y);
        manager->MouseDown(0, LeftButton, x, y);
        manager->MouseUp(0, LeftButton, x, y);
    }
    void PressTab(int32_t t) { Press(309 + 93 * t + 30, 88); }
    void PressSeries(int32_t k) { Press(232 + 100 * k + 50, 125); }
    // Goods slot j's buy button, then the quantity typed into the number dialog.
    void BuyGoods(int32_t j, int32_t count) {
        Press(379 + 170 * (j / 5) + 40, 200 + 74 * (j % 5) + 9);
        Answer(count);
    }
    void PressCartCell(int32_t cell) { Press(28 + 40 * ((cell - 1) % 5) + 20, 417 + 40 * ((cell - 1) / 5) + 20); }
    uint16_t CartCellItem(int32_t cell) {
        const TBolk_ItemImage* image = the<TBolk_store>().cartCells[static_cast<size_t>(cell - 1)];
        return image->hidden ? 0 : image->ItemNumber();
    }
};

TEST_F(Mall, PagesAreBuiltWithTheWindowAndCutAtTheirBytes) {
    OpenItemMall();  // no catalogue yet: one empty bracket, the bulletins shown
    TBolk_store& mall = the<TBolk_store>();
    EXPECT_FALSE(mall.catalogueAvailable);
    PressTab(1);
    EXPECT_EQ(mall.tab, 0);
    TBolk_Bracket big;
    big.series.assign(300, Series({{100, 5}}));
    big.series[0].goods.assign(400, {100, 5});
    MallCatalogue() = {big, TBolk_Bracket{}};
    OpenItemMallFromCatalogue();
    ASSERT_EQ(mall.pages.size(), 3u);
    EXPECT_EQ(mall.pages[1].seriesCount, 255);
    EXPECT_EQ(mall.pages[1].lastSeriesPage, 63);
    EXPECT_EQ(mall.pages[1].series[0].goodsCount, 255);
    EXPECT_EQ(mall.pages[1].series[0].lastGoodsPage, 25);
    PressTab(3);  // past the last bracket: the tab stays
    EXPECT_EQ(mall.tab, 0);
    PressTab(1);
    EXPECT_EQ(mall.tab, 1);
    for (int k = 0; k < 30; ++k) Press(500, 545);  // the goods page's right arrow
    EXPECT_EQ(mall.goodsPage, 25);
    EXPECT_NE(mall.GoodsAt(254), nullptr);
    EXPECT_EQ(mall.GoodsAt(255), nullptr);
}

TEST_F(Mall, SeriesButtonsPageByFourAndTheLastPageHasNoRightArrow) {
    TBolk_Bracket bracket{"T", {}};
    for (int s = 1; s <= 6; ++s) bracket.series.push_back(Series({{static_cast<uint16_t>(s == 6 ? 200 : 100), 10}}, "S" + std::to_string(s)));
    MallCatalogue() = {bracket};
    OpenItemMallFromCatalogue();
    TBolk_store& mall = the<TBolk_store>();
    PressTab(1);
    EXPECT_EQ(mall.seriesButtons[0]->Caption, "S1");
    EXPECT_TRUE(mall.seriesButtons[0]->Selected);
    EXPECT_EQ(mall.goodsImages[0]->ItemNumber(), 100);
    Press(740, 124);  // the series page's right arrow
    EXPECT_EQ(mall.seriesPage, 1);
    EXPECT_EQ(mall.seriesButtons[1]->Caption, "S6");
    EXPECT_FALSE(mall.seriesButtons[2]->visible);
    PressSeries(2);
    EXPECT_EQ(mall.series, 6);
    EXPECT_TRUE(mall.seriesButtons[1]->Selected);
    EXPECT_FALSE(mall.seriesButtons[0]->Selected);
    EXPECT_EQ(mall.goodsImages[0]->ItemNumber(), 200);
    EXPECT_EQ(mall.goodsImages[0]->Price, 10u);
    // The last series page shows no right arrow, and a press where it stood changes nothing.
    painter.Clear();
    Frame(0, 0);
    EXPECT_FALSE(std::any_of(painter.pics.begin(), painter.pics.end(),
                             [&](const uitest::PicCall& p) { return p.x == 733 && p.y == 118; }));
    Press(740, 124);
    EXPECT_EQ(mall.seriesPage, 1);
}

TEST_F(Mall, TheCartHoldsFiftyAndBuysOnePairPerItem) {
    MallCatalogue() = {TBolk_Bracket{"T", {Series({{100, 10}, {200, 20}})}}};
    role->StoreAttr(30, 200);  // room for the whole cart
    OpenItemMall();
    TBolk_store& mall = the<TBolk_store>();
    EXPECT_EQ(Queued().back(), Raw({49, 119}));
    PressTab(1);
    BuyGoods(0, 30);
    BuyGoods(0, 21);
    EXPECT_EQ(LastNotice(), "超出商城可购买上限！");
    EXPECT_EQ(mall.cartCount, 30);
    BuyGoods(0, 20);
    EXPECT_EQ(mall.cartCount, 50);
    EXPECT_EQ(mall.cartTotal, 500);
    PressCartCell(1);
    EXPECT_EQ(mall.cartCount, 49);
    EXPECT_EQ(mall.cartTotal, 490);
    // Points are the limit: 25 points don't buy three at 10.
    Press(155 + 50, 377 + 14);  // clear the cart
    EXPECT_EQ(mall.cartCount, 0);
    role->points = 25;
    BuyGoods(0, 3);
    EXPECT_EQ(LastNotice(), "游戏点数不足");
    role->points = 10000;
    // 100 x 3, 200, 100 x 2 -> (100, 5), (200, 1).
    BuyGoods(0, 3);
    BuyGoods(1, 1);
    BuyGoods(0, 2);
    const Bytes buy = Sent([&] { Press(22 + 50, 377 + 14); });
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy[0], Raw({159, '3'}) + Le16(100) + Le16(5) + Le16(200) + Le16(1));
    EXPECT_FALSE(mall.visible);
    // The load is the other limit.
    OpenItemMall();
    PressTab(1);
    role->StoreAttr(30, 0);
    BuyGoods(1, 1);
    EXPECT_EQ(LastNotice(), "超出负重");
    EXPECT_EQ(mall.cartCount, 0);
}

TEST_F(Mall, TheCartScrollsByRowsAndAPressRemovesTheEntryShown) {
    MallCatalogue() = {TBolk_Bracket{"T", {Series({{100, 10}, {200, 20}})}}};
    role->StoreAttr(30, 200);
    OpenItemMall();
    TBolk_store& mall = the<TBolk_store>();
    PressTab(1);
    BuyGoods(0, 24);
    BuyGoods(1, 1);  // entry 25 opens a fifth row
    EXPECT_EQ(CartCellItem(20), 100);
    auto down = [&] { Press(232 + 10, 556 + 9); };
    down();
    EXPECT_EQ(mall.CartScroll(), 1);
    EXPECT_EQ(CartCellItem(20), 200);
    for (int k = 0; k < 4; ++k) down();  // never past the last row
    EXPECT_EQ(mall.CartScroll(), 4);
    EXPECT_EQ(CartCellItem(5), 200);
    EXPECT_EQ(CartCellItem(6), 0);
    PressCartCell(6);  // past the count: nothing
    EXPECT_EQ(mall.cartCount, 25);
    PressCartCell(5);
    EXPECT_EQ(mall.cartCount, 24);
    EXPECT_EQ(mall.cartTotal, 240);
    EXPECT_EQ(CartCellItem(5), 0);
    Press(232 + 10, 417 + 9);  // up a row
    EXPECT_EQ(mall.CartScroll(), 3);
    EXPECT_EQ(CartCellItem(1), 100);
}

TEST_F(Mall, ABulletinBarShowsItsLinesInTheHint) {
    MallCatalogue() = {TBolk_Bracket{"T", {Series({{100, 10}})}}};
    MallBulletins() = {TBolk_Bulletin{"first", {"a"}}, TBolk_Bulletin{"second", {"b1", "b2"}}};
    OpenItemMallFromCatalogue();
    TBolk_store& mall = the<TBolk_store>();
    EXPECT_EQ(mall.bulletinBars[1]->Text, "second");
    EXPECT_EQ(mall.bulletinBars[2]->Text, "");
    Press(314 + 100, 159 + 48 + 20);  // bar 1
    EXPECT_TRUE(mall.bulletinBars[1]->Pressed);
    const auto* hint = find<TBolk_ShowHint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->Shown);
    EXPECT_EQ(hint->LastLine, 1);
    EXPECT_EQ(hint->Lines[1], "b2");
    // A bracket tab hides the bars.
    find<TBolk_ShowHint>()->CloseHint();
    PressTab(1);
    EXPECT_FALSE(mall.bulletinBars[1]->Shown);
}

TEST_F(Mall, TheRecommendedItemsArriveAndTakeTheirCataloguePrice) {
    MallCatalogue() = {TBolk_Bracket{"T", {Series({{100, 10}}), Series({{200, 20}})}}};
    MallRecommended() = {200, 999, 0};
    OpenItemMall();
    TBolk_store& mall = the<TBolk_store>();
    EXPECT_EQ(mall.recommendedPrice, (std::array<int32_t, 3>{20, 0, 0}));
    EXPECT_EQ(mall.recommendedImages[0]->ItemNumber(), 200);
    EXPECT_EQ(mall.recommendedImages[0]->Price, 20u);
    EXPECT_TRUE(mall.recommendedImages[2]->hidden);
}

// The catalogue message (93, kind 9, sub-kind 2) makes and opens the mall, and its opening asks the
// server to open the mall, also on a later catalogue that opens the window again.
TEST_F(Mall, TheCatalogueMessageOpensTheMallWithTheOpenRequest) {
    const auto text16 = [](const std::string& t) { return Le16(static_cast<uint16_t>(t.size())) + t; };
    const std::string catalogue = Raw({9, 2, 1}) + text16("T") + Le16(1) + text16("S") + Le16(1) + Le16(100) + Le16(7);
    EXPECT_EQ(Sent([&] { RouteMessage(93, catalogue); }), (Bytes{Raw({49, 119})}));
    TBolk_store& mall = the<TBolk_store>();
    EXPECT_TRUE(mall.visible);
    EXPECT_TRUE(mall.catalogueAvailable);
    EXPECT_TRUE(manager->IsOutsideModal(&*list));  // modal
    PressTab(1);  // the one bracket under tab 1
    EXPECT_EQ(mall.goodsImages[0]->ItemNumber(), 100);
    Press(771 + 8, 12 + 8);  // close: hidden, kept for the next opening
    EXPECT_FALSE(mall.visible);
    EXPECT_EQ(Sent([&] { RouteMessage(93, catalogue); }), (Bytes{Raw({49, 119})}));
    EXPECT_TRUE(mall.visible);
    EXPECT_EQ(mall.tab, 0);
}

// The portrait at (34, 32) is the portrait table's frame for the own character's face and the role's
// look byte, in the tables of the player's sex.
TEST_F(Mall, ThePortraitFollowsTheFaceTheLookAndTheSex) {
    fixtures::TempDataRoot root;
    fixtures::WriteUiArchives(root.path());
    Made<Tzor_CachePicDB> pictures("pic\\menu.mrg");
    Made<Tzor_ManManager> men;
    constexpr int32_t Own = 42;
    men->ownId = Own;
    players->GetPlayer(players->AddPlayer(Own))->name = "me";
    men->GetMan(men->AddMan(Own));
    struct Case {
        uint8_t face, look, sex;
        int32_t set, group, frame;
    };
    const Case cases[] = {
        {0, 5, 1, 0, 1, 5},      // an ordinary face: the look byte's frame
        {0, 131, 2, 1, 1, 4},    // a look of 128 or more less 127
        {11, 5, 1, 0, 4, 2},     // the merchant faces have their own frames
        {140, 5, 2, 1, 4, 11},
    };
    OpenItemMall();
    TBolk_store& mall = the<TBolk_store>();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.face) * 1000 + c.look);
        players->GetPlayer(players->IndexOfId(Own))->face = c.face;
        role->StoreAttr(230, c.look);
        role->StoreAttr(64, c.sex);
        const int32_t expected = pictures->GetFramePic(c.set, c.group, c.frame);
        ASSERT_GE(expected, 0);
        painter.Clear();
        mall.Draw();
        ASSERT_GE(painter.pics.size(), 2u);
        EXPECT_EQ(std::make_tuple(painter.pics[1].pic, painter.pics[1].x, painter.pics[1].y), std::make_tuple(expected, 34, 32));
    }
}

// ---- card market ----

TEST_F(Market, CardSalesAreCheckedInOrder) {
    table->SetRecord(12, listtest::ItemRecord(300, "Gem", 1, 7, 2));
    table->SetRecord(13, listtest::ItemRecord(301, "Bound", 1, 7, 4));
    table->BuildIndex();
    const std::string wrong = "请输入正确数字";
    struct Case {
        std::string number, password, item, count, money, notice;
        int32_t editor;
    };
    const Case refused[] = {
        {"", "123456789", "", "", "5", wrong, Trald_InputPriceForm::CardNumber},
        {"AB123", "12345678", "", "", "5", wrong, Trald_InputPriceForm::CardPassword},
        {"AB123", "123456789", "Nothing", "1", "", "无此样物品,请输入正确的物品名称", Trald_InputPriceForm::ItemName},
        {"AB123", "123456789", "Bound", "1", "", "此样物品不能交易", Trald_InputPriceForm::ItemName},
        {"AB123", "123456789", "", "3", "", "请输入物品名称", Trald_InputPriceForm::ItemName},
        {"AB123", "123456789", "Gem", "", "", wrong, Trald_InputPriceForm::ItemCount},
        {"AB123", "123456789", "", "", "", wrong, Trald_InputPriceForm::Money},
        {"AB123", "123456789", "Gem", "65001", "", "交易数量不能超过 65000", Trald_InputPriceForm::ItemCount},
        {"AB123", "123456789", "", "", "6000001", "交易金额不能超过 6000000", Trald_InputPriceForm::Money},
        {"AB123", "123456789", "", "", "1x", "", Trald_InputPriceForm::Money},
        {"0123456789ABCDEF", "0123456789ABCDE", "", "", "5", wrong, Trald_InputPriceForm::CardNumber},
    };
    for (const Case& c : refused) {
        const CardSaleCheck r = CheckCardSale(c.number, c.password, c.item, c.count, c.money, 7);
        EXPECT_EQ(GbkToUtf8(r.notice), c.notice) << c.number << "/" << c.item << "/" << c.money;
        EXPECT_EQ(r.editor, c.editor) << c.number << "/" << c.item << "/" << c.money;
        EXPECT_TRUE(r.message.empty());
    }
    // Two letters and three digits: the digits padded to eight.
    CardSaleCheck ok = CheckCardSale("AB123", "secret-pass", "Gem", "65000", "6000000", 7);
    EXPECT_EQ(ok.shownNumber, "AB00000123");
    EXPECT_EQ(ok.message, Raw({0x9B, 0x3B}) + Le32(7) + "AB00000123" + "secret-pass" + Le32(6000000) +
                              Le16(65000) + Le16(300) + Le16(0) + char(7));
    ok = CheckCardSale("0123456789ABCDEF", "FEDCBA9876543210", "", "", "10", 7);
    EXPECT_EQ(Head(ok.message, 2), (Raw({0x9B, 0x41})));
    EXPECT_TRUE(CheckCardSale("AB12x", "123456789", "", "", "5", 7).message.empty());  // the rest is no number
}

TEST_F(Market, TheSaleEntryMasksThePasswordAndKeepsNothing) {
    Trald_InputPriceForm& sale = FormInstance<Trald_InputPriceForm>();
    EXPECT_NE(dynamic_cast<Tzor_PasswdEditor*>(sale.editors[Trald_InputPriceForm::CardPassword]), nullptr);
    sale.editors[0]->SetText("AB123");
    sale.editors[1]->SetText("secret-pass");
    sale.editors[4]->SetText("100");
    const Bytes sent = Sent([&] { sale.SubmitSale(); });
    ASSERT_EQ(sent.size(), 1u);
    manager->ProcessQueues();
    EXPECT_EQ(find<Trald_InputPriceForm>(), nullptr);
}

// While the entry message's test flag is on, the sale window's extra button sends the last sale again,
// in a later sale window too; an entry without the flag hides the button and forgets the sale.
TEST_F(Market, WhileTheTestFlagIsOnTheLastSaleGoesAgain) {
    const auto enter = [&](uint8_t flag) {
        PracticeRole entered;
        entered.gameMaster = flag;
        role->ReadEnterGame(EnterWorldBagPart(entered) + EnterWorldStatsPart(entered));
    };
    const auto fresh = [&]() -> Trald_InputPriceForm& {
        manager->ProcessQueues();
        return FormInstance<Trald_InputPriceForm>();
    };
    enter(1);
    Trald_InputPriceForm& sale = fresh();
    ASSERT_TRUE(sale.replayButton->visible);
    EXPECT_EQ(sale.replayButton->left, 0);
    EXPECT_EQ(sale.replayButton->top, 0);
    EXPECT_TRUE(Sent([&] { sale.replayButton->OnClick(); }).empty());  // nothing sent yet
    sale.editors[0]->SetText("AB123");
    sale.editors[1]->SetText("secret-pass");
    sale.editors[4]->SetText("100");
    const Bytes first = Sent([&] { sale.SubmitSale(); });
    ASSERT_EQ(first.size(), 1u);
    Trald_InputPriceForm& later = fresh();
    EXPECT_EQ(Sent([&] { later.replayButton->OnClick(); }), first);

    later.CloseSale();
    enter(0);
    Trald_InputPriceForm& plain = fresh();
    EXPECT_FALSE(plain.replayButton->visible);
    EXPECT_TRUE(Sent([&] { plain.replayButton->OnClick(); }).empty());
    enter(1);
    plain.Update(*manager);
    EXPECT_TRUE(plain.replayButton->visible);
    EXPECT_TRUE(Sent([&] { plain.replayButton->OnClick(); }).empty());
}

TEST_F(Market, OffersAreBoughtOrCancelledByTheirKind) {
    Made<Tzor_ManManager> men;
    men->ownId = 42;
    Trald_MonthCard_info_type& market = FormInstance<Trald_MonthCard_info_type>();
    auto offer = [&](int32_t seller, int32_t price, uint8_t kind) {
        market.sellerNames.push_back("s");
        market.saleIds.push_back(seller);
        market.prices.push_back(price);
        for (auto* v : {&market.cardPoints, &market.cardDays, &market.itemCounts, &market.itemNumbers, &market.values})
            v->push_back(0);
        market.bytesA.push_back(0);
        market.bytesB.push_back(kind);
    };
    EXPECT_TRUE(Sent([&] { market.CancelOwnOffer(); }).empty());
    EXPECT_EQ(LastNotice(), "你并未贩卖储值卡");
    for (int k = 0; k < 20; ++k) offer(100 + k, 10, 0);
    offer(42, -1, 1);
    offer(77, -1, 1);
    market.ShowList();
    for (int k = 0; k < 30; ++k) market.ScrollDown();
    EXPECT_EQ(market.topRow, 8);
    // A shorter list brings the top and selected rows back inside it.
    market.selectedRow = 21;
    market.ClearLists();
    for (int k = 0; k < 16; ++k) offer(100 + k, 10, 0);
    market.ShowList();
    EXPECT_EQ(market.topRow, 2);
    EXPECT_EQ(market.selectedRow, -1);
    EXPECT_TRUE(Sent([&] { market.BuyOffer(); }).empty());
    EXPECT_EQ(LastNotice(), "请选择欲购买的储值卡");
    offer(77, -1, 1);
    market.ShowList();
    role->StoreAttr(60, 0);
    market.selectedRow = 16;  // price -1: bought with no money at all
    EXPECT_EQ(Sent([&] { market.BuyOffer(); }), (Bytes{Raw({0x9B, 0x43}) + Le32(77)}));
    manager->ProcessQueues();
    Trald_MonthCard_info_type& again = FormInstance<Trald_MonthCard_info_type>();
    again.sellerNames = {"me"};
    again.saleIds = {42};
    again.bytesB = {1};
    EXPECT_EQ(Sent([&] { again.CancelOwnOffer(); }), (Bytes{Raw({0x9B, 0x42})}));
}

// ---- bounties ----

// Up to the money carried goes out, 0 included; an empty answer reads as -1, which skips the money test
// and goes out as its 32-bit pattern.
TEST_F(Market, ABountyGoesOutUpToTheMoneyCarried) {
    struct Case {
        const char* typed;
        const char* notice;
        std::string reward;  // empty when nothing is sent
    };
    const Case cases[] = {{"5000", "", Le32(5000)},
                          {"5001", "您的钱不够喔", {}},
                          {"0", "", Le32(0)},
                          {"", "", Raw({0xFF, 0xFF, 0xFF, 0xFF})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        notes->notices.clear();
        OpenBountyPosting();
        AnswerText("Lan");
        Tzor_TextInputForm& own = *the<TQuen_PrizeHunterHandle>().numberDialog;
        ASSERT_TRUE(own.visible);
        own.editor->SetText(c.typed);
        const Bytes sent = Sent([&] { own.OK(); });
        EXPECT_EQ(LastNotice(), c.notice);
        const Bytes wanted = c.reward.empty() ? Bytes{} : Bytes{Raw({0x64, 3}) + "Lan" + c.reward};
        EXPECT_EQ(sent, wanted);
    }
}

TEST_F(Market, TheLicenceAnswerClosesThePendingAmountPrompt) {
    OpenBountyPosting();
    AnswerText("Lan");
    Tzor_TextInputForm* own = the<TQuen_PrizeHunterHandle>().numberDialog;
    EXPECT_TRUE(own->visible);
    FreeBountyController();
    EXPECT_FALSE(manager->IsRegistered(own));
    // The licence: a PK value refuses first; the licence is looked for on the third page only.
    role->StoreAttr(56, 1);
    Put(3, {{TQuen_PrizeHunterHandle::LicenceItem, 0, 1, 1, 0}});
    EXPECT_TRUE(Sent([] { OpenBountyLicence(); }).empty());
    EXPECT_EQ(LastNotice(), "您的PK值需为零");
    role->StoreAttr(56, 0);
    EXPECT_TRUE(Sent([] { OpenBountyLicence(); }).empty());
    EXPECT_EQ(LastNotice(), "您身上已经有赏金猎人执照了");
    role->ClearBag();
    Put(2, {{TQuen_PrizeHunterHandle::LicenceItem, 0, 1, 1, 0}});
    EXPECT_EQ(Sent([] { OpenBountyLicence(); }), (Bytes{std::string(1, char(0x65))}));
}

}  // namespace
}  // namespace auction_windows_test
