// The practice server's answers to the pet's life-skill choice and money transfers: limits on both
// sides, cut requests unanswered, and every answer one the client's own 183 reader takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_pet_status.h"
#include "devserver/wire_devserver.h"

namespace {

std::string PsRequest(uint8_t sub, std::initializer_list<int> tail) {
    std::string s{static_cast<char>(151), static_cast<char>(sub)};
    for (int v : tail) s.push_back(static_cast<char>(v));
    return s;
}
std::string PsAmount(uint8_t sub, uint32_t amount) {
    std::string s{static_cast<char>(151), static_cast<char>(sub)};
    bytes::PutU32(s, amount);
    return s;
}
std::pair<int32_t, int32_t> PsMoneyOf(const std::vector<std::string>& answers) {
    EXPECT_EQ(answers.size(), 1u);
    if (answers.size() != 1 || answers[0].size() != 10) return {-1, -1};
    return {bytes::GetI32(answers[0], 2), bytes::GetI32(answers[0], 6)};
}

TEST(PracticePetSkill, MoneyMovesOnlyWithinBothLimits) {
    constexpr int32_t own = 40417;
    PracticePlayerMoney(own) = 1'500'000;
    PracticePetOf(own).money = 0;
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(31, 1'000'000))), std::make_pair(500'000, 1'000'000));
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(31, 1))), std::make_pair(500'000, 1'000'000));
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(32, 1'000'001))), std::make_pair(500'000, 1'000'000));
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(32, 400'000))), std::make_pair(900'000, 600'000));
    PracticePlayerMoney(own) = 5'999'999;
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(32, 2))), std::make_pair(5'999'999, 600'000));
    EXPECT_TRUE(AnswerPetSkillRequest(own, PsRequest(32, {1, 0, 0})).empty());
    EXPECT_TRUE(AnswerPetSkillRequest(own, PsRequest(31, {1, 0, 0, 0, 0})).empty());
}

TEST(PracticePetSkill, ALifeSkillIsDevelopedOnce) {
    constexpr int32_t own = 40418;
    PracticePet& pet = PracticePetOf(own);
    pet.experiences[6] = 0;
    const auto answers = AnswerPetSkillRequest(own, PsRequest(27, {6}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(answers[0][1]), 24);
    EXPECT_EQ(pet.experiences[6], 1);
    for (const std::string& again : {PsRequest(27, {6}), PsRequest(27, {0}), PsRequest(27, {7}), PsRequest(27, {}),
                                     PsRequest(27, {1, 1})})
        EXPECT_TRUE(AnswerPetSkillRequest(own, again).empty());
}

// A purse spent from under one practice server is full again under the next one in the same process, as
// the client under the next server is told its purse afresh.
TEST(PracticePetSkill, ANewServerStartsEveryPurseAtTheStartingCount) {
    constexpr int32_t own = 40419;
    { DevServer first{DevServerOptions{}}; }
    PracticePetOf(own).money = 0;
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(31, 30'000))), std::make_pair(70'000, 30'000));
    DevServer next{DevServerOptions{}};
    EXPECT_EQ(PsMoneyOf(AnswerPetSkillRequest(own, PsAmount(31, 0))), std::make_pair(100'000, 30'000));
}

}  // namespace
