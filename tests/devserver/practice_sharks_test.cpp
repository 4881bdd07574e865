// The practice server's shark race room enforces what the client only pre-checks: the stake ceilings
// and purse, the table limit, a running race, and who may start, close or kick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_sharks.h"

namespace {

using bytes::Of;

std::string Open(uint16_t room, uint8_t limit, uint8_t kind, uint32_t stake) {
    std::string m = Of({159, 21});
    bytes::PutU16(m, room);
    bytes::PutU8(m, limit);
    bytes::PutU8(m, kind);
    bytes::PutU32(m, stake);
    return m;
}

struct PracticeSharkRoom : ::testing::Test {
    PracticeSharks sharks;
    void Enter(int32_t id) {
        sharks.Relay(id, Of({159, 8}));
        sharks.Relay(id, Of({159, 19}));
    }
    size_t Refused() const { return sharks.refused.size(); }
};

TEST_F(PracticeSharkRoom, StakesAboveTheCeilingOrThePurseAndBadLimitsAreRefused) {
    Enter(1);
    struct Case {
        std::string request;
        bool taken;
    };
    const Case cases[] = {
        {Open(1, 2, 1, 5'000'001), false},  // above the purse
        {Open(1, 2, 2, 6001), false},       // above the coin ceiling
        {Open(1, 1, 1, 10), false},         {Open(1, 6, 1, 10), false},
        {Open(6, 2, 1, 10), false},         {Open(1, 2, 3, 10), false},
        {Open(1, 2, 2, 5000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bytes::Hex(c.request));
        const size_t before = Refused();
        sharks.Relay(1, c.request);
        EXPECT_EQ(Refused() == before, c.taken);
    }
    EXPECT_EQ(sharks.tables[1].owner, 1);
    // A player outside the room or without a shark opens nothing.
    sharks.Relay(2, Open(2, 2, 1, 10));
    EXPECT_EQ(sharks.tables[2].owner, 0);
}

TEST_F(PracticeSharkRoom, AFullTableTakesNoMoreAndOnlyTheHostStartsOnceAllAreReady) {
    for (int32_t id : {1, 2, 3}) Enter(id);
    sharks.Relay(1, Open(3, 2, 1, 1000));
    const auto joined = sharks.Relay(2, Of({159, 25, 3, 0}));
    ASSERT_FALSE(joined.empty());
    EXPECT_EQ(joined.front().message.substr(0, 2), Of({172, 29}));
    EXPECT_EQ(joined.front().ids, (std::vector<int32_t>{1, 2}));
    sharks.Relay(3, Of({159, 25, 3, 0}));  // full
    EXPECT_EQ(sharks.tables[3].members.size(), 2u);

    sharks.Relay(1, Of({159, 24, 3, 0}));  // not all ready
    EXPECT_FALSE(sharks.tables[3].running);
    sharks.Relay(2, Of({159, 23, 3, 0, 1}));
    sharks.Relay(2, Of({159, 24, 3, 0}));  // not the host
    EXPECT_FALSE(sharks.tables[3].running);
    const auto started = sharks.Relay(1, Of({159, 24, 3, 0}));
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front().message, Of({172, 28}));
    EXPECT_TRUE(sharks.tables[3].running);

    // The host's closing tells the others and frees the room.
    const auto closed = sharks.Relay(1, Of({159, 22, 3, 0}));
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.front().message, Of({172, 30}));
    EXPECT_EQ(closed.front().ids, std::vector<int32_t>{2});
    EXPECT_EQ(sharks.tables[3].owner, 0);
}

TEST_F(PracticeSharkRoom, OnlyTheHostKicksAndShortRequestsAreRefused) {
    for (int32_t id : {1, 2}) Enter(id);
    sharks.Relay(1, Open(2, 3, 1, 0));
    sharks.Relay(2, Of({159, 25, 2, 0}));
    std::string kick = Of({159, 27, 2, 0});
    bytes::PutI32(kick, 1);
    sharks.Relay(2, kick);
    EXPECT_EQ(sharks.tables[2].members.size(), 2u);
    kick = Of({159, 27, 2, 0});
    bytes::PutI32(kick, 2);
    const auto out = sharks.Relay(1, kick);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().message, Of({172, 35, 2, 0}));
    EXPECT_EQ(sharks.tables[2].members, std::vector<int32_t>{1});
    const size_t before = Refused();
    sharks.Relay(1, Of({159, 21, 4}));
    sharks.Relay(1, Of({159, 25}));
    EXPECT_EQ(Refused(), before + 2);
}

}  // namespace
