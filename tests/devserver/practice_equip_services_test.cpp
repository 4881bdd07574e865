// The practice server's readers of the forgetting request and its 122 answer.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_equip_services.h"

namespace {

std::string B(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

const std::string Passwords = B({3}) + "ABC" + B({2}) + "X9";

TEST(PracticeEquipServices, ForgettingRequestsAreReadStrictly) {
    struct Case {
        const char* name;
        std::string message;
        bool read;
    };
    const Case cases[] = {
        {"two arts", B({106, 2}) + Passwords + B({0x1A, 0x04, 0x1B, 0x04}), true},
        {"life skill row 5, 30 levels", B({106, 3}) + Passwords + B({5, 0, 30}), true},
        {"life skill row 11", B({106, 3}) + Passwords + B({11, 0, 30}), false},
        {"levels not a step of ten", B({106, 3}) + Passwords + B({5, 0, 35}), false},
        {"partial art id", B({106, 2}) + Passwords + B({0x1A, 0x04, 0x1B}), false},
        {"password past the end", B({106, 2, 9}) + "AB", false},
        {"unknown kind", B({106, 4}) + Passwords + B({1, 0}), false},
        {"nothing to forget", B({106, 2}) + Passwords, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadForgetRequest(c.message).has_value(), c.read) << c.name;
    const auto lower = ReadForgetRequest(B({106, 2, 3}) + "abc" + B({1}) + "Z" + B({1, 0}));
    ASSERT_TRUE(lower.has_value());
    EXPECT_FALSE(lower->password.upperCased);
    EXPECT_TRUE(lower->secondPassword.upperCased);
}

TEST(PracticeEquipServices, ForgettingIsAnsweredWith122AndLoggedWithoutPasswords) {
    const EquipServiceAnswer arts = AnswerEquipService(B({106, 2}) + Passwords + B({0x1A, 0x04, 0x1B, 0x04}));
    ASSERT_EQ(arts.replies.size(), 1u);
    EXPECT_EQ(arts.replies[0], B({122, 2, 0x1A, 0x04, 0x1B, 0x04}));
    EXPECT_EQ(arts.log.find("ABC"), std::string::npos);
    const EquipServiceAnswer life = AnswerEquipService(B({106, 3}) + Passwords + B({5, 0, 30, 2, 0, 100}));
    ASSERT_EQ(life.replies.size(), 1u);
    EXPECT_EQ(life.replies[0], B({122, 3, 5, 0, PracticeLifeSkillLevel - 30, 2, 0, 0}));
    // A strengthening goes one level up.
    const EquipServiceAnswer stone = AnswerEquipService(B({159, '8', 0x73, 0xF1, 3, 0, 1, 0x58, 0xAC, 9, 0, 4}));
    EXPECT_EQ(stone.replies, std::vector<std::string>{B({169, 210, 1, 4})});
    EXPECT_TRUE(AnswerEquipService(B({159, '8', 1})).replies.empty());
}

}  // namespace
