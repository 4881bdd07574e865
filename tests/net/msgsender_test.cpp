/*
 * Checks the outgoing message builders byte by byte: a test calls a sender method, then reads the
 * queued message back through the transport's test view and compares it with a hand-written byte
 * list. Chat is looked up in the priority list, account requests as the last message queued. Other
 * tests cover the sequence values, the check byte, the reset at a hand-over and a points notice
 * that queues nothing.
 */
#include <gtest/gtest.h>

#include "net/msgsender.h"
#include "support/captured_notices.h"
#include "net/zor_comm.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "support/wire_fake_socket.h"
#include "support/byte_list.h"

namespace {

using fixtures::ByteList;

class Builder : public ::testing::Test {
protected:
    // A fixed seed makes the random steps of the sequence the same on every run.
    void SetUp() override { SeedClientRandom(11); }
    // Every message queued so far, priority list first.
    std::vector<std::string> Queued() const { return state.Outgoing(); }
    std::string Last() const { return state.LastOutgoing(); }

    // Declaration order matters: members are built top to bottom, commute needs the link's factory
    // and state refers to commute.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
};

}  // namespace

TEST_F(Builder, SequenceValuesRiseByOneToFiveOnTheFirstLinkAndAreOneOnTheSecond) {
    uint32_t last = 0;
    for (int i = 0; i < 200; ++i) {
        uint32_t v = sender->NextSequence();
        // The subtraction is unsigned, so a repeated value gives 0 and fails here, while a falling
        // one wraps to a huge number and fails the upper bound.
        EXPECT_GE(v - last, 1u);
        EXPECT_LE(v - last, 5u);
        last = v;
    }
    state.onSecondLink = true;
    EXPECT_EQ(sender->NextSequence(), 1u);
    EXPECT_EQ(sender->NextSequence(), 1u);
    EXPECT_EQ(sender->GetSequence(), 1u);
}

TEST_F(Builder, LoginTextsLoseTheirBlanksAndCapitals) {
    sender->SendLogin("Ab Cd", " PaSs Word ", "1.2. 3");
    // Each text follows a 16-bit little-endian length counted after the blanks are gone: " PaSs
    // Word " has 11 characters but is sent as 8.
    EXPECT_EQ(Last(), ByteList({1, 0, 4, 0}) + "abcd" + ByteList({8, 0}) + "password" + ByteList({5, 0}) + "1.2.3");
    sender->SendChangePassword("A", "B C", "");
    // An empty text still sends its length, the two closing zeros.
    EXPECT_EQ(Last(), ByteList({20, 1, 0, 'a', 2, 0, 'b', 'c', 0, 0}));
    sender->SendSetSecondPassword("X y", "Z");
    EXPECT_EQ(Last(), ByteList({88, 2, 0, 'x', 'y', 1, 0, 'z'}));
}

TEST_F(Builder, AccountRequests) {
    struct Case {
        std::function<void()> build;
        std::string expected;
    } cases[] = {
        {[&] { sender->SendDeleteRole("", "Sec"); }, ByteList({51, 1, 0}) + "Sec"},
        {[&] { sender->SendDeleteRole("pw", ""); }, ByteList({51, 1, 2}) + "pw"},
        {[&] { sender->SendSelectRole(1, "abc"); }, ByteList({25, 1}) + "abc"},
        {[&] { sender->SendRoleName(2, "名"_gbk); }, ByteList({32, 2}) + "名"_gbk},
        {[&] { sender->SendReferrerId(0x01020304, 7); }, ByteList({121, 4, 3, 2, 1, 12, 0, 0, 0})},
        {[&] { sender->SendPendingConfirm(300); }, ByteList({26, 0x2C, 1, 0, 0})},
        {[&] { sender->SendQuit(); }, ByteList({5})},
        {[&] { sender->SendChannelSwitches(ByteList({1, 0, 1})); }, ByteList({42, 1, 0, 1})},
        {[&] { sender->SendSpecialOptions(ByteList({0, 1})); }, ByteList({36, 0, 1})},
        {[&] { sender->SendNickname("nick"); }, ByteList({19}) + "nick"},
    };
    for (auto& c : cases) {
        c.build();
        EXPECT_EQ(Last(), c.expected);
    }
    // The password's length is sent as a single byte, so 255 characters is the limit and 256
    // cannot be written.
    EXPECT_THROW(sender->SendDeleteRole(std::string(256, 'p'), ""), RangeError);
    EXPECT_THROW(sender->SendReferrerId(-1, 0), RangeError);
    EXPECT_THROW(sender->SendPendingConfirm(-5), RangeError);
}

TEST_F(Builder, ChatGoesToThePriorityListWithItsItemLinks) {
    sender->SendChatLine(4, {}, "hi");
    // The third byte is the number of item links, and the text runs to the end of the message
    // without a length.
    EXPECT_EQ(state.priorityList.back(), ByteList({2, 4, 0}) + "hi");
    sender->SendWhisper(258, {{{9, 0, 1, 2, 3}}}, "yo");
    // The id is four bytes, low byte first: 258 = 1 * 256 + 2 gives 2, 1, 0, 0. Then come one link
    // of five bytes and the text.
    EXPECT_EQ(state.priorityList.back(), ByteList({3, 2, 1, 0, 0, 1, 9, 0, 1, 2, 3}) + "yo");
    sender->SendLocalTalk({{{1, 1, 1, 1, 1}}, {{2, 2, 2, 2, 2}}}, "");
    EXPECT_EQ(state.priorityList.back(), ByteList({4, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(state.normalList.empty());
    // The link count is one byte as well, so 256 links do not fit.
    EXPECT_THROW(sender->SendChatLine(1, ItemLinks(256), "x"), RangeError);
}

TEST_F(Builder, LocalAddressIsEmptyWithoutALink) {
    sender->SendLocalAddress();
    EXPECT_EQ(state.priorityList.back(), ByteList({2, 255}));
    link.first->CompleteConnect();
    sender->SendLocalAddress();
    EXPECT_EQ(state.priorityList.back(), ByteList({2, 255}) + "127.0.0.1");
}

TEST_F(Builder, CheckBytesFollowTheConnectionSeed) {
    EXPECT_EQ(Tzor_MsgSender::CheckByte(ByteList({7, 200, 100})), (7 + 200 + 100) % 256);
    commute->Rekey(0xABCDEF05);
    // Only the lowest byte of the seed, 05h, is added: 307 + 5 = 312, which leaves 56.
    EXPECT_EQ(Tzor_MsgSender::CheckByte(ByteList({7, 200, 100})), (7 + 200 + 100 + 5) % 256);
}

TEST_F(Builder, HandOverResetKeepsOnlyTheWalkTarget) {
    sender->sequence = 40;
    sender->serverValue = 9;
    sender->lastOwnX = 3;
    sender->lastOwnY = 4;
    sender->moveCounter = 2;
    // Sets the walk target to -1 first, a value the hand-over would visibly change if it cleared
    // this field too.
    sender->ResetWalkTarget();
    sender->ResetForHandOver();
    EXPECT_EQ(sender->sequence, 0u);
    EXPECT_EQ(sender->serverValue, 0u);
    EXPECT_EQ(sender->lastOwnX, 0);
    EXPECT_EQ(sender->lastOwnY, 0);
    EXPECT_EQ(sender->moveCounter, 0);
    EXPECT_EQ(sender->lastWalkX, -1);
    // The mark still holds the value given to the constructor.
    EXPECT_EQ(sender->thirtyMinuteMark, 5000u);
}

TEST_F(Builder, PointsNoticeGoesToTheMessageLogOnly) {
    CapturedNotices captured;
    sender->ShowPointsNotice(42);
    EXPECT_EQ(captured.chatLines, std::vector<std::string>{"系统讯息: 剩下点数:42    可玩期限：永久免费"_gbk});
    EXPECT_TRUE(captured.texts.empty());
    // The notice is local: no message goes to the server.
    EXPECT_TRUE(Queued().empty());
}

TEST(BuilderHelpers, IsInBoxIncludesItsEdges) {
    EXPECT_TRUE(Tzor_MsgSender::IsInBox(0, 0, 10, 10, 10, 10));
    // 10 still lies inside, 11 is one past the far edge, and -1 below is one before the near edge.
    EXPECT_FALSE(Tzor_MsgSender::IsInBox(0, 0, 11, 10, 10, 10));
    EXPECT_FALSE(Tzor_MsgSender::IsInBox(0, 0, 5, -1, 10, 10));
}
