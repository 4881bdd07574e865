// The practice server's advanced-skill answers: skills granted by chat, work steps that pay out of the
// granted record, book practice, the 20-minute timer's answer, and short requests that get none.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_advanced_skill.h"

namespace {

constexpr int32_t PasOwn = 77;

std::string PasWork(uint8_t action, uint16_t tool) {
    std::string m{char(160), char(4), 1, 0, 0, 0, static_cast<char>(action), 3};
    bytes::PutU16(m, 12);  // object
    bytes::PutU16(m, tool);
    bytes::PutU16(m, 0);
    m.push_back(9);
    m.push_back(0x5A);  // check byte
    return m;
}

struct PracticeAdvancedSkill : ::testing::Test {
    void SetUp() override { ResetPracticeAdvancedSkill(); }
    void TearDown() override { ResetPracticeAdvancedSkill(); }
};

TEST_F(PracticeAdvancedSkill, ChatGrantsASkillAndWorkPaysFromIt) {
    EXPECT_FALSE(AdvancedSkillChat(PasOwn, "hello"));
    const auto bad = AdvancedSkillChat(PasOwn, "\x04xx/advskill 12 1 5");
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->replies.empty());
    const auto granted = AdvancedSkillChat(PasOwn, "\x04xx/advskill 6 1 30");
    ASSERT_TRUE(granted && granted->replies.size() == 1);
    EXPECT_EQ(granted->replies[0], (std::string{char(189), 4, 1, 6, 30, 0, 0, 0, 0, 0}));

    const auto step = AnswerAdvancedSkillRequest(PasOwn, PasWork(1, 45204));
    ASSERT_EQ(step.replies.size(), 1u);
    std::string want{char(189), 6};
    bytes::PutU16(want, 59001);
    want += std::string{1, 1, 6, 30, 10, 0, 0, 0};
    EXPECT_EQ(step.replies[0], want);
    EXPECT_NE(step.log.find("a0 04 01 00 00 00 01 03"), std::string::npos);  // the exact bytes are logged
    EXPECT_TRUE(AnswerAdvancedSkillRequest(PasOwn, PasWork(3, 45204)).replies.empty());
    // A tool of a skill not granted: a failed step.
    const auto failed = AnswerAdvancedSkillRequest(PasOwn, PasWork(2, 45251));
    ASSERT_EQ(failed.replies.size(), 1u);
    EXPECT_EQ(failed.replies[0][4], 0);  // count
}

TEST_F(PracticeAdvancedSkill, PracticeAndTimerAnswersAndShortRequests) {
    AdvancedSkillChat(PasOwn, "/advskill 7 2 45");
    const auto practice = AnswerAdvancedSkillRequest(PasOwn, std::string{char(160), 6, 2, 7});
    ASSERT_EQ(practice.replies.size(), 1u);
    EXPECT_EQ(practice.replies[0], (std::string{char(189), 19, 0, 0, 0, 0, 0, 2, 7, 45, 5, 0, 0, 0}));
    EXPECT_EQ(AnswerAdvancedSkillRequest(PasOwn, std::string{char(158), 74, 3, 2}).replies,
              (std::vector<std::string>{std::string{char(188), 91, 3, 0}}));
    for (const std::string& cut : {PasWork(1, 45204).substr(0, 12), std::string{char(160), 6, 2},
                                   std::string{char(158), 74, 9, 2}}) {
        const auto a = AnswerAdvancedSkillRequest(PasOwn, cut);
        EXPECT_FALSE(a.log.empty());
        EXPECT_TRUE(a.replies.empty()) << a.log;
    }
    EXPECT_TRUE(AnswerAdvancedSkillRequest(PasOwn, std::string{char(160), 2}).log.empty());  // the radar: not ours
}

}  // namespace
