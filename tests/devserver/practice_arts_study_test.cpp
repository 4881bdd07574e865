// The practice server's reader of the learning requests: each of the three forms is answered with a
// learning result for its art; a cut or padded request, an unknown sub-code or more points than are
// left get no answer and change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_arts_study.h"

namespace {

std::string Npc(uint16_t art, uint16_t points) {
    std::string m(1, char(94));
    bytes::PutU16(m, 1002);
    bytes::PutU16(m, art);
    bytes::PutU16(m, points);
    bytes::PutU32(m, 7);
    bytes::PutU8(m, 0);
    return m;
}
std::string Master(uint16_t art, uint16_t points) {
    std::string m = bytes::Of({153, 18});
    bytes::PutU32(m, 424242);
    bytes::PutU16(m, art);
    bytes::PutU16(m, points);
    bytes::PutU32(m, 7);
    bytes::PutU8(m, 0);
    return m;
}

}  // namespace

TEST(PracticeArtsStudy, EachRequestFormTeachesItsArt) {
    ThePracticeStudy() = {};
    ThePracticeStudy().learningPoints = 10;
    auto answer = AnswerLearnRequest(Npc(1001, 3));
    ASSERT_EQ(answer.size(), 1u);
    bytes::Cursor c(answer[0]);
    EXPECT_EQ(c.U8(), 104);
    EXPECT_EQ(c.U16(), 1001);
    EXPECT_EQ(c.U16(), 3);
    EXPECT_EQ(c.I32(), 30);
    EXPECT_EQ(c.U16(), 7);
    EXPECT_EQ(c.U16(), 594);
    EXPECT_TRUE(c.AtEnd());

    answer = AnswerLearnRequest(Master(1001, 2));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(bytes::Cursor(answer[0], 3).U16(), 5);

    answer = AnswerLearnRequest(bytes::Of({163, 2, 0x45, 0x1F}));  // art 8005 from a copy book
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(bytes::Cursor(answer[0], 1).U16(), 8005);
    EXPECT_EQ(ThePracticeStudy().learningPoints, 4);
}

TEST(PracticeArtsStudy, MalformedOrUnaffordableRequestsGetNoAnswer) {
    ThePracticeStudy() = {};
    ThePracticeStudy().learningPoints = 10;
    const std::string cut = Npc(1001, 1).substr(0, 11);
    const std::string padded = Npc(1001, 1) + "x";
    for (const std::string& bad : {cut, padded, Npc(1001, 11), Npc(0, 1), Npc(1001, 0), bytes::Of({153, 17}),
                                   bytes::Of({163, 2, 1}), std::string()}) {
        EXPECT_TRUE(AnswerLearnRequest(bad).empty());
    }
    EXPECT_EQ(ThePracticeStudy().learningPoints, 10);
    EXPECT_TRUE(ThePracticeStudy().arts.empty());
}
