// The practice server's children: the own child's block and the list with a walker's child beside its
// parent, and its reader of the child commands.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_children.h"
#include "devserver/practice_walkers.h"

namespace {

TEST(PracticeChildren, EntryTellsTheOwnChildAndTheWalkersChildBesideItsParent) {
    PracticeWalkers walkers;
    ASSERT_FALSE(walkers.Walkers().empty());
    const auto sent = PracticeChildrenGreeting(77, 1000, 500, 400, walkers, 0);
    ASSERT_EQ(sent.size(), 2u);
    const std::string& block = sent[0];
    ASSERT_EQ(block.size(), 2u + 1777u);
    EXPECT_EQ(bytes::At(block, 0), 191);
    EXPECT_EQ(bytes::At(block, 1), 68);
    EXPECT_EQ(bytes::GetU32(block, 2 + 11), 30'000'077u);
    EXPECT_EQ(bytes::GetU16(block, 2 + 38), 500);
    EXPECT_EQ(bytes::GetU16(block, 2 + 40), 400);
    EXPECT_EQ(bytes::GetU16(block, 2 + 42), 1000);
    EXPECT_LE(bytes::At(block, 2 + 44), 16);

    const std::string& list = sent[1];
    ASSERT_EQ(list.size(), 2u + 2u + 39u);
    EXPECT_EQ(bytes::At(list, 1), 82);
    const PracticeWalker& w = walkers.Walkers().front();
    const auto [wx, wy] = walkers.Position(w, 0);
    const std::string entry = list.substr(4);
    EXPECT_EQ(bytes::GetU32(entry, 0), static_cast<uint32_t>(w.id + 30'000'000));
    EXPECT_EQ(bytes::At(entry, 29), 0);  // with its parent
    EXPECT_EQ(bytes::GetU16(entry, 33), wx);
    EXPECT_EQ(bytes::GetU16(entry, 35), wy);
}

TEST(PracticeChildren, ChildCommandsAreReadByTypeAndSubCode) {
    const auto work = ReadPracticeChildCommand(std::string("\xA4\x10\x01\x03\xD2\xAF", 6));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->subCode, 16);
    EXPECT_EQ(work->payload, std::string("\x01\x03\xD2\xAF", 4));
    EXPECT_FALSE(ReadPracticeChildCommand(std::string("\xA4", 1)));
    EXPECT_FALSE(ReadPracticeChildCommand(std::string("\xA5\x10", 2)));
    EXPECT_EQ(DescribePracticeChildCommand(*work), "child command 16: 01 03 d2 af");
    EXPECT_EQ(DescribePracticeChildCommand({29, {}}), "child command 29");
}

}  // namespace
