// The practice server's auction house between two players, its mall, card market and licence: the
// ledgers change only when a result goes out, refused and lost listings commit nothing, and no log
// line holds a card password.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_auction.h"
#include "devserver/practice_itemlists.h"

namespace practice_auction_test {
namespace {

constexpr int32_t Seller = 1, Buyer = 2;
// One unit of the goods that change hands. Item 45001 is 0xAFC9, which is why the own-lots reply
// further down carries 0xC9 0xAF.
constexpr PracticeShopItem Herb{45001, 0, 30};

// Builds a listing request: channel, the item's three fields, the count and the price, low byte
// first. The price is for the whole lot, not for a unit: three units sold at 150 cost the buyer
// 150.
std::string List(uint8_t channel, uint8_t count, int32_t price) {
    std::string m{char(53), static_cast<char>(channel)};
    bytes::PutU16(m, Herb.item);
    bytes::PutU16(m, Herb.value);
    bytes::PutU8(m, Herb.uses);
    bytes::PutU8(m, count);
    bytes::PutI32(m, price);
    return m + '\x5A';  // check byte
}
// The amount is the full bid, not a raise over the current price, so a bid of 100 on a lot listed
// at 100 is too low.
std::string Bid(uint8_t channel, int32_t amount) {
    std::string m{char(54), static_cast<char>(channel)};
    bytes::PutI32(m, amount);
    return m + '\x5A';
}
// Collects the receivers of the relays whose first byte is the given type. Ids keep the order of
// the relays and are not deduplicated, so comparing with a list also catches a message sent twice
// to one player.
std::vector<int32_t> To(const PracticeAuctionAnswer& a, uint8_t type) {
    std::vector<int32_t> ids;
    for (const PracticeRelay& r : a.relays)
        if (bytes::At(r.message, 0) == type) ids.insert(ids.end(), r.ids.begin(), r.ids.end());
    return ids;
}

// Each test gets a fresh fixture, so ledgers, lots and scripted failures don't carry over. Both
// players start with 1000 money and known bags, and both have sent message 52 before the test body
// runs.
class PracticeAuctionTest : public ::testing::Test {
protected:
    PracticeAuctionTest() {
        for (int32_t id : {Seller, Buyer}) {
            shop.LedgerOf(id).bag.clear();
            shop.LedgerOf(id).money = 1000;
        }
        // One bag entry stands for one unit, so the seller's count starts at 3.
        shop.LedgerOf(Seller).bag.assign(3, Herb);
        auction.Answer(Seller, "s", std::string(1, char(52)), shop);
        auction.Answer(Buyer, "b", std::string(1, char(52)), shop);
    }
    PracticeShop shop;
    PracticeAuction auction;
};

TEST_F(PracticeAuctionTest, UnitsAndMoneyMoveOnlyWhenTheLotSettles) {
    const PracticeAuctionAnswer listed = auction.Answer(Seller, "s", List(2, 3, 100), shop);
    // The log goes on with the request in hex: 35 is 53, the listing's type byte.
    EXPECT_EQ(listed.log.substr(0, 17), "auction list 35 0");
    // The seller alone gets the 56 result, while the 55 announcement goes to both players.
    EXPECT_EQ(To(listed, 56), (std::vector<int32_t>{Seller}));
    EXPECT_EQ(To(listed, 55), (std::vector<int32_t>{Seller, Buyer}));
    EXPECT_TRUE(auction.Answer(Buyer, "b", Bid(2, 100), shop).relays.empty());  // not above the price
    EXPECT_TRUE(auction.Answer(Seller, "s", Bid(2, 150), shop).relays.empty());  // not on one's own lot
    EXPECT_EQ(To(auction.Answer(Buyer, "b", Bid(2, 150), shop), 58), (std::vector<int32_t>{Seller, Buyer}));
    // Neither the listing nor the accepted bid has touched a ledger yet. Units and money both wait
    // for Settle.
    EXPECT_EQ(shop.LedgerOf(Seller).Count(Herb.item), 3);
    EXPECT_EQ(shop.LedgerOf(Buyer).money, 1000u);
    const PracticeAuctionAnswer settled = auction.Settle(2, shop);
    // Guards the indexing of the first two relays below.
    ASSERT_GE(settled.relays.size(), 2u);
    EXPECT_EQ(bytes::At(settled.relays[0].message, 1), 4);
    // Offset 9 holds the receiver's new balance: 1000 + 150 for the seller here, 1000 - 150 for
    // the buyer in the next relay.
    EXPECT_EQ(bytes::GetI32(settled.relays[0].message, 9), 1150);
    EXPECT_EQ(bytes::At(settled.relays[1].message, 1), 9);
    EXPECT_EQ(bytes::GetI32(settled.relays[1].message, 9), 850);
    EXPECT_EQ(shop.LedgerOf(Seller).Count(Herb.item), 0);
    EXPECT_EQ(shop.LedgerOf(Buyer).Count(Herb.item), 3);
    // Messages and Settle number the channels from 1, the array from 0, so channel 2 is
    // channels[1].
    EXPECT_FALSE(auction.channels[1].current);
}

TEST_F(PracticeAuctionTest, RefusedAndLostListingsCommitNothing) {
    // Arms a single refusal, as dropAnswers below arms a single lost answer. Both are used up by
    // the time the third listing is made, and that one stands.
    ++auction.script.refuseLots;
    const PracticeAuctionAnswer refused = auction.Answer(Seller, "s", List(1, 2, 100), shop);
    ASSERT_EQ(refused.relays.size(), 1u);
    EXPECT_EQ(bytes::At(refused.relays[0].message, 1), 2);
    ++auction.script.dropAnswers;
    EXPECT_TRUE(auction.Answer(Seller, "s", List(1, 2, 100), shop).relays.empty());
    // No answer went out, so no lot may be left on the channel either.
    EXPECT_FALSE(auction.channels[0].current);
    // More units than the seller holds outside his lots are refused.
    auction.Answer(Seller, "s", List(1, 2, 100), shop);
    // The standing lot ties up two of the seller's three units. Only one is free, so a second lot
    // of two gets the same result 2 as the scripted refusal.
    EXPECT_EQ(bytes::At(auction.Answer(Seller, "s", List(1, 2, 100), shop).relays[0].message, 1), 2);
    // The own lots: the current one at place 0.
    const PracticeAuctionAnswer lots = auction.Answer(Seller, "s", std::string{char(148), char(19)}, shop);
    EXPECT_EQ(lots.relays[0].message, (std::string{char(181), char(32), char(1), char(0xC9), char(0xAF), char(0)}));
    // Unsold: back to the seller with 56/5.
    EXPECT_EQ(bytes::At(auction.Settle(1, shop).relays[0].message, 1), 5);
    // The units never left the seller's ledger while the lot stood, so an unsold lot must not add
    // them a second time.
    EXPECT_EQ(shop.LedgerOf(Seller).Count(Herb.item), 3);
}

TEST_F(PracticeAuctionTest, MallCardsAndLicence) {
    std::string buy{char(159), '3'};
    // The order is a run of 16-bit pairs, goods then count: five of 11001 and one of 40001.
    for (uint16_t v : {uint16_t{11001}, uint16_t{5}, uint16_t{40001}, uint16_t{1}}) bytes::PutU16(buy, v);
    const PracticeAuctionAnswer bought = auction.Answer(Buyer, "b", buy, shop);
    EXPECT_EQ(bought.log.substr(0, 9), "mall buy ");
    EXPECT_EQ(bought.log.find("refused"), std::string::npos);
    // The prices are the catalogue's: what the client is shown is what it pays.
    EXPECT_EQ(auction.points[Buyer], PracticeAuction::StartPoints - 5 * PracticeMallGoodsOf(11001)->price -
                                         PracticeMallGoodsOf(40001)->price);
    // The units go straight into the buyer's ledger, with no settling step as for a lot.
    EXPECT_EQ(shop.LedgerOf(Buyer).Count(11001), 5);
    // Goods the catalogue doesn't hold are refused.
    std::string stray{char(159), '3'};
    for (uint16_t v : {uint16_t{20001}, uint16_t{1}}) bytes::PutU16(stray, v);
    EXPECT_NE(auction.Answer(Buyer, "b", stray, shop).log.find("refused, not sold"), std::string::npos);
    // A card sale's log names no byte of the password.
    std::string sale{char(0x9B), char(0x3B)};
    // The sale names its seller by id, followed by two texts of ten characters each, the second
    // being the password, and then the numeric fields.
    bytes::PutI32(sale, Seller);
    sale += "AB00000123";
    sale += "PASSWORD-9";
    bytes::PutI32(sale, 0);
    bytes::PutU16(sale, 0);
    bytes::PutU16(sale, 0);
    bytes::PutU16(sale, 0);
    bytes::PutU8(sale, 0);
    const PracticeAuctionAnswer sold = auction.Answer(Seller, "s", sale, shop);
    // Logs show messages as hex bytes, so the search is for the first four letters of the password
    // in that form; looking for the plain text would prove nothing.
    EXPECT_EQ(sold.log.find("50 41 53 53"), std::string::npos);
    ASSERT_EQ(auction.offers.size(), 1u);
    EXPECT_EQ(auction.offers[0].price, -1);
    // The buyer picks the offer by its seller's id. A successful take also removes the offer, so
    // it can't be sold twice.
    std::string take{char(0x9B), char(0x3D)};
    bytes::PutI32(take, Seller);
    EXPECT_EQ(auction.Answer(Buyer, "b", take, shop).relays[0].message, (std::string{char(169), char(108), char(1)}));
    EXPECT_TRUE(auction.offers.empty());
    const std::string licence(1, char(0x65));
    EXPECT_EQ(auction.Answer(Buyer, "b", licence, shop).relays[0].message, (std::string{char(116), char(1)}));
    // The same one-byte request gets result 2 the second time, because the auction remembers that
    // this player already has the licence.
    EXPECT_EQ(auction.Answer(Buyer, "b", licence, shop).relays[0].message, (std::string{char(116), char(2)}));
}

}  // namespace
}  // namespace practice_auction_test
