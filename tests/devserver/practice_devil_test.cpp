// The practice server's little devil: the chat command hands out the devil and its foods, the first name
// brings the devil's values, a food raises hunger to its ceiling and growth, and what the game server
// would not take is refused without an answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_devil.h"

namespace {

std::string PdBytes(std::initializer_list<int> b) { return bytes::Of(b); }

TEST(PracticeDevil, TheCommandGivesTheDevilAndNamingBringsItsValues) {
    PracticeDevil devil;
    constexpr int32_t Own = 4201;
    const PracticeDevil::Answer given = devil.Chat(Own, "/littledevil");
    EXPECT_EQ(given.replies, (std::vector<std::string>{PdBytes({119, 0xE6, 0xAF, 0, 0, 1, 1}),
                                                       PdBytes({119, 0xBC, 0xB3, 0, 0, 1, 3})}));
    EXPECT_TRUE(devil.Chat(Own, "hello").log.empty());

    // A food before the first name, and names of no byte or eleven bytes, get no answer.
    const std::string food = PdBytes({151, 43, 0xBC, 0xB3, 0, 0, 1});
    EXPECT_TRUE(devil.Request(Own, food).replies.empty());
    EXPECT_TRUE(devil.Request(Own, PdBytes({151, 40})).replies.empty());
    EXPECT_TRUE(devil.Request(Own, PdBytes({151, 40}) + "abcdefghijk").replies.empty());

    const PracticeDevil::Answer named = devil.Request(Own, PdBytes({151, 40}) + "Gui");
    EXPECT_EQ(named.replies, (std::vector<std::string>{PdBytes({183, 51}) + "Gui", PdBytes({183, 50, 1, 0, 0}),
                                                       PdBytes({183, 50, 6, 100, 0, 0, 0}),
                                                       PdBytes({183, 50, 2, 100, 0, 0, 0}),
                                                       PdBytes({183, 50, 5, 0, 0, 0, 0}), PdBytes({183, 50, 3, 12})}));
    EXPECT_EQ(devil.Request(Own, PdBytes({151, 42}) + "Kui").replies,
              std::vector<std::string>{PdBytes({183, 51}) + "Kui"});

    // Two foods: hunger 18, then the ceiling 24; growth 24 and 48.
    EXPECT_EQ(devil.Request(Own, food).replies,
              (std::vector<std::string>{PdBytes({183, 50, 3, 18}), PdBytes({183, 50, 1, 24, 0})}));
    EXPECT_EQ(devil.Request(Own, food).replies,
              (std::vector<std::string>{PdBytes({183, 50, 3, 24}), PdBytes({183, 50, 1, 48, 0})}));
    EXPECT_TRUE(devil.Request(Own, PdBytes({151, 43, 0x01, 0x2B, 0, 0, 1})).replies.empty());  // not a food
    EXPECT_TRUE(devil.Request(Own, PdBytes({151, 43, 0x8C})).replies.empty());                // cut short

    // Discarded: the next food has no devil to feed.
    EXPECT_FALSE(devil.Request(Own, PdBytes({151, 41})).log.empty());
    EXPECT_TRUE(devil.Request(Own, food).replies.empty());
}

}  // namespace
