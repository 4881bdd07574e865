// The practice server's wear messages, its timer and its chat commands.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_items_wear.h"

namespace {

TEST(PracticeItemsWear, TheTimerRunsOnlyWhenAskedAndReportsTheWornWeapon) {
    PracticeItemWear items;
    EXPECT_TRUE(items.Due(7, 0).empty());
    EXPECT_TRUE(items.Due(7, 100'000).empty()) << "off until asked";
    EXPECT_EQ(items.Chat(7, "/wear on").log, "items: the wear timer runs");
    items.Note(7, std::string{char(21), char(6), char(0xF9), char(0x2A), char(2), char(0), char(2)});  // 11001/2, 2 uses
    EXPECT_TRUE(items.Due(7, 1'000).empty());
    const std::vector<std::string> first = items.Due(7, 1'000 + PracticeWearPeriodMs);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], PracticeWearTick());
    EXPECT_EQ(first[1], PracticeDecay(1));
    EXPECT_EQ(first[2], PracticeDurability(11001, 2, 2, 1));
    EXPECT_EQ(items.Due(7, 1'000 + 2 * PracticeWearPeriodMs).back(), PracticeDurability(11001, 2, 1, 0));
    EXPECT_EQ(items.Due(7, 1'000 + 3 * PracticeWearPeriodMs).size(), 2u) << "the broken weapon is gone";
    items.Chat(7, "/wear off");
    EXPECT_TRUE(items.Due(7, 10'000'000).empty());
}

TEST(PracticeItemsWear, ChatCommands) {
    PracticeItemWear items;
    EXPECT_EQ(items.Chat(1, "/decay 3").replies, std::vector<std::string>{PracticeDecay(3)});
    EXPECT_EQ(items.Chat(1, "/wear").replies, std::vector<std::string>{PracticeWearTick()});
    EXPECT_TRUE(items.Chat(1, "/durability").replies.empty()) << "no weapon worn";
    const auto escort = items.Chat(1, "/escort").replies;
    ASSERT_EQ(escort.size(), 1u);
    EXPECT_EQ(escort[0], (std::string{char(119), char(0x2E), char(0xB8), 0, 0, 1, 1}));
    EXPECT_EQ(items.Chat(1, "/race").replies.size(), 2u);
    EXPECT_TRUE(items.Chat(1, "hello").log.empty());
    EXPECT_TRUE(items.Chat(1, "/wearing").log.empty());
}

}  // namespace
