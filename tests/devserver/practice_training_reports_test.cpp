// The practice server's readers of the paper game's item report and the event games' result.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_training_reports.h"

// A message of neither kind gives an empty line, while a known kind with a wrong length or result
// byte gives a refusal, so a caller can tell the two apart.
TEST(PracticeTrainingReports, ReadsBothReportsByteForByteAndRefusesMalformedOnes) {
    struct Case {
        std::string message;
        std::string line;
    };
    // The result bytes differ between the games: 1 is won and 2 lost in the paper game, but 0 is
    // won and 1 lost in the event game. The event numbers are unsigned and low byte first, so
    // 0x34, 0x12 reads as 4660 and 0xFF, 0xFF as 65535.
    for (const Case& c : {Case{bytes::Of({155, 55, 1}), "paper game report read: won"},
                          Case{bytes::Of({155, 55, 2}), "paper game report read: lost"},
                          Case{bytes::Of({155, 55, 3}), "paper game report refused"},
                          Case{bytes::Of({155, 55, 1, 0}), "paper game report refused"},
                          Case{bytes::Of({49, 124, 0x34, 0x12, 5, 0, 0xFF, 0xFF, 0}), "event game result read: 4660 5 65535 won"},
                          Case{bytes::Of({49, 124, 1, 0, 2, 0, 3, 0, 1}), "event game result read: 1 2 3 lost"},
                          Case{bytes::Of({49, 124, 1, 0, 2, 0, 3, 0}), "event game result refused"},
                          Case{bytes::Of({49, 124, 1, 0, 2, 0, 3, 0, 2}), "event game result refused"},
                          Case{bytes::Of({155, 20, 1, 0, 0, 0}), ""}, Case{bytes::Of({49}), ""}}) {
        EXPECT_EQ(ReadTrainingReport(c.message), c.line);
    }
}
