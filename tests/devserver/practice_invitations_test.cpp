// The practice server's wedding invitations: its own reader of the request, the cards it hands out and
// takes back per delivered name, and what it tells the sender and each receiver.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_invitations.h"

namespace {

std::string Req(const std::string& names) { return std::string{char(138), char(4)} + names; }

TEST(PracticeInvitations, ReaderRefusesCutAndOverlongNames) {
    EXPECT_EQ(ReadPracticeInvitationNames(std::string("\2ab\1c")), (std::vector<std::string>{"ab", "c"}));
    EXPECT_TRUE(ReadPracticeInvitationNames("")->empty());
    EXPECT_FALSE(ReadPracticeInvitationNames(std::string("\3ab")));
    EXPECT_FALSE(ReadPracticeInvitationNames(std::string(1, char(17)) + std::string(17, 'x')));
}

TEST(PracticeInvitations, OneCardPerDeliveredNameAndTheRestReportedAsNotDelivered) {
    PracticeInvitations inv;
    const std::vector<PracticeInvitations::Player> online = {{1, "Ann"}, {2, "Bob"}, {3, "Cy"}};
    EXPECT_FALSE(inv.Invite({1, "Ann"}, std::string{char(138), char(5)}, online));  // another sub-code
    ASSERT_TRUE(inv.Chat(1, std::string{char(2), char(1), char(0)} + "/invitecards 1"));
    EXPECT_EQ(inv.Cards(1), 1);
    EXPECT_EQ(inv.Chat(1, "/invitecards 99")->toSender.size(), 0u);  // refused, nothing given
    // Bob takes the one card; oneself, an unknown name and Cy (no card left) are not delivered.
    const auto a = inv.Invite({1, "Ann"}, Req("\3Bob\3Ann\2Zz\2Cy"), online);
    ASSERT_TRUE(a);
    EXPECT_EQ(inv.Cards(1), 0);
    ASSERT_EQ(a->toOthers.size(), 1u);
    EXPECT_EQ(a->toOthers[0].first, 2);
    EXPECT_EQ(a->toOthers[0].second.substr(0, 2), (std::string{char(174), char(10)}));
    EXPECT_EQ(a->toOthers[0].second.substr(6, 4), "\3Ann");
    ASSERT_EQ(a->toSender.size(), 3u);
    EXPECT_EQ(a->toSender[0][0], 11);  // the card taken back
    EXPECT_EQ(a->toSender[1], (std::string{char(174), char(4), char(1)} + "\3Bob"));
    EXPECT_EQ(a->toSender[2], (std::string{char(174), char(4), char(0)} + "\3Ann\2Zz\2Cy"));
    // A cut request is refused whole.
    const auto cut = inv.Invite({1, "Ann"}, Req("\5Bo"), online);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->toSender.empty() && cut->toOthers.empty());
}

}  // namespace
