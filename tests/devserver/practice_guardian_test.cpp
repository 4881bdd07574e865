// The practice server's guardian god: the chat command hands out the god's item and records, placed
// points come back in the records, and points past an effect's ceiling or the free points are refused.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_guardian.h"

namespace {

std::string PgBytes(std::initializer_list<int> b) { return bytes::Of(b); }

TEST(PracticeGuardian, PointsPlacedComeBackInTheRecordsWithinTheirLimits) {
    PracticeGuardian guardian;
    constexpr int32_t Own = 4301;
    const PracticeGuardian::Answer given = guardian.Chat(Own, "/guardian");
    ASSERT_EQ(given.replies.size(), 2u);
    EXPECT_EQ(given.replies[0], PgBytes({119, 0x42, 0x91, 0, 0, 1, 1}));
    const std::string& records = given.replies[1];
    ASSERT_EQ(records.size(), 2u + 48u);
    EXPECT_EQ(records.substr(0, 14), PgBytes({169, 186, 1, 3, 5, 0, 3, 0, 0, 0, 50, 85, 4, 2}));
    EXPECT_EQ(records.substr(26), std::string(24, '\0'));

    // Five points with four free, and any request for the second record, change nothing.
    EXPECT_TRUE(guardian.Request(Own, PgBytes({49, 147, 1, 5, 0, 0, 0, 0, 0})).replies.empty());
    EXPECT_TRUE(guardian.Request(Own, PgBytes({49, 147, 2, 1, 0, 0, 0, 0, 0})).replies.empty());
    EXPECT_TRUE(guardian.Request(Own, PgBytes({49, 147, 1, 1, 0})).replies.empty());  // cut short
    const PracticeGuardian::Answer placed = guardian.Request(Own, PgBytes({49, 147, 1, 2, 0, 1, 0, 0, 0}));
    ASSERT_EQ(placed.replies.size(), 1u);
    EXPECT_EQ(placed.replies[0].substr(0, 14), PgBytes({169, 186, 1, 3, 7, 0, 4, 0, 0, 0, 50, 85, 1, 2}));
    EXPECT_EQ(placed.log, "guardian: points 2 0 1 0 0 0");
    // The other requests are only read.
    EXPECT_EQ(guardian.Request(Own, PgBytes({49, 143, 1})).log, "guardian: follow 1");
    EXPECT_TRUE(guardian.Request(Own, PgBytes({49, 142, 1})).log.empty());
}

}  // namespace
