// The NPC shop's messages: the stock (9), the prices the shop pays (27), the purchase (10) and sale (52)
// results, against the bag, the money and what goes back to the server.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "trade/vosk_store.h"
#include "handlers/routing.h"
#include "trade/handlers/shop_messages.h"
#include "trade/windows/npc_shop_form.h"
#include "ui/zor_menuhandler.h"
#include "service_bench.h"

namespace svcbench {
namespace {

// Builds message bodies byte by byte, feeds them to the shop's handlers directly or through
// RouteMessage, and then compares the store, the bag, the money, the notices and the messages
// sent. The small builders each lay out one entry, and a test joins several of them to show that
// entries take effect one after another. Every test gets a fresh store from the fixture. TakeSent
// empties what it returns, so a later check in the same test sees only newer messages.
std::string Stock(uint16_t item, uint16_t value, int32_t price) { return U16(item) + U16(value) + I32(price); }
std::string Bought(uint8_t status, uint16_t item, uint16_t value, int32_t money) {
    return U8(status) + U16(item) + U16(value) + I32(money);
}
// An entry is 10 bytes against the purchase's 9: the extra uses byte helps tell which unit was
// sold.
std::string Sold(uint8_t status, uint16_t item, uint16_t value, uint8_t uses, int32_t money) {
    return U8(status) + U16(item) + U16(value) + U8(uses) + I32(money);
}

struct Shop : ServiceBench {
    std::unique_ptr<Made<TVosk_Store>> store;
    void SetUp() override {
        ServiceBench::SetUp();
        store = std::make_unique<Made<TVosk_Store>>();
    }
    void TearDown() override {
        // The opening message can leave its window behind, so it goes first, while the store and
        // the base fixture's objects still exist.
        destroy<TVosk_Store_Form>();
        store.reset();
        ServiceBench::TearDown();
    }
    TVosk_Store& Store() { return the<TVosk_Store>(); }
};

TEST_F(Shop, StockBodiesFillTheStockOrSayWhyNot) {
    struct Case {
        const char* name;
        std::string body;
        int32_t counted;
        const char* notice;
    };
    const std::string two = Stock(Sword, 1, 50) + Stock(Herb, 0, 8);
    const Case cases[] = {
        {"status only", U8(0), 0, ""},
        {"two entries and a stray byte (17 bytes)", U8(0) + two + "x", 2, ""},
        {"a price of 0 is written, not counted", U8(0) + Stock(Sword, 1, 0) + Stock(Herb, 0, 8), 1, ""},
        {"prices changing", U8(1) + two, 0, "物价更改中,无法交易|"},
        {"good and evil", U8(2) + two, 0, "善恶度不符,无法交易|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and notices carry over between cases, so without this reset the count of 1
        // from the price 0 case would still stand when the refused ones expect 0.
        Store() = TVosk_Store{};
        notes->texts.clear();
        RouteMessage(9, c.body);
        EXPECT_EQ(Store().stockCount, c.counted);
        EXPECT_EQ(NoticesText(), c.notice);
    }
    Store() = TVosk_Store{};
    EXPECT_EQ(Store().stock[0].item, 0);
    HandleShopStock(U8(0) + two);
    EXPECT_EQ(Store().stock[1].item, Herb);
    EXPECT_EQ(Store().stock[1].price, 8);
}

TEST_F(Shop, StockStopsAtANegativePriceAndAtTheTwoHundredFirstEntry) {
    // The entry before the bad one stays: the sword at 5 is counted, then the herb at -1 throws.
    EXPECT_THROW(HandleShopStock(U8(0) + Stock(Sword, 0, 5) + Stock(Herb, 0, -1)), RangeError);
    EXPECT_EQ(Store().stockCount, 1);
    Store() = TVosk_Store{};
    std::string many = U8(0);
    // The values run from 0 to 200, so no two entries are alike.
    for (int k = 0; k < 201; ++k) many += Stock(Herb, static_cast<uint16_t>(k), 3);
    EXPECT_THROW(HandleShopStock(many), RangeError);
    EXPECT_EQ(Store().stockCount, TVosk_Store::StockCapacity);
}

TEST_F(Shop, OpeningMarksWhatTheShopBuysAndAnswers) {
    Fill(Sword, 2, 0, 1, 9);
    Fill(Herb, 1, 0, 0, 100);
    role().Slot(3, 0).state = 0x80;  // a mark of an earlier shop
    Store().closable = 0;
    // One entry marks every matching slot: both swords have value 1 and uses 9, so both get state
    // 0x80 and price 40. The herb is not listed and loses its old mark.
    RouteMessage(27, U16(Sword) + U16(1) + U8(9) + I32(40));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(role().Slot(1, i).state, 0x80);
        EXPECT_EQ(role().Slot(1, i).price, 40u);
    }
    EXPECT_EQ(role().Slot(3, 0).state, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{bytes::Of({36, 5, 2})}));
    EXPECT_EQ(Store().closable, 1);
    TVosk_Store_Form* form = find<TVosk_Store_Form>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->visible);
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, form);
    // A cut last entry ends the message after the whole ones took effect: no window, no answer.
    EXPECT_THROW(HandleShopOpen(U16(Herb) + U16(0) + U8(100) + I32(7) + "abc"), RangeError);
    EXPECT_EQ(role().Slot(3, 0).price, 7u);
    EXPECT_EQ(find<TVosk_Store_Form>(), form);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Shop, PurchaseResultsAddUnitsSetMoneyAndAskForTheRefresh) {
    role().StoreAttr(60, 1000);
    Store().idle = 0;
    Store().buyBasket[0] = 1;
    Store().buyCount = 1;
    // Only the entry with status 0 changes the bag and money, so 900 stands and the refused
    // entries' 1 is ignored. The three trailing bytes are too short for an entry and are dropped
    // without an error.
    RouteMessage(10, Bought(0, Sword, 4, 900) + Bought(2, Sword, 4, 1) + Bought(3, Sword, 4, 1) + "xyz");
    EXPECT_EQ(Held(Sword), 1);
    EXPECT_EQ(role().Slot(1, 0).uses, 100);  // full uses from the item table
    EXPECT_EQ(role().Money(), 900u);
    EXPECT_EQ(NoticesText(), "物价更改中,无法交易|钱不够|");
    EXPECT_EQ(Store().idle, 1);
    EXPECT_EQ(Store().buyCount, 0);
    EXPECT_EQ(Store().buyBasket[0], 0);
    // Three entries still lead to a single request.
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{bytes::Of({43})}));
}

TEST_F(Shop, APurchaseIntoAFullBagTakesTheMoneyAndAddsNothing) {
    Fill(Sword, BagPage::Slots);
    ASSERT_EQ(Held(Sword), BagPage::Slots);
    role().StoreAttr(60, 500);
    HandleShopBuyResult(Bought(0, Herb, 0, 450));
    EXPECT_EQ(Held(Herb), 0);
    // The money is taken from the entry whether or not the unit found room, so 500 becomes 450.
    EXPECT_EQ(role().Money(), 450u);
}

TEST_F(Shop, SaleResultsRemoveOnlyBasketSlotsThenSendTheBuyBasket) {
    role().StoreAttr(60, 100);
    Fill(Sword, 1, 0x90, 2, 7);  // in the sell basket
    Fill(Sword, 1, 0x80, 3, 7);  // bought by the shop, not in the basket
    // Baskets hold positions counted from 1, so 1 means slot 0 of the page.
    Store().sellBasket[0] = 1;
    Store().sellCount = 1;
    Store().stock[0] = {Herb, 0, 0, 12};
    Store().stockCount = 1;
    // buyCount is not set here, yet the entry is expected in the message sent at the end.
    Store().buyBasket[0] = 1;
    Store().idle = 0;
    // The differing money values show which entry took effect: 160 comes from the basket's sword,
    // while 999 belongs to the one marked 0x80 and is ignored. The last two are refusals that only
    // add notices.
    RouteMessage(52, Sold(0, Sword, 2, 7, 160) + Sold(0, Sword, 3, 7, 999) + Sold(2, Sword, 2, 7, 1) + Sold(3, Sword, 2, 7, 1));
    EXPECT_EQ(Held(Sword), 1);
    EXPECT_EQ(role().Slot(1, 1).state, 0x80);
    EXPECT_EQ(role().Money(), 160u);  // the entry without a basket slot leaves the money alone
    EXPECT_EQ(NoticesText(), "物价更改中,无法交易|东西不足,无法交易|");
    EXPECT_EQ(Store().sellCount, 0);
    EXPECT_EQ(Store().closable, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{bytes::Of({43}), bytes::Of({10}) + Stock(Herb, 0, 12)}));
}

TEST_F(Shop, ClearingTheSellBasketTakesOnlyItsMarkOff) {
    Fill(Sword, 2, 0x90);
    // Position 2 is slot 1, whose state goes from 0x90 to 0x80. Positions 999 and -4 name no slot
    // and must be passed over, while the count still returns to 0.
    Store().sellBasket = {2, 999, -4};
    Store().sellCount = 3;
    Store().ClearSellBasket();
    EXPECT_EQ(role().Slot(1, 0).state, 0x90);  // not in the basket
    EXPECT_EQ(role().Slot(1, 1).state, 0x80);
    EXPECT_EQ(Store().sellCount, 0);
}

}  // namespace
}  // namespace svcbench
