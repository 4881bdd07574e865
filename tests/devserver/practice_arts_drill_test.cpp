// The practice server's reader of the point distributions and its answer to the caps request.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_arts_drill.h"

namespace {

// Entries after the two header bytes are six bytes long, a 16-bit art and a 32-bit amount, both
// low byte first: 0x1A 0x04 is 0x041A, art 1050, and 0x2C 0x01 0 0 is 300.
TEST(PracticeArtsDrill, ReadsWholeDistributionsOnly) {
    const auto d = ReadDrillDistribution(bytes::Of({49, 160, 0x1A, 0x04, 0x2C, 0x01, 0, 0, 0x1B, 0x04, 0xC8, 0, 0, 0}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->subCode, 160);
    EXPECT_EQ(d->entries, (std::vector<std::pair<uint16_t, uint32_t>>{{1050, 300}, {1051, 200}}));
    // The 武技天书 carries 16-bit amounts.
    const auto skill = ReadDrillDistribution(bytes::Of({49, 14, 0x1A, 0x04, 0x2C, 0x01}));
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->entries.front().second, 300u);

    struct Bad {
        const char* name;
        std::string message;
    };
    // Rows differ from a valid message in one respect each, so a failure points at the rule that
    // was lost. The four bytes after 49, 160 would be a whole entry under sub-code 14, but are two
    // short here.
    const Bad bad[] = {
        {"no entries", bytes::Of({49, 160})},
        {"cut entry", bytes::Of({49, 160, 0x1A, 0x04, 0x2C, 0x01, 0})},
        {"16-bit entries under a 32-bit sub-code", bytes::Of({49, 160, 0x1A, 0x04, 0x2C, 0x01})},
        {"art 0", bytes::Of({49, 92, 0, 0, 1, 0, 0, 0})},
        {"no points", bytes::Of({49, 92, 0x1A, 0x04, 0, 0, 0, 0})},
        {"another sub-code", bytes::Of({49, 15, 0x1A, 0x04, 0x2C, 0x01})},
    };
    for (const Bad& b : bad) EXPECT_FALSE(ReadDrillDistribution(b.message)) << b.name;
    EXPECT_NE(AnswerDrillRequest(bytes::Of({49, 160, 1})).log.find("malformed"), std::string::npos);
}

TEST(PracticeArtsDrill, AnswersTheCapsRequestInEightByteEntries) {
    const DrillAnswer a = AnswerDrillRequest(bytes::Of({49, 16}));
    ASSERT_EQ(a.replies.size(), 1u);
    const std::string& m = a.replies[0];
    ASSERT_EQ(m.substr(0, 2), bytes::Of({50, 23}));
    // Checked before the division below, which would round down and let up to seven stray bytes
    // pass as a matching count.
    EXPECT_EQ((m.size() - 2) % 8, 0u);
    EXPECT_EQ((m.size() - 2) / 8, PracticeDrillCaps().size());
    // Sub-code 17 is not the caps request, and an unrelated message has to leave the log empty.
    EXPECT_TRUE(AnswerDrillRequest(bytes::Of({49, 17})).log.empty());
}

}  // namespace
