// The practice lobby's own reader: what it takes from whom, and what it refuses without an answer.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_crossserver.h"

namespace practice_crossserver_test {

std::string B(std::initializer_list<int> b) { return bytes::Of(b); }

TEST(PracticeCrossServer, RequestsOfOthersAndMalformedOnesAreRefused) {
    PracticeCrossServer lobby;
    const std::vector<int32_t> everyone = {1, 2, 3};
    ASSERT_FALSE(lobby.Request(1, B({0x31, 0x27}) + "duel", everyone).empty());
    std::string join = B({0x31, 0x21});
    bytes::PutI32(join, 1);
    ASSERT_FALSE(lobby.Request(2, join, everyone).empty());
    struct Case {
        int32_t sender;
        std::string request;
    };
    std::string expelOwner = B({0x31, 0x25});
    bytes::PutI32(expelOwner, 1);
    expelOwner += char(1);
    const Case refused[] = {
        {3, B({0x31, 0x27}) + std::string(17, 'n')},  // a name of 17 bytes
        {3, B({0x31, 0x27})},                          // no name
        {2, B({0x31, 0x27}) + "again"},                // already in a game
        {2, B({0x31, 0x23, 2, 1})},                    // the camp of the owner's place
        {2, B({0x31, 0x23, 3, 2})},                    // no camp 3
        {2, B({0x31, 0x24, 2, 5})},                    // closing: not the owner
        {1, B({0x31, 0x24, 2, 1})},                    // the owner's own place is never closed
        {1, expelOwner},                               // nor is he expelled
        {1, B({0x31, 0x26, 7})},                       // no mode 7
        {1, B({0x31, 0x29})},                          // camp 2 empty, nobody confirmed
        {2, B({0x31, 0x2C, 17})},                      // no place 17
        {3, B({0x31, 0x22, 1})},                       // not in the game
    };
    for (const Case& c : refused) {
        EXPECT_TRUE(lobby.Request(c.sender, c.request, everyone).empty()) << PracticeCrossServerBytes(c.request);
        EXPECT_NE(lobby.log.back().find("refused"), std::string::npos);
    }
    EXPECT_TRUE(lobby.Request(1, B({0x32, 0x27}) + "x", everyone).empty());  // not the lobby's type
    EXPECT_EQ(lobby.games.at(1).Present(), 2);
    EXPECT_EQ(lobby.log.front(), "31 27 64 75 65 6C created");
}

TEST(PracticeCrossServer, RankingHoldsAThousandEntries) {
    PracticeCrossServer lobby;
    const auto relays = lobby.Chat(5, B({2, 1}) + "/crossrank");
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_EQ(relays[0].message.size(), 4u + 1000u * 59u);
    EXPECT_EQ(bytes::GetU16(relays[0].message, 2), 1000);
}

}  // namespace practice_crossserver_test
