// The practice strong box's own readers: the password judged and never logged, the one-byte and the
// porter's two-byte store entries, and refusals that change nothing.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_strongbox.h"

namespace {

std::string PsbtReq(uint8_t sub, const std::string& rest) { return std::string{char(153), char(sub)} + rest; }
// Five bytes: item, a zero number and uses, low bytes first. The caller appends the count, whose
// width depends on whether a porter was hired.
std::string PsbtItem(uint16_t item, uint8_t uses) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, 0);
    s.push_back(char(uses));
    return s;
}

TEST(PracticeStrongBox, RentStoreAndWithdrawJudgeThePasswordAndNeverLogIt) {
    PracticeStrongBox st;
    PracticeStrongBoxAccount& a = st.Of(7);
    // 300 does not fit a one-byte count, so the store request below splits it into entries of 255
    // and 45. The key's last part matches the uses byte sent.
    a.bag[{45001, 0, 3}] = 300;
    // Storing before renting is refused.
    EXPECT_EQ(AnswerPracticeStrongBox(st, 7, PsbtReq(37, PsbtItem(45001, 3) + char(1))).replies.size(), 0u);
    // The password goes behind its length byte. The log keeps that length but puts a placeholder
    // where the password was.
    const auto rent = AnswerPracticeStrongBox(st, 7, PsbtReq(36, std::string("\x05secrt")));
    EXPECT_EQ(rent.log, "strong box rented: 99 24 05 <password 5 bytes>");
    EXPECT_EQ(a.money, 2'000'000u);
    ASSERT_EQ(rent.replies.size(), 2u);
    EXPECT_EQ(rent.replies[0], (std::string{char(188), char(44)}));

    const auto stored = AnswerPracticeStrongBox(st, 7, PsbtReq(37, PsbtItem(45001, 3) + char(255) + PsbtItem(45001, 3) + char(45)));
    ASSERT_EQ(stored.replies.size(), 1u);
    EXPECT_EQ((a.bag[{45001, 0, 3}]), 0);
    // The fee covers the units of both entries together.
    EXPECT_EQ(a.money, 2'000'000u - 300 * PracticeStrongBox::FeePerUnit);
    // More than the bag holds: refused, nothing changes.
    const uint32_t money = a.money;
    EXPECT_TRUE(AnswerPracticeStrongBox(st, 7, PsbtReq(37, PsbtItem(45001, 3) + char(1))).replies.empty());
    EXPECT_EQ(a.money, money);

    struct Case {
        std::string password;
        uint8_t count;
        size_t replies;
        const char* log;
    };
    // Order matters: the box holds 300, the second row takes 255 and leaves 45, so 46 in the third
    // is one too many. The first row fails on the password, and its log says so, unlike the
    // third's.
    for (const Case& c : {Case{"wrong", 1, 0, "strong box withdrawal refused (password): 99 26 05 <password 5 bytes> c9 af 00 00 03 01"},
                          Case{"secrt", 255, 1, "strong box withdrawal: 99 26 05 <password 5 bytes> c9 af 00 00 03 ff"},
                          Case{"secrt", 46, 0, "strong box withdrawal refused: "}}) {
        SCOPED_TRACE(c.log);
        const auto w = AnswerPracticeStrongBox(st, 7, PsbtReq(38, char(c.password.size()) + c.password + PsbtItem(45001, 3) + char(c.count)));
        EXPECT_EQ(w.replies.size(), c.replies);
        EXPECT_EQ(w.log.find(c.log), 0u) << w.log;
        EXPECT_EQ(w.log.find("secrt"), std::string::npos);
    }
    // Only the 255 came back; neither refused withdrawal added to the bag.
    EXPECT_EQ((a.bag[{45001, 0, 3}]), 255);
    // A truncated withdrawal is malformed, not a crash.
    EXPECT_EQ(AnswerPracticeStrongBox(st, 7, PsbtReq(38, std::string("\x09" "ab"))).log.find("strong box withdrawal malformed"), 0u);
}

TEST(PracticeStrongBox, AHiredPortersEntriesCarryTwoByteCounts) {
    PracticeStrongBox st;
    PracticeStrongBoxAccount& a = st.Of(7);
    // Set directly, so no rent request or password is needed here.
    a.rented = true;
    a.bag[{45001, 0, 0}] = 100;
    // Hiring the porter comes first, because it is what makes the store entries below carry
    // two-byte counts.
    AnswerPracticeStrongBox(st, 7, std::string{char(158), char(37)});
    std::string entry = PsbtItem(45001, 0);
    bytes::PutU16(entry, 50);
    EXPECT_EQ(AnswerPracticeStrongBox(st, 7, PsbtReq(37, entry)).replies.size(), 1u);
    EXPECT_EQ((a.bag[{45001, 0, 0}]), 50);
    // The same entry is sent again while 50 units remain, enough to store. The bag staying at 50
    // shows that a dropped answer also takes nothing.
    st.dropNext = true;
    EXPECT_EQ(AnswerPracticeStrongBox(st, 7, PsbtReq(37, entry)).log.find("strong box store answer dropped"), 0u);
    EXPECT_EQ((a.bag[{45001, 0, 0}]), 50);
}

}  // namespace
