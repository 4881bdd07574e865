// The NPC shop's baskets, the pacing of the trade button and the quantity purchase and sale, against the
// bag, the money and what goes to the server.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "trade/vosk_store.h"
#include "trade/handlers/shop_messages.h"
#include "service_bench.h"

namespace svcbench {
namespace {

constexpr uint16_t SbFeather = 20001;  // page 2, weight 1
constexpr uint16_t SbCloud = 20002;    // page 2, weight 0

std::string SbLine8(uint16_t item, uint16_t value, int32_t price) { return U16(item) + U16(value) + I32(price); }
std::string SbLine9(uint16_t item, uint16_t value, uint8_t uses, int32_t price) {
    return U16(item) + U16(value) + U8(uses) + I32(price);
}
std::string SbSold(uint8_t status, uint16_t item, uint16_t value, uint8_t uses, int32_t money) {
    return U8(status) + U16(item) + U16(value) + U8(uses) + I32(money);
}

struct ShopBaskets : ServiceBench {
    std::unique_ptr<Made<TVosk_Store>> store;
    uint32_t savedTick = 0;
    void SetUp() override {
        ServiceBench::SetUp();
        (*items)->SetRecord(60, fixtures::ItemRecordBytes(fixtures::MakeItem(SbCloud, "cloud", 10, 100, 0)));
        savedTick = FrameTick;
        FrameTick = 100'000;
        store = std::make_unique<Made<TVosk_Store>>();
        role().StoreAttr(60, 1'000'000);
        role().StoreAttr(30, 250);  // carrying capacity 1,250
        Store().AddStockEntry(Sword, 0, 50, 0);
        Store().AddStockEntry(SbFeather, 3, 30, 0);
        Store().AddStockEntry(SbCloud, 0, 10, 0);
        TakeSent();
    }
    void TearDown() override {
        store.reset();
        FrameTick = savedTick;
        ServiceBench::TearDown();
    }
    TVosk_Store& Store() { return the<TVosk_Store>(); }
    void SellPage(int32_t rolePage) { Store().shopPage = rolePage - 1; }
};

TEST_F(ShopBaskets, BasketsTakeTwelveEntriesAndOnlyOfferedSlots) {
    for (int k = 0; k < 12; ++k) ASSERT_TRUE(Store().AddToBuyBasket(1));
    EXPECT_FALSE(Store().AddToBuyBasket(2));  // a thirteenth unit
    EXPECT_EQ(Store().buyCount, 12);
    EXPECT_EQ(Store().BuyTotal(), 600u);
    Store().RemoveFromBuyBasket(0);
    EXPECT_FALSE(Store().AddToBuyBasket(4));  // no such stock entry
    EXPECT_TRUE(Store().AddToBuyBasket(2));
    EXPECT_EQ(Store().BuyTotal(), 580u);

    // Page 3: offered at 8, already in the basket, offered at price 0, busy otherwise, not offered.
    Fill(Herb, 1, 0x80, 0);
    Fill(Herb, 1, 0x90, 0);
    Fill(Herb, 1, 0x80, 1);
    Fill(Herb, 1, 0x80 | 20, 0);
    Fill(Herb, 1, 0, 0);
    for (int32_t i : {0, 1, 3}) role().Slot(3, i).price = 8;
    SellPage(3);
    struct Case {
        int32_t slot;
        bool taken;
    };
    for (const Case c : {Case{1, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{4, false}, Case{5, false},
                         Case{600, false}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(Store().AddToSellBasket(c.slot), c.taken);
    }
    EXPECT_EQ(role().Slot(3, 0).state, 0x90);
    EXPECT_EQ(Store().SellTotal(), 8u);
    Store().RemoveFromSellBasket(0);
    EXPECT_EQ(role().Slot(3, 0).state, 0x80);
    EXPECT_EQ(Store().sellCount, 0);
}

TEST_F(ShopBaskets, TheLoadRefusesAUnitThatWouldNotFit) {
    role().StoreAttr(30, 0);
    role().StoreAttr(36, 1);  // capacity 3
    Fill(Sword, 1);
    EXPECT_TRUE(Store().AddToBuyBasket(1));
    EXPECT_TRUE(Store().AddToBuyBasket(2));
    EXPECT_FALSE(Store().AddToBuyBasket(1));
    EXPECT_EQ(NoticesText(), "空间或负重不足|");
    EXPECT_TRUE(Store().AddToBuyBasket(3));  // weighs nothing
}

TEST_F(ShopBaskets, ConfirmWaitsTwoAndAHalfSecondsAndKeepsTheQuota) {
    Store().AddToBuyBasket(2);
    EXPECT_TRUE(Store().Confirm());
    EXPECT_EQ(TakeSent(), std::vector<std::string>{char(10) + SbLine8(SbFeather, 3, 30)});
    EXPECT_EQ(Store().closable, 0);
    FrameTick += 2499;
    EXPECT_FALSE(Store().Confirm());
    FrameTick += 1;
    EXPECT_TRUE(Store().Confirm());
    EXPECT_EQ(TakeSent().size(), 1u);

    // Five requests within a second use up the quota; the next second frees it.
    FrameTick += 5000;
    for (int k = 0; k < 5; ++k) role().TakeRequestQuota();
    EXPECT_FALSE(Store().Confirm());
    FrameTick += 1001;
    EXPECT_TRUE(Store().Confirm());
    EXPECT_EQ(TakeSent().size(), 1u);
    // Nothing in either basket sends nothing.
    Store().ClearBuyBasket();
    FrameTick += 5000;
    EXPECT_FALSE(Store().Confirm());
}

TEST_F(ShopBaskets, TheSaleGoesFirstAndTheBuyBasketFollowsItsResult) {
    Fill(Herb, 1, 0x80, 0, 9);
    role().Slot(3, 0).price = 8;
    SellPage(3);
    ASSERT_TRUE(Store().AddToSellBasket(1));
    ASSERT_TRUE(Store().Confirm());
    EXPECT_EQ(TakeSent(), std::vector<std::string>{char(50) + SbLine9(Herb, 0, 9, 8)});
    EXPECT_EQ(Store().idle, 0);
    FrameTick += 3000;
    EXPECT_FALSE(Store().Confirm());  // the sale is still out
    HandleShopSellResult(SbSold(0, Herb, 0, 9, 1'000'008));
    EXPECT_EQ(Held(Herb), 0);
    EXPECT_EQ(role().Money(), 1'000'008u);
    // The empty buy basket still goes out after the sale.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{std::string(1, char(10))});
    EXPECT_EQ(Store().idle, 1);
}

TEST_F(ShopBaskets, QuantityPurchaseIsBoundByMoneyLoadAndThreeHundredItems) {
    struct Case {
        const char* name;
        uint32_t money;
        int32_t strength;  // capacity = 5 x strength
        int32_t carried;   // swords in the bag
        int32_t max;
    };
    const Case cases[] = {
        {"money", 95, 250, 0, 3},
        {"money above 2^31 compares unsigned", 3'000'000'000u, 250, 0, 300},
        {"load", 1'000'000, 4, 10, 10},
        {"items", 1'000'000, 250, 290, 10},
        {"nothing left", 20, 250, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        role().ClearBag();
        role().StoreAttr(60, c.money);
        role().StoreAttr(30, c.strength);
        Fill(Sword, c.carried);
        ASSERT_TRUE(Store().QuantityBuyMax(2).has_value());
        EXPECT_EQ(*Store().QuantityBuyMax(2), c.max);
    }
    EXPECT_FALSE(Store().QuantityBuyMax(3).has_value());  // weighs nothing: no question
    Store().SendQuantityBuy(2, 3);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{char(10) + SbLine8(SbFeather, 3, 30) + SbLine8(SbFeather, 3, 30) +
                                                    SbLine8(SbFeather, 3, 30)});
    EXPECT_EQ(Store().buyCount, 0);
}

TEST_F(ShopBaskets, QuantitySaleTakesOnlyOfferedSlotsAndReleasesRefusedOnes) {
    // Slots of page 3 holding the herb: offered (value 0), linked to the shortcut bar, in the basket,
    // offered at price 0, offered (value 2).
    Fill(Herb, 1, 0x80, 0, 9);
    Fill(Herb, 1, 0x80 | 20, 0, 9);
    Fill(Herb, 1, 0x90, 0, 9);
    Fill(Herb, 1, 0x80, 1, 9);
    Fill(Herb, 1, 0x80, 2, 5);
    for (int32_t i : {0, 1, 2, 4}) role().Slot(3, i).price = 8;
    SellPage(3);
    Store().AddToBuyBasket(1);
    ASSERT_EQ(Store().QuantitySellMax(1), 2);
    EXPECT_FALSE(Store().QuantitySellMax(2).has_value());  // the linked slot is not for sale
    EXPECT_FALSE(Store().SendQuantitySell(1, 3));
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_TRUE(Store().SendQuantitySell(1, 2));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{char(50) + SbLine9(Herb, 0, 9, 8) + SbLine9(Herb, 2, 5, 8)});
    EXPECT_EQ(role().Slot(3, 1).state, 0x80 | 20);  // untouched
    EXPECT_EQ(role().Slot(3, 4).state, 0x90);
    EXPECT_FALSE(Store().SendQuantitySell(1, 1));  // waits for the result

    HandleShopSellResult(SbSold(0, Herb, 0, 9, 1'000'008) + SbSold(3, Herb, 2, 5, 1));
    EXPECT_EQ(role().Money(), 1'000'008u);
    EXPECT_EQ(Held(Herb), 4);
    EXPECT_EQ(role().Slot(3, 0).item, 0);
    EXPECT_EQ(role().Slot(3, 4).state, 0x80);  // the refused unit may be sold again
    EXPECT_EQ(role().Slot(3, 2).state, 0x90);  // the basket's own mark is the basket's business
    // The buy basket stays for the trade button; nothing else goes out.
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Store().buyCount, 1);
    EXPECT_EQ(Store().idle, 1);
}

}  // namespace
}  // namespace svcbench
