// The practice server's repair between two players: only the two sides of an open repair are heard,
// each answer goes to the right side, and malformed or out-of-range requests are refused.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_repair.h"

namespace {

constexpr int32_t PrCraftsman = 2001, PrOwner = 2002, PrStranger = 2003;

std::string PrMsg(std::initializer_list<int> head, const std::string& tail = {}) { return bytes::Of(head) + tail; }
std::string PrI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

TEST(PracticeRepair, OnlyTheTwoSidesAreHeardAndEachAnswerReachesItsSide) {
    PracticeRepair r;
    EXPECT_NE(r.Relay(PrCraftsman, PrMsg({160, 16}, PrI32(5))).log.find("refused: not in a repair"), std::string::npos);
    EXPECT_NE(r.Relay(PrCraftsman, PrMsg({160, 11}, PrI32(0))).log.find("refused"), std::string::npos);
    EXPECT_NE(r.Relay(PrCraftsman, PrMsg({160, 11}, PrI32(PrOwner) + "\x01")).log.find("refused: malformed"), std::string::npos);
    // The client's pick names the tool after the target.
    auto offer = r.Relay(PrCraftsman, PrMsg({160, 11}, PrI32(PrOwner) + PrMsg({0xB1, 0xB0, 2, 0, 3}))).relays;
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_EQ(offer[0].message, PrMsg({189, 11}, PrI32(PrCraftsman) + PrI32(0)));
    EXPECT_EQ(offer[0].ids, (std::vector<int32_t>{PrOwner, PrCraftsman}));
    EXPECT_EQ(offer[1].message, PrMsg({189, 38}));
    EXPECT_EQ(offer[1].ids, std::vector<int32_t>{PrCraftsman});

    EXPECT_TRUE(r.Relay(PrStranger, PrMsg({160, 16}, PrI32(5))).relays.empty());
    EXPECT_TRUE(r.Relay(PrCraftsman, PrMsg({160, 16}, PrI32(-1))).relays.empty());  // above the int32 range
    EXPECT_TRUE(r.Relay(PrOwner, PrMsg({160, 15, 3, 1, 0, 0, 0, 0})).relays.empty());
    const auto given = r.Relay(PrOwner, PrMsg({160, 15, 2, 1, 0, 0, 0, 0})).relays;
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].message, PrMsg({189, 14, 1, 0, 0, 0, 0}));

    const auto agreed = r.Relay(PrOwner, PrMsg({160, 17, 1})).relays;
    ASSERT_EQ(agreed.size(), 1u);
    EXPECT_EQ(agreed[0].message, PrMsg({189, 17}, PrI32(PrOwner) + bytes::Of({1})));
    EXPECT_EQ(agreed[0].ids, std::vector<int32_t>{PrCraftsman});
    const auto cancelled = r.Relay(PrCraftsman, PrMsg({160, 17, 2})).relays;
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].ids, (std::vector<int32_t>{PrOwner, PrCraftsman}));
    EXPECT_TRUE(r.open.empty());
}

// A craftsman who picks himself repairs his own item: his window alone opens, and the repair is his.
TEST(PracticeRepair, APickOfOneselfOpensTheOwnRepairOnly) {
    PracticeRepair r;
    const auto offer = r.Relay(PrCraftsman, PrMsg({160, 11}, PrI32(PrCraftsman) + PrMsg({0xB1, 0xB0, 0, 0, 20}))).relays;
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].message, PrMsg({189, 11}, PrI32(PrCraftsman) + PrI32(0)));
    EXPECT_EQ(offer[0].ids, std::vector<int32_t>{PrCraftsman});
    EXPECT_EQ(r.Relay(PrCraftsman, PrMsg({160, 16}, PrI32(30))).relays.size(), 1u);
    EXPECT_NE(r.Relay(PrCraftsman, PrMsg({160, 11}, PrI32(PrOwner))).log.find("refused: already repairing"), std::string::npos);
}

}  // namespace
