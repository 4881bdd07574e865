// The practice server's genuine-client check and logistics answers, read by its own readers.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/genuine_reply.h"
#include "devserver/practice_storage.h"

namespace {

// The expected reply is shared by the whole process, so the test clears it at the end. Comparing
// whole log lines proves that no part of the answer is written there.
TEST(PracticeStorage, GenuineAnswerIsComparedWithTheSharedSettingAndNeverLogged) {
    PracticeStorage st;
    SetGenuineReplyForTest(0x0BADF00D);  // a fixture value
    EXPECT_EQ(AnswerPracticeStorage(st, 7, std::string("\x02#genuine")).replies,
              (std::vector<std::string>{std::string{char(188), char(97)}}));
    // Code 37, then 0x0BADF00D with its low byte first. Index 4 is therefore the top byte, and
    // zeroing it spoils the value while keeping the length right.
    const std::string good{char(37), char(0x0D), char(0xF0), char(0xAD), char(0x0B)};
    std::string bad = good;
    bad[4] = 0;
    EXPECT_EQ(AnswerPracticeStorage(st, 7, good).log, "genuine answer accepted");
    EXPECT_EQ(AnswerPracticeStorage(st, 7, bad).log, "genuine answer refused");
    EXPECT_EQ(AnswerPracticeStorage(st, 7, good.substr(0, 4)).log, "genuine answer malformed");
    // One accepted and one refused: the four-byte answer was malformed and counts as neither.
    EXPECT_EQ(st.Of(7).genuineAnswers, 1);
    EXPECT_EQ(st.Of(7).genuineRefused, 1);
    // With no reply set, even the answer accepted earlier is refused.
    SetGenuineReplyForTest(std::nullopt);
    EXPECT_EQ(AnswerPracticeStorage(st, 7, good).log, "genuine answer refused");
}

TEST(PracticeStorage, LogisticsDepositNeedsTheUnitsAndTheFee) {
    PracticeStorage st;
    // Works on the same account each time, so deposits add up: 4 is refused and takes nothing, 3
    // then goes through, and after that even 1 is refused.
    auto deposit = [&](uint16_t quantity) {
        std::string r{char(158), char(41)};
        bytes::PutU16(r, 45001);
        bytes::PutU16(r, 0);
        bytes::PutU16(r, quantity);
        return AnswerPracticeStorage(st, 7, r).replies;
    };
    EXPECT_EQ(deposit(4), (std::vector<std::string>{std::string{char(188), char(47), char(0)}}));
    EXPECT_EQ(deposit(3), (std::vector<std::string>{std::string{char(188), char(47), char(1)}}));
    EXPECT_EQ(deposit(1), (std::vector<std::string>{std::string{char(188), char(47), char(0)}}));
    // One below the fee, so money alone decides this refusal.
    st.Of(7).money = PracticeStorage::LogisticsFee - 1;
    st.Of(7).bank[1].count = 5;  // the units are there, the fee is not
    EXPECT_EQ(deposit(1), (std::vector<std::string>{std::string{char(188), char(47), char(0)}}));
}

}  // namespace
