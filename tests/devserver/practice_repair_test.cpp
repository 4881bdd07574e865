// The practice server's repair between two players: only the two sides of an open repair are heard,
// each answer goes to the right side, and malformed or out-of-range requests are refused.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_repair.h"

namespace {

constexpr int32_t Craftsman = 2001, Owner = 2002, Stranger = 2003;

std::string PrMsg(std::initializer_list<int> head, const std::string& tail = {}) { return bytes::Of(head) + tail; }
std::string PrI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

TEST(PracticeRepair, OnlyTheTwoSidesAreHeardAndEachAnswerReachesItsSide) {
    PracticeRepair r;
    EXPECT_NE(r.Relay(Craftsman, PrMsg({160, 16}, PrI32(5))).log.find("refused: not in a repair"), std::string::npos);
    EXPECT_NE(r.Relay(Craftsman, PrMsg({160, 11}, PrI32(Craftsman))).log.find("refused"), std::string::npos);
    auto offer = r.Relay(Craftsman, PrMsg({160, 11}, PrI32(Owner))).relays;
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_EQ(offer[0].message, PrMsg({189, 11}, PrI32(Craftsman) + PrI32(0)));
    EXPECT_EQ(offer[0].ids, (std::vector<int32_t>{Owner, Craftsman}));
    EXPECT_EQ(offer[1].message, PrMsg({189, 38}));
    EXPECT_EQ(offer[1].ids, std::vector<int32_t>{Craftsman});

    EXPECT_TRUE(r.Relay(Stranger, PrMsg({160, 16}, PrI32(5))).relays.empty());
    EXPECT_TRUE(r.Relay(Craftsman, PrMsg({160, 16}, PrI32(-1))).relays.empty());  // above the int32 range
    EXPECT_TRUE(r.Relay(Owner, PrMsg({160, 15, 3, 1, 0, 0, 0, 0})).relays.empty());
    const auto given = r.Relay(Owner, PrMsg({160, 15, 2, 1, 0, 0, 0, 0})).relays;
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].message, PrMsg({189, 14, 1, 0, 0, 0, 0}));

    const auto agreed = r.Relay(Owner, PrMsg({160, 17, 1})).relays;
    ASSERT_EQ(agreed.size(), 1u);
    EXPECT_EQ(agreed[0].message, PrMsg({189, 17}, PrI32(Owner) + bytes::Of({1})));
    EXPECT_EQ(agreed[0].ids, std::vector<int32_t>{Craftsman});
    const auto cancelled = r.Relay(Craftsman, PrMsg({160, 17, 2})).relays;
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].ids, (std::vector<int32_t>{Owner, Craftsman}));
    EXPECT_TRUE(r.open.empty());
}

}  // namespace
