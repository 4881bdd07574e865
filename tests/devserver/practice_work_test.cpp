// The practice server's carrying jobs and gathering work: whole requests are answered with the server's
// values, short, unknown or out-of-order ones only logged.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_work.h"

namespace {

constexpr int32_t Own = 4242;

// The work state lives outside the fixture, behind free functions keyed by player, so it is
// cleared on both sides of a test to keep jobs and totals from leaking into the next.
struct PracticeWork : ::testing::Test {
    void SetUp() override { ResetPracticeWork(); }
    void TearDown() override { ResetPracticeWork(); }
};

// Builds the full 11 bytes: type, kind, two 32-bit numbers and a closing zero. The short case
// below cuts this to 6.
std::string TakeJob(uint8_t kind, uint32_t job) {
    std::string m{char(67), static_cast<char>(kind)};
    bytes::PutU32(m, job);
    bytes::PutU32(m, 1);
    m.push_back(0);
    return m;
}

std::string Deliver(uint8_t type, uint16_t item) {
    std::string m(1, static_cast<char>(type));
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    m.push_back(1);
    bytes::PutU32(m, 2);
    m.push_back(0);
    return m;
}

TEST_F(PracticeWork, JobsAreTakenOnceAndPaidOnDelivery) {
    const auto list = AnswerWorkRequest(Own, bytes::Of({64, 3}));
    ASSERT_EQ(list.replies.size(), 1u);
    EXPECT_EQ(list.replies[0].substr(0, 2), bytes::Of({77, 3}));
    EXPECT_EQ(list.replies[0].size(), 2u + 8u);
    EXPECT_TRUE(AnswerWorkRequest(Own, bytes::Of({64, 9})).replies.empty());

    EXPECT_TRUE(AnswerWorkRequest(Own, TakeJob(3, 2)).replies.empty());            // no third job
    EXPECT_TRUE(AnswerWorkRequest(Own, TakeJob(3, 1).substr(0, 6)).replies.empty());  // short
    const auto taken = AnswerWorkRequest(Own, TakeJob(3, 1));
    ASSERT_EQ(taken.replies.size(), 1u);
    EXPECT_EQ(uint8_t(taken.replies[0][0]), 76);
    // Job 0 is refused because job 1 is still open, and the delivery below is for that open one.
    EXPECT_TRUE(AnswerWorkRequest(Own, TakeJob(3, 0)).replies.empty());  // one job at a time

    // Read after the job is taken, so the difference below comes from the delivery alone.
    const int64_t before = PracticeWorkMoney(Own);
    // A wrong item is refused without ending the job, which is why the right item can still be
    // paid next.
    EXPECT_TRUE(AnswerWorkRequest(Own, Deliver(65, 45001)).replies.empty());  // not the job's item
    const auto paid = AnswerWorkRequest(Own, Deliver(65, 47001));
    ASSERT_EQ(paid.replies.size(), 1u);
    EXPECT_EQ(uint8_t(paid.replies[0][0]), 72);
    // The new balance stands right after the type byte, and must match what the server keeps.
    EXPECT_EQ(bytes::GetI32(paid.replies[0], 1), before + 3000);
    EXPECT_EQ(PracticeWorkMoney(Own), before + 3000);
    EXPECT_TRUE(AnswerWorkRequest(Own, Deliver(65, 47001)).replies.empty());  // paid once
}

TEST_F(PracticeWork, WorkActionsYieldByKindAndStopSilently) {
    // Makes 14 bytes with the action at offset 5 and the kind at offset 6. The pair 0xC9, 0xAF is
    // 45001, low byte first.
    auto work = [](uint8_t action, uint8_t kind) {
        std::string m(1, char(90));
        bytes::PutU32(m, 7);
        m += bytes::Of({action, kind, 5, 0xC9, 0xAF, 0, 0, 9, 0});
        return m;
    };
    const auto a = AnswerWorkRequest(Own, work(1, 3));
    ASSERT_EQ(a.replies.size(), 1u);
    EXPECT_EQ(bytes::GetU16(a.replies[0], 1), PracticeWorkYield(3));
    EXPECT_EQ(bytes::GetI32(a.replies[0], 6), 5);
    // The number at offset 6 is a running total: the same step sent twice moves it from 5 to 10.
    EXPECT_EQ(bytes::GetI32(AnswerWorkRequest(Own, work(1, 3)).replies[0], 6), 10);
    EXPECT_TRUE(AnswerWorkRequest(Own, work(3, 0)).replies.empty());
    // Stopping sends nothing back, so the log is the one sign that it was understood.
    EXPECT_EQ(AnswerWorkRequest(Own, work(3, 0)).log, "work stopped");
    EXPECT_TRUE(AnswerWorkRequest(Own, work(1, 9)).replies.empty());
    EXPECT_TRUE(AnswerWorkRequest(Own, work(1, 3).substr(0, 10)).replies.empty());
}

}  // namespace
