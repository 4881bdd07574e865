// The practice server's reader of the offline choice and its practice-progress answer.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_arts_offline.h"

namespace {

TEST(PracticeArtsOffline, TheChoiceReaderTakesExactlyOneArt) {
    struct Case {
        std::string message;
        std::optional<uint16_t> art;
    };
    // A valid choice is exactly four bytes, the art low byte first: 0x4D 0x04 is 0x044D, or 1101.
    // Art 0 is refused although its length is right.
    const Case cases[] = {
        {bytes::Of({49, 168, 0x4D, 0x04}), 1101},
        {bytes::Of({49, 168, 0x4D}), std::nullopt},              // cut
        {bytes::Of({49, 168, 0x4D, 0x04, 0}), std::nullopt},     // a byte too many
        {bytes::Of({49, 168, 0, 0}), std::nullopt},              // no art
        {bytes::Of({49, 181, 0x4D, 0x04}), std::nullopt},        // another list request
    };
    for (const Case& c : cases) EXPECT_EQ(ReadOfflineStudyChoice(c.message), c.art) << c.message.size();
    EXPECT_EQ(DescribeOfflineStudyChoice(bytes::Of({49, 168, 0x4D})), "offline practice choice malformed: 31 A8 4D");
    // Another sub-code gives an empty description, whereas a damaged choice gives a hex dump of
    // its bytes.
    EXPECT_EQ(DescribeOfflineStudyChoice(bytes::Of({49, 181})), "");
}

TEST(PracticeArtsOffline, EachPracticeStepIsAnsweredWithProgress) {
    // The progress outlives a single call, so it is cleared here for the first answer to start at
    // 10, and again at the end so that nothing is left for other tests.
    ThePracticeProgress() = {};
    const std::string request = bytes::Of({99, 0x4D, 0x04, 5, 1, 2, 3, 4, 5, 0, 0});
    const std::string first = AnswerPracticeStep(request);
    EXPECT_EQ(first, bytes::Of({112, 99, 0, 0xEF, 0x01, 0x4D, 0x04, 100, 0, 10, 0, 0, 0}));
    const std::string second = AnswerPracticeStep(request);
    // Offset 9 is where the last 32-bit field starts. The same request sent again moves it from 10
    // to 20, which shows that progress adds up between calls.
    EXPECT_EQ(second.substr(9), bytes::Of({20, 0, 0, 0}));
    EXPECT_EQ(AnswerPracticeStep(request.substr(0, 10)), "");  // cut: no answer
    ThePracticeProgress() = {};
}

}  // namespace
