// The practice server's gathering work and farm plots: what each request is answered with.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_gathering.h"

namespace {

// Raw work, sow and till requests are built byte by byte and passed with a player id to
// AnswerGatheringRequest; the tests then read type bytes, fixed offsets and log text from the
// answer. The practice server remembers areas and plots between calls, so the order inside a test
// matters: an area is stepped until it runs out, and a plot is sown before it is tilled.
constexpr int32_t Own = 5000;

std::string Gather(int sub, int kind, int area) {
    std::string m = bytes::Of({0x5A, 0, 0, 0, 0, sub, kind, area});
    bytes::PutU16(m, 45010);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, 9);
    m.push_back(0);  // check byte
    return m;
}

std::string Sow(int plot, uint16_t seed) {
    std::string m = bytes::Of({0x5B, plot});
    bytes::PutU16(m, seed);
    return m;
}

std::string Till(int plot, int mode) {
    std::string m = bytes::Of({0x5C, 0, 0, 0, 0, plot, mode});
    bytes::PutU16(m, 45014);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, 1);
    m.push_back(0);
    return m;
}

std::vector<int> Types(const PracticeGatheringAnswer& a) {
    std::vector<int> out;
    for (const std::string& m : a.replies) out.push_back(static_cast<uint8_t>(m[0]));
    return out;
}

// The gathering state is reached through free functions and outlives a test, so it is cleared on
// both sides; otherwise an exhausted area or a sown plot would change the next test's answers.
struct PracticeGathering : ::testing::Test {
    void SetUp() override { ResetPracticeGathering(); }
    void TearDown() override { ResetPracticeGathering(); }
};

TEST_F(PracticeGathering, WorkStepsUntilTheAreaIsExhausted) {
    PracticeGatheringAnswer a = AnswerGatheringRequest(Own, Gather(1, 1, 1));
    EXPECT_EQ(a.replies, std::vector<std::string>{bytes::Of({109, 1, 1, 1, 1})});
    EXPECT_EQ(a.log, "gather start kind 1 area 1 tool 45010/0/9");
    for (int step = 1; step <= PracticeAreaSteps; ++step) {
        a = AnswerGatheringRequest(Own, Gather(2, 1, 1));
        EXPECT_EQ(a.replies.front().size(), 10u);
        // The value at offset 6 is a running total, not the gain of one step: step 3 reads 15. Its
        // four bytes end the 10-byte reply.
        EXPECT_EQ(bytes::GetI32(a.replies.front(), 6), 5 * step);  // experience
    }
    // Here a still holds the last step's answer, so the 101 is expected right behind that step's
    // own 100.
    EXPECT_EQ(Types(a), (std::vector<int>{100, 101}));
    EXPECT_TRUE(AnswerGatheringRequest(Own, Gather(2, 1, 1)).replies.empty());
    EXPECT_EQ(AnswerGatheringRequest(Own, Gather(1, 1, 1)).replies.front().back(), 0);  // exhausted
    // Areas beyond the kind's table, area 0 off a ship, short requests and stops have no answer.
    for (const std::string& r : {Gather(1, 1, 58), Gather(1, 3, 0), Gather(2, 4, 1), Gather(3, 0, 0),
                                 Gather(1, 1, 1).substr(0, 9)})
        EXPECT_TRUE(AnswerGatheringRequest(Own, r).replies.empty()) << AnswerGatheringRequest(Own, r).log;
    EXPECT_EQ(Types(AnswerGatheringRequest(Own, Gather(1, 2, 0))), std::vector<int>{109});  // fishing on deck
}

TEST_F(PracticeGathering, SowingAndTilling) {
    EXPECT_EQ(Types(AnswerGatheringRequest(Own, Sow(4, 44201))), (std::vector<int>{102, 102}));
    const PracticeGatheringAnswer taken = AnswerGatheringRequest(Own, Sow(4, 44202));
    ASSERT_EQ(taken.replies.size(), 1u);
    EXPECT_EQ(taken.replies[0][8], 2);  // refused: the plot is sown
    EXPECT_EQ(AnswerGatheringRequest(Own, Sow(5, 45010)).replies[0][8], 2);  // no seed
    EXPECT_TRUE(AnswerGatheringRequest(Own, Sow(21, 44201)).replies.empty());
    EXPECT_TRUE(AnswerGatheringRequest(Own + 1, Till(4, 1)).replies.empty());  // another's plot

    const PracticeGatheringAnswer start = AnswerGatheringRequest(Own, Till(4, 1));
    ASSERT_EQ(Types(start), std::vector<int>{108});
    EXPECT_EQ(start.replies[0].size(), 81u);
    // After the type byte each plot takes four bytes, so plot 4 is the fourth record and its seed
    // starts one byte into it, at 1 + 12 + 1 = 14. The size of 81 is 1 + 20 * 4, in line with plot
    // 21 going unanswered above.
    EXPECT_EQ(bytes::GetU16(start.replies[0], 1 + 3 * 4 + 1), 44201);
    const PracticeGatheringAnswer done = AnswerGatheringRequest(Own, Till(4, 2));
    EXPECT_EQ(done.replies[0], bytes::Of({103, 4, 0}));
    EXPECT_EQ(done.log, "till finished plot 4 mode 2 tool 45014/0/1");
    EXPECT_TRUE(AnswerGatheringRequest(Own, Till(4, 2)).replies.empty());  // nothing sown any more
}

}  // namespace
