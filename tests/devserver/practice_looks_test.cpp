// The practice server's looks commands driven through the client's own message handlers: the action
// codes land on the speaker's character, and repeated stock lines run the portable stall up to its cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/global.h"
#include "devserver/practice_looks.h"
#include "handlers/routing.h"
#include "world/zor_manmanager.h"

namespace {

void DeliverLooks(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) {
        ASSERT_GE(m.size(), 2u);
        RouteMessage(static_cast<uint8_t>(m[0]), m.substr(1));
    }
}

TEST(PracticeLooks, ActionCodesReachTheSpeakersCharacter) {
    Made<Tzor_ManManager> men;
    Tzor_Man& man = *men->GetMan(men->AddMan(4711));
    const auto answer = AnswerPracticeLooks(4711, std::string("\x04\x01", 2) + "/actions 1 5 3");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->toSpeaker.empty());
    DeliverLooks(answer->toEveryone);
    EXPECT_EQ(std::tuple(man.MarkA, man.MarkB, man.MarkC), std::tuple(1, 5, 3));
    for (const char* bad : {"/actions 1 2", "/actions 1 2 256", "/actions 1 2 3x", "hello", "/stallstock 0",
                            "/stallstock 70000"})
        EXPECT_FALSE(AnswerPracticeLooks(4711, bad)) << bad;
}

// The client's reading of these lines is held in the stall message tests (they need the item table).
TEST(PracticeLooks, StockLinesAreOnePortableStockEntry) {
    const auto answer = AnswerPracticeLooks(1, "/stallstock 600");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->toEveryone.empty());
    EXPECT_EQ(answer->toSpeaker, std::vector<std::string>{std::string("\xBD\x29\xF9\x2A\x00\x00\x58\x02\x32", 9)});
}

}  // namespace
