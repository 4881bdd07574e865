// The practice server's shark race room enforces what the client only pre-checks: the stake ceilings
// and purse, the table limit, a running race, and who may start, close or kick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_sharks.h"

namespace {

using bytes::Of;

// Ten bytes in all: two of head, the room in two, limit and kind in one each and the stake in
// four. The order of the Put calls is the order in the message.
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
    // Both requests have to come before a table can be opened or joined, since a player outside
    // the room or without a shark opens nothing.
    void Enter(int32_t id) {
        sharks.Relay(id, Of({159, 8}));
        sharks.Relay(id, Of({159, 19}));
    }
    // Tests compare this count before and after a request, so refusals from earlier steps do not
    // disturb them.
    size_t Refused() const { return sharks.refused.size(); }
};

TEST_F(PracticeSharkRoom, StakesAboveTheCeilingOrThePurseAndBadLimitsAreRefused) {
    Enter(1);
    struct Case {
        std::string request;
        bool taken;
    };
    // The one accepted request stands last, so the refused ones run while player 1 has no table
    // yet. For kind 2 a stake of 5000 passes and 6001 does not; limits 1 and 6 are refused while 2
    // passes.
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
    // Owner 0 marks a table that is free.
    EXPECT_EQ(sharks.tables[2].owner, 0);
}

TEST_F(PracticeSharkRoom, AFullTableTakesNoMoreAndOnlyTheHostStartsOnceAllAreReady) {
    for (int32_t id : {1, 2, 3}) Enter(id);
    sharks.Relay(1, Open(3, 2, 1, 1000));
    // The room number travels low byte first, so 3, 0 is room 3. The joining player is among the
    // receivers, after the host.
    const auto joined = sharks.Relay(2, Of({159, 25, 3, 0}));
    ASSERT_FALSE(joined.empty());
    EXPECT_EQ(joined.front().message.substr(0, 2), Of({172, 29}));
    EXPECT_EQ(joined.front().ids, (std::vector<int32_t>{1, 2}));
    sharks.Relay(3, Of({159, 25, 3, 0}));  // full
    EXPECT_EQ(sharks.tables[3].members.size(), 2u);

    sharks.Relay(1, Of({159, 24, 3, 0}));  // not all ready
    EXPECT_FALSE(sharks.tables[3].running);
    // The guest reports ready with a last byte of 1. The host sends no such report, yet its start
    // is accepted below, so only the guests have to be ready.
    sharks.Relay(2, Of({159, 23, 3, 0, 1}));
    sharks.Relay(2, Of({159, 24, 3, 0}));  // not the host
    EXPECT_FALSE(sharks.tables[3].running);
    const auto started = sharks.Relay(1, Of({159, 24, 3, 0}));
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front().message.substr(0, 2), Of({172, 28}));
    // Two bytes of head, three for the table and 14 for each of the two sharks make 33.
    EXPECT_EQ(started.front().message.size(), 2u + 3u + 2u * 14u);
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
    // The request is built afresh because PutI32 appends: reusing the string would leave the first
    // id in front of the new one.
    kick = Of({159, 27, 2, 0});
    bytes::PutI32(kick, 2);
    const auto out = sharks.Relay(1, kick);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().message, Of({172, 35, 2, 0}));
    EXPECT_EQ(sharks.tables[2].members, std::vector<int32_t>{1});
    const size_t before = Refused();
    // The first request ends inside the room number and the second before it; both add one to the
    // refusals.
    sharks.Relay(1, Of({159, 21, 4}));
    sharks.Relay(1, Of({159, 25}));
    EXPECT_EQ(Refused(), before + 2);
}

}  // namespace

namespace {

TEST_F(PracticeSharkRoom, AStartedRaceSwimsAfterTheCountdownBitesOnceAndFinishesInOrder) {
    for (int32_t id : {1, 2}) Enter(id);
    // Relay takes no time, so the clock has to be set through Due before the start; the countdown
    // then runs from 1000.
    sharks.Due(1000);
    sharks.Relay(1, Open(3, 2, 1, 1000));
    sharks.Relay(2, Of({159, 25, 3, 0}));
    sharks.Relay(2, Of({159, 23, 3, 0, 1}));
    sharks.Relay(1, Of({159, 24, 3, 0}));
    EXPECT_TRUE(sharks.Due(1000 + PracticeSharkRace::CountdownMs - 1).empty());  // the client counts down
    std::vector<std::string> seen;
    // Time moves in steps of 100 ms and the loop ends with the race. The bound of 60 seconds keeps
    // a race that never finishes from hanging the test; the assertion after the loop then fails.
    for (int64_t t = 6000; t < 60'000 && sharks.races[3].Running(); t += 100)
        for (const PracticeRelay& r : sharks.Due(t)) {
            EXPECT_EQ(r.ids, (std::vector<int32_t>{1, 2})) << int(r.message[1]);
            seen.push_back(r.message);
        }
    ASSERT_FALSE(sharks.races[3].Running());
    int32_t positions = 0, bites = 0;
    for (const std::string& m : seen) {
        // A comparison adds 1 or 0, so these lines count the messages with sub-code 32 for
        // positions and 37 for bites.
        positions += m[1] == 32;
        bites += m[1] == 37;
        if (m[1] == 32) { EXPECT_EQ(m.size(), 2u + 2u * 15u); }
    }
    EXPECT_GT(positions, 20);
    EXPECT_EQ(bites, 1);
    // The host swims faster, yet the bite slows it: the results name both, the first with its win.
    std::string results;
    // Keeps the last message with sub-code 33. If none came, the string stays empty and the size
    // check stops the test before the win is read.
    for (const std::string& m : seen)
        if (m[1] == 33) results = m;
    ASSERT_EQ(results.size(), 2u + 2u * 8u);
    // The results hold two entries of 8 bytes behind a head of 2, so offset 6 lies in the first
    // entry, which covers bytes 2 to 9.
    EXPECT_EQ(bytes::GetU16(results, 6), 1);  // the winner's one win
    EXPECT_EQ(sharks.tables[3].owner, 0);     // the table is free again
    EXPECT_EQ(sharks.inRoom.count(1), 0u);
}

TEST_F(PracticeSharkRoom, GameReportsAreReadWithTheirExactLengthsAndGrantTheTraining) {
    Enter(1);
    EXPECT_EQ(sharks.ReadGameReport(1, Of({159, 9})).log, "shark training started: 9f 09");
    // This single report is the "1 bombs reported" in the next log line, so it has to come between
    // the start and the count.
    sharks.ReadGameReport(1, Of({159, 10}));
    const auto done = sharks.ReadGameReport(1, Of({159, 11, 3}));
    EXPECT_EQ(done.log, "shark training count 3 (1 bombs reported): 9f 0b 03");
    ASSERT_EQ(done.replies.size(), 1u);
    EXPECT_EQ(done.replies[0], Of({172, 15, 7, 0, 1, 5}));
    const auto fed = sharks.ReadGameReport(1, Of({159, 15, 255}));
    EXPECT_EQ(fed.replies, std::vector<std::string>{Of({172, 19, 7, 0, 1, 5})});
    const size_t before = Refused();
    // The first two have the wrong length, one byte short and one too long. The two with sub-code
    // 14 are refused with 5 as well as with 0. With player 2, who has no shark, that makes the
    // five refusals counted below.
    for (const std::string& bad : {Of({159, 11}), Of({159, 10, 1}), Of({159, 14, 5}), Of({159, 14, 0})})
        EXPECT_EQ(sharks.ReadGameReport(1, bad).log.substr(0, 26), "shark game report refused:");
    EXPECT_EQ(sharks.ReadGameReport(2, Of({159, 9})).log.substr(0, 26), "shark game report refused:");  // no shark
    EXPECT_EQ(Refused(), before + 5);
    EXPECT_TRUE(sharks.ReadGameReport(1, Of({159, 12})).log.empty());  // not a shark game's
}

}  // namespace
