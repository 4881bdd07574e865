// The practice server's own reader of a table being left: only the two exact messages are taken.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_table_leave.h"

TEST(PracticeTableLeave, ReadsTheLeaveAndTheClosingNoticeOnly) {
    struct Case {
        std::string message;
        std::optional<std::string> line;
    };
    for (const Case& c : {Case{bytes::Of({152, 190, 9, 3}), "table leave read: table 9"},
                          Case{bytes::Of({152, 22, 5, 0}), "table closing read"},
                          Case{bytes::Of({152, 190, 9, 2}), std::nullopt}, Case{bytes::Of({152, 22, 5, 1}), std::nullopt},
                          Case{bytes::Of({152, 190, 9}), std::nullopt}, Case{bytes::Of({152, 190, 9, 3, 0}), std::nullopt},
                          Case{bytes::Of({151, 190, 9, 3}), std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(ReadTableLeave(c.message), c.line) << c.message.size() << " bytes";
    }
}
