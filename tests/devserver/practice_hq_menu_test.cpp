// The practice server's readers of the headquarters menu's and the holy beast's requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_hq_menu.h"

namespace {

TEST(PracticeHqMenu, RequestsAreReadStrictlyAndTheLeaderDecides) {
    struct Case {
        const char* name;
        std::string message;
        bool leader;
        size_t replies;
        const char* log;  // a part of the log line; empty: not one of these requests
    };
    const Case cases[] = {
        {"ring", bytes::Of({148, 20}), true, 0, "headquarters ring asked [94 14]"},
        {"ring with a tail", bytes::Of({148, 20, 1}), true, 0, "refused: not 2 bytes"},
        {"necklace and stone", bytes::Of({150, 200, 0xE6, 0x5D, 1, 0, 1, 0x09, 0xAC, 0, 0, 1}), true, 0,
         "necklace 24038 stone 44041"},
        {"a stone as the necklace", bytes::Of({150, 200, 0x09, 0xAC, 1, 0, 1, 0x09, 0xAC, 0, 0, 1}), true, 0,
         "refused: no necklace"},
        {"necklace cut short", bytes::Of({150, 200, 0xE6, 0x5D}), true, 0, "refused: not 12 bytes"},
        {"upgrade by the leader", bytes::Of({155, 31, 3}), true, 1, "beast upgraded to level 2"},
        {"upgrade by a member", bytes::Of({155, 31, 3}), false, 0, "refused: not the leader"},
        {"unit 10000", bytes::Of({155, 32, 0x10, 0x27, 0, 0}), true, 2, "feeding unit value 10000"},
        {"unit 10001", bytes::Of({155, 32, 0x11, 0x27, 0, 0}), true, 0, "refused: outside 1..10000"},
        {"unit by a member", bytes::Of({155, 32, 1, 0, 0, 0}), false, 0, "refused: not the leader"},
        {"feeding data", bytes::Of({155, 33}), true, 1, "feeding data asked"},
        {"feed items", bytes::Of({155, 34, 0xC9, 0xAF, 3, 0}), true, 1, "fed 3 of item 45001"},
        {"feed nothing", bytes::Of({155, 34, 0xC9, 0xAF, 0, 0}), true, 0, "refused: no item or no count"},
        {"another 155", bytes::Of({155, 4, 1, 2, 3}), true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeHqMenu hq;
        hq.isLeader = [&](int32_t) { return c.leader; };
        const PracticeHqMenuAnswer a = hq.Answer(7, c.message);
        EXPECT_EQ(a.replies.size(), c.replies);
        if (*c.log == 0) {
            EXPECT_TRUE(a.log.empty()) << a.log;
        } else {
            EXPECT_NE(a.log.find(c.log), std::string::npos) << a.log;
        }
    }
}

TEST(PracticeHqMenu, FeedingAnswersCarryTheAmountAndTheNewTotal) {
    PracticeHqMenu hq;
    hq.feedingTotal = 1000;
    const PracticeHqMenuAnswer a = hq.Answer(7, bytes::Of({155, 32, 0xF4, 0x01, 0, 0}));
    const std::string tail = bytes::Of({0xF4, 0x01, 0, 0, 0xDC, 0x05, 0, 0});
    EXPECT_EQ(a.replies, (std::vector<std::string>{bytes::Of({169, 53}) + tail, bytes::Of({169, 54}) + tail}));
    // Five upgrades stop at level 5 and tell all eight headquarters.
    for (int i = 0; i < 5; ++i) hq.Answer(7, bytes::Of({155, 31, 3}));
    const std::string levels = hq.Answer(7, bytes::Of({155, 31, 3})).replies.at(0);
    ASSERT_EQ(levels.size(), 2u + 8 * 3);
    EXPECT_EQ(levels.substr(0, 5), bytes::Of({169, 51, 1, 1, 5}));
    EXPECT_EQ(levels.substr(23), bytes::Of({8, 1, 5}));
}

}  // namespace
