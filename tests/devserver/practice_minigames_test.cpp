// The practice server's readers of the mini-game requests: the start and end requests byte for byte, the
// skill award with its check byte, the notice that grants it, and the game-master flag of the role data.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_events.h"
#include "devserver/practice_minigames.h"
#include "devserver/practice_world.h"

namespace {

constexpr uint32_t Seed = 0x1234567;

std::string Award(uint8_t kind, uint8_t value, uint32_t sequence = 9) {
    std::string m(1, char(110));
    bytes::PutU32(m, sequence);
    m.push_back(char(kind));
    m.push_back(char(value));
    m.push_back(char(PracticeCheckByte(m, Seed)));
    return m;
}

TEST(PracticeMiniGames, StartAndEndRequestsAreReadByteForByte) {
    EXPECT_EQ(ReadMiniGameRequest(std::string{char(138), char(15)}), "mini-game start read: 8a 0f");
    EXPECT_EQ(ReadMiniGameRequest(std::string{char(138), char(19)}), "mini-game end read: 8a 13");
    for (const std::string& other : {std::string{char(138), char(6)}, std::string{char(138), char(15), char(0)},
                                     std::string{char(138)}, std::string{char(110), char(15)}})
        EXPECT_FALSE(ReadMiniGameRequest(other).has_value()) << other.size();
}

TEST(PracticeMiniGames, AnAwardIsTakenOnlyWithItsKindAndCheckByte) {
    const auto a = ReadSkillAward(Award(4, 1), Seed);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->sequence, 9u);
    EXPECT_EQ(a->kind, 4);
    EXPECT_EQ(a->value, 1);
    EXPECT_EQ(DescribeSkillAward(*a, Award(4, 1)).find("kind 4 value 1, bytes 6e 09 00 00 00 04 01"), 18u);
    EXPECT_TRUE(ReadSkillAward(Award(11, 255), Seed).has_value());

    std::string badCheck = Award(4, 1);
    badCheck.back() = char(badCheck.back() + 1);
    const std::string refused[] = {Award(0, 1), Award(12, 1), badCheck, Award(4, 1).substr(0, 7), Award(4, 1) + '\0'};
    for (const std::string& m : refused) EXPECT_FALSE(ReadSkillAward(m, Seed).has_value()) << m.size();
    EXPECT_FALSE(ReadSkillAward(Award(4, 1), Seed + 1).has_value());  // another link's check values

    const std::string notice = SkillAwardNotice(*a);
    ASSERT_GT(notice.size(), 2u);
    EXPECT_EQ(notice.substr(0, 2), (std::string{char(20), char(3)}));
    EXPECT_EQ(notice.substr(2), SkillAwardNoticeText(*a));
}

TEST(PracticeMiniGames, AGameMasterEntersWithTheRoleFlagSet) {
    const std::string plain = EnterWorldMessage(7, ThePracticeWorld(), 10, 20);
    const std::string master = EnterWorldMessage(7, ThePracticeWorld(), 10, 20, true);
    ASSERT_EQ(plain.size(), master.size());
    // The flag is the stats tail's second byte: 20 bytes of the tail follow it.
    const size_t flag = plain.size() - 21;
    EXPECT_EQ(plain[flag], 0);
    EXPECT_EQ(master[flag], 1);
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != master[i];
    EXPECT_EQ(differing, 1u);
}

}  // namespace
