// The practice server's self-created arts and teaching: a won self-challenge, a joint move relayed
// between two players, a normal art created, and what it refuses.
#include <gtest/gtest.h>

#include "devserver/practice_self_art.h"

namespace {

// Takes int values so that bytes above 127, such as 150, can be listed without a narrowing error,
// and appends them one by one, so zero bytes stay in the message.
std::string B(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

TEST(PracticeSelfArt, SelfChallengeIsWonAndANormalArtIsCreated) {
    PracticeSelfArt server;
    auto a = server.Answer(7, B({150, 13, 2}));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, B({182, 7, 1, 1}));
    EXPECT_EQ(a.relays[0].ids, std::vector<int32_t>{7});
    // The same request with one surplus byte gets no relay, so the length has to match exactly.
    EXPECT_TRUE(server.Answer(7, B({150, 13, 2, 0})).relays.empty());
    // The bytes from 5 to the end of the name come back unchanged at the end of the second relay.
    a = server.Answer(7, B({150, 4, 0x1A, 0x04, 2, 5, 90, 16, 7, 12, 'A', 'b'}));
    ASSERT_EQ(a.relays.size(), 2u);
    EXPECT_EQ(a.relays[0].message, B({182, 4, 1}));
    EXPECT_EQ(a.relays[1].message, B({182, 16, 0x11, 0x27, 2, 0, 5, 90, 16, 7, 12, 'A', 'b'}));
}

TEST(PracticeSelfArt, JointMoveIsRelayedBetweenTheTwoPlayers) {
    PracticeSelfArt server;
    auto a = server.Answer(5, B({150, 5, 9, 0, 0, 0, 2}));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, B({182, 5, 5, 0, 0, 0, 1}));
    EXPECT_EQ(a.relays[0].ids, std::vector<int32_t>{9});
    // Player 9 names 4, but the open invitation is from 5. The pairing must survive this wrong
    // answer, because the next request accepts it.
    EXPECT_TRUE(server.Answer(9, B({150, 6, 4, 0, 0, 0, 1})).relays.empty());  // not the inviter
    a = server.Answer(9, B({150, 6, 5, 0, 0, 0, 1}));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, B({182, 7, 2, 1, 5, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(a.relays[0].ids, (std::vector<int32_t>{5, 9}));
    a = server.Answer(5, B({150, 7, 9, 0, 0, 0, 0x1A, 0x04, 'N'}));
    // The partner's id is taken out before the move is passed on. at(0) throws on an empty list,
    // which fails the test where [0] would be undefined.
    EXPECT_EQ(a.relays.at(0).message, B({182, 8, 0x1A, 0x04, 'N'}));
    EXPECT_EQ(a.relays.at(0).ids, std::vector<int32_t>{9});
    a = server.Answer(5, B({150, 8, 9, 0, 0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(a.relays.at(0).message, B({182, 9, 5, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 4, 5}));
    // This request names no partner, so 9 can only come from the stored pairing, which is gone
    // afterwards.
    a = server.Answer(5, B({150, 9, 0x1A, 0x04, 0x1B, 0x04, 2, 1, 2, 3, 4, 5, 'N'}));
    EXPECT_EQ(a.relays.at(0).message, B({182, 10, 1}));
    EXPECT_EQ(a.relays.at(0).ids, (std::vector<int32_t>{5, 9}));
    EXPECT_TRUE(server.pairs.empty());
}

TEST(PracticeSelfArt, CancelAndDeclineEndThePairing) {
    PracticeSelfArt server;
    server.Answer(5, B({150, 5, 9, 0, 0, 0, 2}));
    auto a = server.Answer(9, B({150, 6, 5, 0, 0, 0, 2}));
    EXPECT_EQ(a.relays.at(0).message, B({182, 6, 9, 0, 0, 0, 2}));
    EXPECT_TRUE(server.pairs.empty());
    // The decline emptied the pairs, so a new invitation and acceptance are needed before a cancel
    // can be tested.
    server.Answer(5, B({150, 5, 9, 0, 0, 0, 2}));
    server.Answer(9, B({150, 6, 5, 0, 0, 0, 1}));
    a = server.Answer(9, B({150, 10}));
    EXPECT_EQ(a.relays.at(0).message, B({182, 11, 1}));
    EXPECT_EQ(a.relays.at(0).ids, std::vector<int32_t>{5});
}

TEST(PracticeSelfArt, TeachingRequestsAreReadAndTheDataSent) {
    PracticeSelfArt server;
    // One entry takes the four bytes after the two-byte head. With three bytes left the list is
    // malformed, and the logged length leaves out the head.
    EXPECT_EQ(server.Answer(5, B({153, 12, 0x41, 0x1F, 8, 0})).log, "teaching list: 1 entries");
    EXPECT_EQ(server.Answer(5, B({153, 12, 0x41, 0x1F, 8})).log, "teaching list malformed: 3 bytes");
    EXPECT_EQ(server.Answer(5, B({153, 14, 1, 0, 0, 0, 25, 0, 0, 0, 0})).log, "learning conditions of art 1: 1");
    EXPECT_EQ(server.Answer(5, B({153, 15})).relays.size(), 4u);
    EXPECT_TRUE(server.Answer(5, B({153, 18, 1})).log.empty());
}

}  // namespace
