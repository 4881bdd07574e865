// The practice server's own readers of the attribute setting and the stunt points, and its judgement.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_rebirth.h"

namespace {

std::string PrBytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(PracticeRebirth, ReadersTakeOnlyWholeRequests) {
    // The type byte and seven attributes make 8 bytes. A ninth is read as the kind marker, while 7
    // or 10 bytes are refused.
    EXPECT_TRUE(ReadAttributeSetting(PrBytes({141, 1, 2, 3, 4, 5, 6, 7})));
    const auto marked = ReadAttributeSetting(PrBytes({141, 1, 2, 3, 4, 5, 6, 7, 9}));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->kindMarker, 9);
    EXPECT_FALSE(ReadAttributeSetting(PrBytes({141, 1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(ReadAttributeSetting(PrBytes({141, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
    // 5 is still accepted and 6 is not, and a trailing byte spoils the request even when its value
    // is in range.
    EXPECT_EQ(ReadStuntPointRequest(PrBytes({49, 30, 5})), 5);
    EXPECT_FALSE(ReadStuntPointRequest(PrBytes({49, 30, 6})));
    EXPECT_FALSE(ReadStuntPointRequest(PrBytes({49, 30, 1, 0})));
}

TEST(PracticeRebirth, ASettingMustKeepTheSum) {
    // The record is shared by the whole process, so it is reset before the sums are judged.
    ThePracticeRebirth() = {};
    // 21 + 6 x 20 is 141, one too many. The accepted setting below moves a point instead: 19 + 21
    // + 5 x 20 = 140.
    EXPECT_EQ(AnswerRebirthRequest(PrBytes({141, 21, 20, 20, 20, 20, 20, 20})).replies,
              std::vector<std::string>{PrBytes({176, 2, 2})});
    const auto ok = AnswerRebirthRequest(PrBytes({141, 19, 21, 20, 20, 20, 20, 20}));
    ASSERT_EQ(ok.replies.size(), 2u);
    EXPECT_EQ(ok.replies[1], PrBytes({176, 2, 3}));
    EXPECT_EQ(ThePracticeRebirth().attributes[0], 19);
}

}  // namespace
