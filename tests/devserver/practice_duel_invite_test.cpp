// The practice server's reader of the duel challenge and its answer: the invitation reaches the
// challenged player, only his answer to the invitation he has reaches the challenger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_duel_invite.h"

namespace {

constexpr int32_t A = 1001, B = 1002, C = 1003;

std::string Msg(std::initializer_list<int> head, int32_t id, std::initializer_list<int> tail = {}) {
    std::string s = bytes::Of(head);
    bytes::PutI32(s, id);
    return s + bytes::Of(tail);
}

TEST(PracticeDuelInvite, ChallengeAndAnswerAreRelayedToTheOtherSide) {
    struct Case {
        int challenge, answerSub, answer;
        int invitation, told, outcome;
    };
    for (const Case& c : {Case{20, 21, 1, 33, 34, 6}, Case{20, 21, 2, 33, 34, 1}, Case{23, 24, 1, 35, 36, 6}}) {
        PracticeDuelInvites duels;
        auto sent = duels.Relay(A, Msg({155, c.challenge}, B));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message, Msg({169, c.invitation}, A));
        EXPECT_EQ(sent[0].ids, std::vector<int32_t>{B});
        EXPECT_FALSE(sent[0].toEveryone);

        const std::string answer = Msg({155, c.answerSub}, A, {c.answer});
        sent = duels.Relay(B, answer);
        ASSERT_EQ(sent.size(), 1u) << c.challenge;
        EXPECT_EQ(sent[0].message, Msg({169, c.told}, B, {c.outcome}));
        EXPECT_EQ(sent[0].ids, std::vector<int32_t>{A});
        EXPECT_EQ(duels.answersRead, std::vector<std::string>{answer});
        // Answered once: a second answer finds nothing open.
        EXPECT_TRUE(duels.Relay(B, answer).empty());
    }
}

TEST(PracticeDuelInvite, MalformedForeignAndWithdrawnAnswersAreDropped) {
    PracticeDuelInvites duels;
    EXPECT_TRUE(duels.Relay(A, Msg({155, 20}, A)).empty());                 // oneself
    EXPECT_TRUE(duels.Relay(A, bytes::Of({155, 20, 1, 2})).empty());        // short id
    EXPECT_TRUE(duels.Relay(A, Msg({155, 20}, B, {0})).empty());            // trailing byte
    EXPECT_TRUE(duels.Relay(A, Msg({155, 57}, B)).empty());                 // not a duel request
    EXPECT_TRUE(duels.open.empty());

    ASSERT_EQ(duels.Relay(A, Msg({155, 20}, B)).size(), 1u);
    EXPECT_TRUE(duels.Relay(C, Msg({155, 21}, A, {1})).empty());   // not the challenged player
    EXPECT_TRUE(duels.Relay(B, Msg({155, 21}, C, {1})).empty());   // not his challenger
    EXPECT_TRUE(duels.Relay(B, Msg({155, 24}, A, {1})).empty());   // the team answer to a single duel
    EXPECT_TRUE(duels.Relay(B, Msg({155, 21}, A, {3})).empty());   // no such answer
    EXPECT_TRUE(duels.Relay(B, Msg({155, 21}, A)).empty());        // answer byte missing
    EXPECT_TRUE(duels.answersRead.empty());

    EXPECT_TRUE(duels.Relay(A, bytes::Of({155, 22})).empty());     // withdrawn
    EXPECT_TRUE(duels.open.empty());
    EXPECT_TRUE(duels.Relay(B, Msg({155, 21}, A, {1})).empty());
}

}  // namespace
