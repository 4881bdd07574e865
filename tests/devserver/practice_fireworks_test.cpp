// The practice server's own reader of the client's firework request and its show commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_festival.h"
#include "devserver/practice_fireworks.h"
#include "devserver/practice_shows.h"

namespace {

std::string PfwRequest(uint8_t mode, uint8_t random, uint8_t effect, uint8_t nearby, const std::string& text) {
    std::string m{char(142), static_cast<char>(mode)};
    bytes::PutU16(m, 37012);
    bytes::PutU16(m, 0);
    m.push_back(char(200));
    bytes::PutU32(m, 640);
    bytes::PutU32(m, 480);
    m += std::string{static_cast<char>(random), static_cast<char>(effect), char(0x5A), static_cast<char>(nearby)};
    for (int i = 0; i < nearby; ++i) bytes::PutI32(m, 100 + i);
    return m + text;
}

std::string PfwPoint(uint8_t kind, uint8_t first, uint8_t second) {
    std::string m{char(177), static_cast<char>(kind)};
    bytes::PutU32(m, 640);
    bytes::PutU32(m, 480);
    return m + std::string{static_cast<char>(first), static_cast<char>(second)};
}

TEST(PracticeFireworks, RequestsArePassedOnToTheOthersAsTheMapShowsThem) {
    struct Case {
        std::string request, relayed;
    };
    const Case cases[] = {
        {PfwRequest(1, 3, 7, 0, ""), PfwPoint(1, 7, 3)},               // a burst: pattern, then colours
        {PfwRequest(2, 4, 6, 2, "ab"), PfwPoint(2, 4, 0) + "ab"},      // a text: its colour, then the text
        {PfwRequest(5, 2, 3, 1, ""), PfwPoint(5, 2, 3)},               // a screen show: its theme last
    };
    for (const Case& c : cases) {
        const PracticeFireworkAnswer a = AnswerPracticeFirework(c.request);
        ASSERT_EQ(a.toOthers.size(), 1u);
        EXPECT_EQ(a.toOthers[0], c.relayed);
        EXPECT_TRUE(a.toSpeaker.empty());
        EXPECT_NE(a.log.find("8e 0"), std::string::npos) << a.log;  // the exact bytes read
    }
    // cut short (the nearby list runs past the end) or of an unknown mode: logged, nothing passed on
    std::string cut = PfwRequest(2, 4, 6, 3, "");
    cut.resize(cut.size() - 2);
    for (const std::string& bad : {cut, PfwRequest(9, 1, 1, 0, "")}) {
        const PracticeFireworkAnswer a = AnswerPracticeFirework(bad);
        EXPECT_TRUE(a.toOthers.empty());
        EXPECT_FALSE(a.log.empty());
    }
}

TEST(PracticeFireworks, ShowerAndRiddleCommandsAndALanternClick) {
    const PracticeFireworkAnswer shower = AnswerPracticeFireworkChat(std::string("\x02") + PracticeShowerCommand, 7, 10, 1000);
    ASSERT_EQ(shower.toSpeaker.size(), 1u);
    EXPECT_EQ(shower.toSpeaker[0].size(), 3u + 12 * 6);
    EXPECT_EQ(shower.toSpeaker[0].substr(0, 3), std::string("\xB8\x04\x02"));
    EXPECT_EQ(bytes::GetU16(shower.toSpeaker[0], 5), 0);  // a point left of the map's edge stays on it

    const PracticeFireworkAnswer riddles = AnswerPracticeFireworkChat(std::string("\x02") + PracticeRiddlesCommand, 7, 10, 10);
    ASSERT_EQ(riddles.toSpeaker.size(), 2u);
    EXPECT_EQ(riddles.toSpeaker[1].size(), 2u + 40);
    EXPECT_EQ(bytes::GetU16(riddles.toSpeaker[1], 2 + 8), 0);  // lantern 5 answered already

    // walking into the lantern hall brings the same lanterns; any other map brings none
    EXPECT_EQ(PracticeLanternFestivalOnEntry(PracticeLanternFestivalMap), riddles.toSpeaker);
    EXPECT_TRUE(PracticeLanternFestivalOnEntry(103).empty());

    EXPECT_TRUE(AnswerPracticeFireworkChat(std::string("\x02") + "hello", 7, 10, 10).log.empty());
    const PracticeFireworkAnswer click = AnswerPracticeFirework(std::string{char(148), char(15), char(6)});
    ASSERT_EQ(click.toSpeaker.size(), 1u);
    EXPECT_EQ(click.toSpeaker[0], (std::string{char(181), char(22), char(6), char(1)}));
}

// The festival's schedule: the shower a second after the player came into the lantern hall, the chest
// beside him once the bags are down, each once; walking out first drops what was still to come.
TEST(PracticeFireworks, TheLanternHallsFestivalShowersThenThrowsTheChestOnItsSchedule) {
    PracticeFestival f;
    f.Entered(PracticeLanternFestivalMap, 400, 300, 10000);
    EXPECT_TRUE(f.Due(10000 + PracticeFestival::ShowerAfterMs - 1).empty());
    const std::vector<std::string> shower = f.Due(10000 + PracticeFestival::ShowerAfterMs);
    ASSERT_EQ(shower.size(), 1u);
    EXPECT_EQ(shower[0], PracticeMoneyShower(400, 300, PracticeFestivalBags[0], PracticeFestivalBags[1]));
    EXPECT_EQ(bytes::GetU16(shower[0], 9), PracticeFestivalBags[1]);  // the bags take turns
    EXPECT_EQ(shower[0].substr(0, 3), std::string("\xB8\x04\x02"));
    EXPECT_TRUE(f.Due(10000 + PracticeFestival::ChestAfterMs - 1).empty());
    const std::vector<std::string> chest = f.Due(10000 + PracticeFestival::ChestAfterMs);
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0].substr(0, 3), std::string("\xA9\xD3\x00", 3));
    EXPECT_EQ(bytes::GetU16(chest[0], 3), 480);  // two steps east of the entry point
    EXPECT_EQ(bytes::GetU16(chest[0], 5), 300);
    EXPECT_EQ(chest[0], PracticeChestThrown(480, 300, PracticeFestivalChestItems()));
    EXPECT_TRUE(f.Due(60000).empty());

    PracticeFestival left;
    left.Entered(PracticeLanternFestivalMap, 400, 300, 0);
    left.Entered(103, 400, 300, 500);
    EXPECT_TRUE(left.Due(60000).empty());
    EXPECT_TRUE(IsPracticeFestivalAccount("testerfestival"));
    EXPECT_FALSE(IsPracticeFestivalAccount("testerlantern"));
}

TEST(PracticeFireworks, ARiddlesAnswerIsJudgedByTheSharedPlaceRule) {
    // 1013 mod 5 + 1 = 4 with the first addend 3; a value landing on 5 falls back to the second table
    EXPECT_EQ(PracticeRiddlePlace(1010, 1), 4);
    EXPECT_EQ(PracticeRiddlePlace(1, 1), (1 + 7) % 3 + 2);
    EXPECT_EQ(PracticeRiddlePlace(1010, 0), 0);
    EXPECT_EQ(PracticeRiddlePlace(1010, 11), 0);
    const int32_t value = 1010;
    const auto right = static_cast<char>(PracticeRiddlePlace(value, PracticeRiddleCode));
    const auto answer = [](char lantern, char chosen) { return std::string{char(148), char(16), lantern, chosen}; };

    const PracticeFireworkAnswer solved = AnswerPracticeFirework(answer(6, right), 77, value);
    std::string expected{char(181), char(23), char(6)};
    bytes::PutU32(expected, 77);
    bytes::PutU16(expected, PracticeRiddlePrize);
    ASSERT_EQ(solved.toSpeaker.size(), 1u);
    EXPECT_EQ(solved.toSpeaker[0], expected);
    EXPECT_TRUE(solved.toOthers.empty());

    // a wrong place, giving up (0) and a lantern the hall doesn't have solve nothing, but are logged
    for (const std::string& m : {answer(6, char(right % 4 + 1)), answer(6, 0), answer(21, right), answer(0, right)}) {
        const PracticeFireworkAnswer a = AnswerPracticeFirework(m, 77, value);
        EXPECT_TRUE(a.toSpeaker.empty());
        EXPECT_NE(a.log.find("not solved"), std::string::npos) << a.log;
    }
    EXPECT_TRUE(AnswerPracticeFirework(std::string{char(148), char(16), char(6)}, 77, value).log.empty());  // cut short
}

}  // namespace
