// The practice server's readers of the forgetting request and its 122 answer.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_equip_services.h"

namespace {

// Built byte by byte so that zeros, as in the row number {5, 0}, stay in the message; a string
// made from a C literal would stop at the first one.
std::string EsB(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Two passwords, each led by its length: 3 for ABC, 2 for X9. The things to forget start right
// after them, so a wrong length would shift everything that follows.
const std::string EsPasswords = EsB({3}) + "ABC" + EsB({2}) + "X9";

TEST(PracticeEquipServices, ForgettingRequestsAreReadStrictly) {
    struct Case {
        const char* name;
        std::string message;
        bool read;
    };
    // Arts are two-byte ids, low byte first (0x1A, 0x04 is 1050); life skills are triples of a
    // two-byte row and a level count. In the overlong password, the length 9 has just two bytes
    // behind it.
    const Case cases[] = {
        {"two arts", EsB({106, 2}) + EsPasswords + EsB({0x1A, 0x04, 0x1B, 0x04}), true},
        {"life skill row 5, 30 levels", EsB({106, 3}) + EsPasswords + EsB({5, 0, 30}), true},
        {"life skill row 11", EsB({106, 3}) + EsPasswords + EsB({11, 0, 30}), false},
        {"levels not a step of ten", EsB({106, 3}) + EsPasswords + EsB({5, 0, 35}), false},
        {"partial art id", EsB({106, 2}) + EsPasswords + EsB({0x1A, 0x04, 0x1B}), false},
        {"password past the end", EsB({106, 2, 9}) + "AB", false},
        {"unknown kind", EsB({106, 4}) + EsPasswords + EsB({1, 0}), false},
        {"nothing to forget", EsB({106, 2}) + EsPasswords, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadForgetRequest(c.message).has_value(), c.read) << c.name;
    // Lower case doesn't make a request unreadable; it clears the flag of that one password.
    const auto lower = ReadForgetRequest(EsB({106, 2, 3}) + "abc" + EsB({1}) + "Z" + EsB({1, 0}));
    ASSERT_TRUE(lower.has_value());
    EXPECT_FALSE(lower->password.upperCased);
    EXPECT_TRUE(lower->secondPassword.upperCased);
}

TEST(PracticeEquipServices, ForgettingIsAnsweredWith122AndLoggedWithoutPasswords) {
    const EquipServiceAnswer arts = AnswerEquipService(EsB({106, 2}) + EsPasswords + EsB({0x1A, 0x04, 0x1B, 0x04}));
    ASSERT_EQ(arts.replies.size(), 1u);
    EXPECT_EQ(arts.replies[0], EsB({122, 2, 0x1A, 0x04, 0x1B, 0x04}));
    EXPECT_EQ(arts.log.find("ABC"), std::string::npos);
    const EquipServiceAnswer life = AnswerEquipService(EsB({106, 3}) + EsPasswords + EsB({5, 0, 30, 2, 0, 100}));
    ASSERT_EQ(life.replies.size(), 1u);
    // The answer gives the level left, not the levels taken: row 2 loses 100 and stands at 0.
    EXPECT_EQ(life.replies[0], EsB({122, 3, 5, 0, PracticeLifeSkillLevel - 30, 2, 0, 0}));
    // A strengthening goes one level up.
    const EquipServiceAnswer stone = AnswerEquipService(EsB({159, '8', 0x73, 0xF1, 3, 0, 1, 0x58, 0xAC, 9, 0, 4}));
    EXPECT_EQ(stone.replies, std::vector<std::string>{EsB({169, 210, 1, 4})});
    EXPECT_TRUE(AnswerEquipService(EsB({159, '8', 1})).replies.empty());
}

}  // namespace
