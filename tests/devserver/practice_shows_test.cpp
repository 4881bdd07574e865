// The practice server's show commands: what it sends, byte for byte, and lines it leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_shows.h"

namespace {

std::string Said(const std::string& text) { return std::string(1, '\x02') + text + std::string(2, '\0'); }

TEST(PracticeShows, CommandsSendTheirMessagesExactly) {
    const PracticeShowAnswer chest = AnswerShowCommand(Said("open #chest"), 7, 9, 300, 200);
    ASSERT_EQ(chest.messages.size(), 1u);
    // 169/211, mode 0, origin (300, 200), then item, amount, kind and landing point per item
    EXPECT_EQ(chest.messages[0], std::string("\xA9\xD3\x00\x2C\x01\xC8\x00"
                                             "\x99\x79\x01\x00\x00\x54\x01\xC8\x00"
                                             "\x98\x79\x01\x00\x00\x04\x01\xDC\x00"
                                             "\x99\x79\x02\x00\x00\x2C\x01\xF0\x00", 34));
    EXPECT_EQ(chest.log.substr(0, 22), "show sent: A9 D3 00 2C");
    const PracticeShowAnswer fire = AnswerShowCommand(Said("#fireworks"), 7, 9, 300, 200);
    ASSERT_EQ(fire.messages.size(), 2u);
    EXPECT_EQ(fire.messages[0], std::string("\xB1\x01\x68\x01\x00\x00\xC8\x00\x00\x00\x02\x03", 12));
    EXPECT_EQ(fire.messages[1], std::string("\xB1\x04", 2));
    const PracticeShowAnswer wedding = AnswerShowCommand(Said("#wedding"), 7, 9, 0, 0);
    ASSERT_EQ(wedding.messages.size(), 1u);
    EXPECT_EQ(wedding.messages[0], std::string("\xAE\x06\x07\x00\x00\x00\x09\x00\x00\x00", 10));
    // a chest at the map's edge lands its items on the edge, not past it
    const PracticeShowAnswer edge = AnswerShowCommand(Said("#chest"), 7, 7, 0, 0);
    EXPECT_EQ(edge.messages[0].substr(21, 4), std::string("\x00\x00\x14\x00", 4));  // (-40, 20) → (0, 20)
    for (const std::string& other : {Said("#chest now"), std::string("\x09#chest"), std::string(), Said("#chest").substr(0, 1)})
        EXPECT_TRUE(AnswerShowCommand(other, 7, 9, 1, 1).messages.empty());
}

}  // namespace
