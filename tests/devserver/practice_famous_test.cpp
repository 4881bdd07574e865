/*
 * Drives the practice server's camp match through its chat command and its requests, checking the
 * relayed bytes and the log. The fixture opens a match for player 10 at time 0 before each test,
 * so both tests start from the same state. One test takes that match from joining through the
 * choice of battlefield to the start; the other spends a player's war chest. Requests change the
 * shared state, so their order matters within a test.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_famous.h"

namespace {

std::string FamousChatLine(const std::string& text) { return std::string{char(3), char(1)} + text; }
std::string Req(std::initializer_list<int> b) { return bytes::Of(b); }

struct Famous : ::testing::Test {
    PracticeFamous famous;
    // Player 10 opens match 1 while 20 and 30 are in the world.
    void SetUp() override {
        // The invitation carries the number 300 as 0x2C, 0x01 and, for the two others, the
        // opener's id in four bytes. If an ASSERT fails here, the test body is not run.
        const auto opened = famous.Chat(10, FamousChatLine("/famousopen"), {20, 30}, 0);
        ASSERT_EQ(opened.relays.size(), 2u);
        EXPECT_EQ(opened.relays[0].message, Req({50, 32, 1, 1, 0x2C, 0x01}));
        EXPECT_EQ(opened.relays[1].message, Req({50, 33, 1, 0x2C, 0x01, 10, 0, 0, 0, 1}));
        EXPECT_EQ(opened.relays[1].ids, (std::vector<int32_t>{20, 30}));
    }
};

TEST_F(Famous, MatchRequestsAnswerOnlyTheirMatchAndItsOpener) {
    struct Case {
        const char* what;
        int32_t sender;
        std::string request;
        int64_t now;
        std::string answer;  // the first relay; empty: nothing sent
        const char* log;     // the log's start
    };
    // The rows share one match and build on each other. Player 20 is refused the second time
    // because the first row put him in camp 2, while 30, turned away without a camp, is still free
    // to come too late at 300'000. Player 40 was not in the world at the opening. The start comes
    // near the end because it closes the match to the last row.
    const Case cases[] = {
        {"join camp 2", 20, Req({49, 0x18, 1, 2}), 1000, Req({50, 34, 1, 20, 0, 0, 0, 2}), "famous join 31 18 01 02"},
        {"again", 20, Req({49, 0x18, 1, 3}), 1000, "", "famous request refused (already in a camp)"},
        {"no camp", 30, Req({49, 0x18, 1, 0}), 1000, Req({50, 41}), "famous join without a camp"},
        {"no such match", 30, Req({49, 0x18, 2, 1}), 1000, "", "famous request refused (no such match)"},
        {"outsider", 40, Req({49, 0x18, 1, 1}), 1000, "", "famous request refused (not of this match)"},
        {"too late", 30, Req({49, 0x18, 1, 1}), 300'000, Req({50, 34, 3}), "famous join too late"},
        {"field by member", 20, Req({49, 0x1A, 1, 0xD7, 0x06}), 1000, "", "famous request refused (battlefield)"},
        {"field 1752", 10, Req({49, 0x1A, 1, 0xD8, 0x06}), 1000, "", "famous request refused (no such battlefield)"},
        {"field 1751", 10, Req({49, 0x1A, 1, 0xD7, 0x06}), 1000, Req({50, 36, 0xD7, 0x06}), "famous battlefield 31 1a 01 d7 06"},
        {"start by member", 20, Req({49, 0x1B, 1, 2}), 1000, "", "famous request refused (cancel or start)"},
        {"start", 10, Req({49, 0x1B, 1, 2}), 1000, Req({50, 37}), "famous start 31 1b 01 02"},
        {"after the start", 20, Req({49, 0x19, 1}), 1000, "", "famous request refused (no such match)"},
    };
    for (const Case& c : cases) {
        const auto out = famous.Request(c.sender, c.request, c.now);
        EXPECT_EQ(out.log.rfind(c.log, 0), 0u) << c.what << ": " << out.log;
        EXPECT_EQ(out.relays.empty() ? std::string() : out.relays[0].message, c.answer) << c.what;
    }
    // A message that doesn't begin with 49 leaves the log empty, whereas a refused request is
    // logged.
    EXPECT_TRUE(famous.Request(20, Req({2, 1, 0}), 0).log.empty()) << "not the event's";
}

TEST_F(Famous, WarChestSpendsWithinItsAmount) {
    // 600 to start: fighter 19 (250), item 28202 (300), then 50 left and item 28168 (150) is refused.
    EXPECT_EQ(famous.Request(20, Req({49, 0x1C, 2, 0xA2, 0xE2}), 0).log, "famous hire 31 1c 02 a2 e2");
    EXPECT_EQ(famous.Request(20, Req({49, 0x1C, 3, 0x2A, 0x6E}), 0).log, "famous purchase 31 1c 03 2a 6e");
    // 600 - 250 - 300 leaves 50. No camp was joined before, so spending doesn't depend on it.
    EXPECT_EQ(famous.chests.at(20), 50);
    EXPECT_EQ(famous.Request(20, Req({49, 0x1C, 3, 0x08, 0x6E}), 0).log, "famous war chest short 31 1c 03 08 6e");
    EXPECT_EQ(famous.chests.at(20), 50);
    // The ids next to valid ones, 28167 beside 28168 and 58020 near 58018, are unknown, and an id
    // of one byte fails on length. None of them may touch the 50.
    EXPECT_EQ(famous.Request(20, Req({49, 0x1C, 3, 0x07, 0x6E}), 0).log.rfind("famous request refused (no such item", 0), 0u);
    EXPECT_EQ(famous.Request(20, Req({49, 0x1C, 2, 0xA4, 0xE2}), 0).log.rfind("famous request refused (no such item", 0), 0u);
    EXPECT_EQ(famous.Request(20, Req({49, 0x1C, 2, 0x90}), 0).log.rfind("famous request refused (war chest length", 0), 0u);
    EXPECT_EQ(famous.chests.at(20), 50);
}

}  // namespace
