// The practice server's battles between players: which battle requests name a player, and the opening
// messages of the duel for its two fighters and a watcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_battle.h"

namespace {

// The ids are small positive numbers that fit in 16 bits, so the & 0xFFFF checks further down
// still compare the whole id.
constexpr int32_t A = 5001, B = 5002, W = 5003;

// 48 as the client builds it: target, the six request bytes, battleground, seed, scene object, extra,
// sequence and check byte.
std::string Request(int32_t target, uint8_t option, uint16_t object = 0) {
    // Offsets in the finished message: type at 0, target at 1, the option as the last of six bytes
    // at 10, the scene object at 19 and 20, 28 bytes in all.
    std::string m(1, char(48));
    bytes::PutI32(m, target);
    m += bytes::Of({1, 1, 1, 0, 0, option});
    bytes::PutU32(m, 0);
    bytes::PutU32(m, 77);
    bytes::PutU16(m, object);
    bytes::PutU16(m, 0);
    bytes::PutU32(m, 1);
    m.push_back(0);
    return m;
}

TEST(PracticePlayerBattle, OnlyARequestNamingAPlayerIsAPlayerBattle) {
    const auto read = ReadPlayerBattleRequest(Request(B, 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->target, B);
    EXPECT_EQ(read->option, 1);
    EXPECT_EQ(ReadPlayerBattleRequest(Request(B, 6))->option, 6);
    // Each row departs from the accepted request in its target, object, length or type. Cutting at
    // 20 bytes keeps offsets 0 to 19, which leaves just the first half of the scene object.
    struct Case {
        const char* what;
        std::string message;
    } refused[] = {
        {"an event battle's scene object", Request(0, 1, 4)},
        {"no target", Request(0, 1)},
        {"a unit", Request(100000001, 1)},
        {"a negative id", Request(-5, 1)},
        {"cut inside the scene object", Request(B, 1).substr(0, 20)},
        {"another type", std::string(1, char(49)) + Request(B, 1).substr(1)},
    };
    for (const Case& c : refused) EXPECT_FALSE(ReadPlayerBattleRequest(c.message)) << c.what;
}

TEST(PracticePlayerBattle, BothFightersGetTheDuelAndTheWatcherLooksOn) {
    const auto fighter = [](const std::vector<std::string>& messages) {
        std::vector<uint8_t> types;
        for (const std::string& m : messages) types.push_back(static_cast<uint8_t>(m[0]));
        return types;
    };
    // The first argument is the receiver, and the next two name the pair in the same order for
    // everyone, which is why one roster can be expected in all three lists.
    const std::vector<std::string> a = PracticePlayerDuelStart(A, A, B, 103);
    const std::vector<std::string> b = PracticePlayerDuelStart(B, A, B, 103);
    const std::vector<std::string> w = PracticePlayerWatchStart(W, A, B, 103);
    // The fighters' list ends with a 213 that the watcher does not get.
    EXPECT_EQ(fighter(a), (std::vector<uint8_t>{209, 235, 220, 213}));
    EXPECT_EQ(fighter(w), (std::vector<uint8_t>{209, 235, 220}));
    for (const auto* start : {&a, &b, &w}) {
        const std::string& m = start->front();
        // A fatal check, since the reads below go up to offset 12.
        ASSERT_EQ(m.size(), 25u);
        EXPECT_EQ(bytes::GetU32(m, 3), PracticePlayerDuelNumber);
        EXPECT_EQ(static_cast<uint8_t>(m[9]), 1) << "no NPC is fought";
        EXPECT_EQ(static_cast<uint8_t>(m[10]), 1) << "mode 1";
        EXPECT_EQ(static_cast<uint8_t>((*start)[1][1]), 0) << "no client drives units";
        // The same roster for all: the asker in camp 1, the other in camp 2.
        EXPECT_EQ((*start)[2], a[2]);
    }
    EXPECT_EQ(static_cast<uint8_t>(a[0][12]), 0);
    EXPECT_EQ(static_cast<uint8_t>(w[0][12]), 6) << "the watcher's participation";
    // The opening message carries the low half of its receiver's own id, so it differs between the
    // fighters.
    EXPECT_EQ(bytes::GetU16(a[0], 1), A & 0xFFFF);
    EXPECT_EQ(bytes::GetU16(b[0], 1), B & 0xFFFF);
    const std::string& roster = a[2];
    // Three head bytes, then two 20-byte entries starting at 3 and 23. The camp follows the
    // four-byte id, hence offsets 7 and 27.
    ASSERT_EQ(roster.size(), 3u + 2 * 20);
    EXPECT_EQ(bytes::GetI32(roster, 3), A);
    EXPECT_EQ(static_cast<uint8_t>(roster[7]), 1);
    EXPECT_EQ(bytes::GetI32(roster, 23), B);
    EXPECT_EQ(static_cast<uint8_t>(roster[27]), 2);
}

}  // namespace
