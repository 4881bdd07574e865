// The practice server's pet trade and pet shop: what a side does not hold is refused, and a pet is sold
// only from the shop's list and for money the buyer has.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_pet_trade.h"

namespace {

std::string PptBytes(std::initializer_list<int> b) { return bytes::Of(b); }

TEST(PracticePetTrade, TheShopSellsListedPetsForMoneyTheBuyerHas) {
    PracticePetTrade trade;
    constexpr int32_t Buyer = 4101;
    PracticePlayerMoney(Buyer) = 1500;
    auto sold = trade.Relay(Buyer, PptBytes({151, 7, 1, 12}));
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].message, PptBytes({183, 10, 0, 1, 0xF4, 0x01, 0, 0}));  // 500 left
    const auto refused = [&](std::initializer_list<int> request) {
        auto r = trade.Relay(Buyer, PptBytes(request));
        return r.size() == 1 && r[0].message[3] == 2;
    };
    EXPECT_TRUE(refused({151, 7, 1, 5}));   // not on the list
    EXPECT_TRUE(refused({151, 7, 1, 20}));  // past the list
    EXPECT_TRUE(refused({151, 7, 1, 1}));   // 500 is not enough
    EXPECT_EQ(PracticePlayerMoney(Buyer), 500);
}

TEST(PracticePetTrade, OffersTheSideDoesNotHoldAreRefused) {
    PracticePetTrade trade;
    constexpr int32_t Owner = 4201, Buyer = 4202;
    PracticePlayerMoney(Buyer) = 1000;
    trade.ItemsOf(Buyer) = {{11001, 0, 1}};
    std::string open = PptBytes({151, 21});
    bytes::PutI32(open, Buyer);
    ASSERT_EQ(trade.Relay(Owner, open).size(), 1u);
    const auto offer = [&](uint16_t item) {
        std::string m = PptBytes({151, 23, 1});
        bytes::PutU16(m, item);
        bytes::PutU16(m, 0);
        m += PptBytes({1, 1});
        return trade.Relay(Buyer, m);
    };
    EXPECT_EQ(offer(11001).size(), 1u);
    EXPECT_TRUE(offer(11001).empty());  // the one held is on the table already
    EXPECT_TRUE(offer(11002).empty());
    std::string money = PptBytes({151, 24});
    bytes::PutI32(money, 1001);
    EXPECT_TRUE(trade.Relay(Buyer, money).empty());
    // The owner has not offered its pet: both confirmations end the trade without moving anything.
    trade.Relay(Buyer, PptBytes({151, 22, 1}));
    const auto last = trade.Relay(Owner, PptBytes({151, 22, 1}));
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().message, PptBytes({183, 31, 0, 0, 0, 0, 0}));
    EXPECT_EQ(trade.ItemsOf(Buyer).size(), 1u);
    EXPECT_FALSE(trade.Open());
}

}  // namespace
