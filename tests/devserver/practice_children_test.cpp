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
    // The greeting is two messages whose order matters here: the own child's block, then the list
    // of the others. Each starts with a two-byte head, so the block offsets below are written as 2
    // plus the position inside the block.
    const auto sent = PracticeChildrenGreeting(77, 1000, 500, 400, walkers, 0, PracticeChildBook(77));
    ASSERT_EQ(sent.size(), 2u);
    const std::string& block = sent[0];
    ASSERT_EQ(block.size(), 2u + 1777u);
    EXPECT_EQ(bytes::At(block, 0), 191);
    EXPECT_EQ(bytes::At(block, 1), 68);
    // 30,000,077 is the parent's id 77 plus the child offset of 30,000,000; the walker's child
    // below follows the same rule.
    EXPECT_EQ(bytes::GetU32(block, 2 + 11), 30'000'077u);
    EXPECT_EQ(bytes::GetU16(block, 2 + 38), 500);
    EXPECT_EQ(bytes::GetU16(block, 2 + 40), 400);
    EXPECT_EQ(bytes::GetU16(block, 2 + 42), 1000);
    EXPECT_LE(bytes::At(block, 2 + 44), 16);

    const std::string& list = sent[1];
    // Two head bytes and two more bytes stand before the first 39-byte entry, which is why the
    // entry is cut out from position 4.
    ASSERT_EQ(list.size(), 2u + 2u + 39u);
    EXPECT_EQ(bytes::At(list, 1), 82);
    const PracticeWalker& w = walkers.Walkers().front();
    // The position is asked for at time 0, the same time the greeting was given. A walker's place
    // depends on the time, so the two must agree for the coordinates to match.
    const auto [wx, wy] = walkers.Position(w, 0);
    const std::string entry = list.substr(4);
    EXPECT_EQ(bytes::GetU32(entry, 0), static_cast<uint32_t>(w.id + 30'000'000));
    EXPECT_EQ(bytes::At(entry, 29), 0);  // with its parent
    EXPECT_EQ(bytes::GetU16(entry, 33), wx);
    EXPECT_EQ(bytes::GetU16(entry, 35), wy);
}

// The block is written from the child's book: a fresh book gives the starting items, a changed one what
// it holds now (a client that enters again sees what the commands left).
TEST(PracticeChildren, TheOwnChildsBlockCarriesAndWearsWhatTheBookHolds) {
    // Reads one five-byte item entry back into a PracticeChildItem, so that an unused place, all
    // zeros, compares equal to a default one.
    const auto entryAt = [](const std::string& block, size_t at) {
        return PracticeChildItem{bytes::GetU16(block, at), bytes::GetU16(block, at + 2), bytes::At(block, at + 4)};
    };
    PracticeChildBook book(77);
    // This call returns the bare block of 1777 bytes without the two-byte head, so the offsets
    // here need no 2 added.
    std::string block = PracticeOwnChildBlock(77, 1000, 500, 400, book);
    ASSERT_EQ(block.size(), 1777u);
    ASSERT_EQ(book.child, PracticeChildStartItems);
    // Carried items start at 144 and take five bytes each, so the second is at 149. The place
    // after the last one must read as empty.
    for (size_t i = 0; i < PracticeChildStartItems.size(); ++i) EXPECT_EQ(entryAt(block, 144 + 5 * i), PracticeChildStartItems[i]);
    EXPECT_EQ(entryAt(block, 144 + 5 * PracticeChildStartItems.size()), PracticeChildItem{});

    book.child = {{11901, 3, 9}};
    book.worn[0] = {101, 0, 1};
    book.worn[8] = {109, 2, 3};
    block = PracticeOwnChildBlock(77, 1000, 500, 400, book);
    // Worn items start at 99, five bytes each: place 8 is at 99 + 40 = 139 and ends at 144,
    // exactly where the carried items begin. A tenth worn place would run into them.
    EXPECT_EQ(entryAt(block, 99), book.worn[0]);
    EXPECT_EQ(entryAt(block, 99 + 5 * 8), book.worn[8]);
    EXPECT_EQ(entryAt(block, 144), book.child[0]);
    // The book now carries a single item, so the second place must be empty and show nothing of
    // the starting items written before.
    EXPECT_EQ(entryAt(block, 149), PracticeChildItem{});

    // A full book writes its entries and no byte past the block.
    book.child.assign(PracticeChildBook::ChildRoom, PracticeChildItem{7, 7, 7});
    block = PracticeOwnChildBlock(77, 1000, 500, 400, book);
    ASSERT_EQ(block.size(), 1777u);
    // With every place taken, the last entry starts at 144 + 5 * (ChildRoom - 1). The unchanged
    // block size shows that the list did not make it grow.
    EXPECT_EQ(entryAt(block, 144 + 5 * (PracticeChildBook::ChildRoom - 1)), (PracticeChildItem{7, 7, 7}));
}

TEST(PracticeChildren, ChildCommandsAreReadByTypeAndSubCode) {
    // The first byte, 0xA4 (164), is the type and the second the sub-code; the rest is the
    // payload. The explicit lengths keep string literals with zero bytes whole in these tests.
    const auto work = ReadPracticeChildCommand(std::string("\xA4\x10\x01\x03\xD2\xAF", 6));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->subCode, 16);
    EXPECT_EQ(work->payload, std::string("\x01\x03\xD2\xAF", 4));
    EXPECT_FALSE(ReadPracticeChildCommand(std::string("\xA4", 1)));
    EXPECT_FALSE(ReadPracticeChildCommand(std::string("\xA5\x10", 2)));
    EXPECT_EQ(DescribePracticeChildCommand(*work), "child command 16: 01 03 d2 af");
    // Without a payload the description ends after the number, with no colon.
    EXPECT_EQ(DescribePracticeChildCommand({29, {}}), "child command 29");
}

}  // namespace

// --- travellers and inventory answers ---
namespace {

TEST(PracticeChildren, TravellersAndUpdatesAreLaidOutAsTheClientReadsThem) {
    const std::string list = PracticeTravelList({{30'000'050, 20, "小明", 5, 121, 40, 0}, {30'000'051, 20, "", 6, 1300, 0, 41001}});
    ASSERT_EQ(list.size(), 2u + 2u + 2u * 35u);
    EXPECT_EQ(bytes::At(list, 1), 101);
    // Entries are 35 bytes after four leading bytes, so the second starts at 39. An empty name
    // does not shorten its entry: the later fields keep their fixed places.
    const std::string second = list.substr(4 + 35);
    EXPECT_EQ(bytes::GetU32(second, 0), 30'000'051u);
    EXPECT_EQ(bytes::At(second, 29), 6);
    EXPECT_EQ(bytes::GetU16(second, 30), 1300);
    EXPECT_EQ(bytes::GetU16(second, 33), 41001);
    EXPECT_EQ(bytes::At(list.substr(4), 32), 40);
    const std::string update = PracticeTravelUpdate(30'000'050, 642);
    // The update is the head 191, 83, then the child's id in four bytes and 642 in two, all
    // little-endian: 642 is 0x0282, sent as 82 02.
    EXPECT_EQ(update, std::string("\xBF\x53\xB2\xC3\xC9\x01\x82\x02", 8));
}

TEST(PracticeChildren, WorkRequestsAndSupplyAnswersAreReadStrictly) {
    // The payload is kind, area and a little-endian tool: D2 AF is 0xAFD2, or 45010. Kind 4
    // carries two more bytes for the seed, where A9 AC gives 44201.
    const auto wood = ReadPracticeWorkRequest({16, std::string("\x01\x03\xD2\xAF", 4)});
    ASSERT_TRUE(wood);
    EXPECT_EQ(wood->kind, 1);
    EXPECT_EQ(wood->area, 3);
    EXPECT_EQ(wood->tool, 45010);
    const auto farm = ReadPracticeWorkRequest({16, std::string("\x04\x02\xD6\xAF\xA9\xAC", 6)});
    ASSERT_TRUE(farm);
    EXPECT_EQ(farm->seed, 44201);
    // In order: a tool cut in half, kind 4 without its seed, an unknown kind 5, and a byte too
    // many after a complete request.
    for (const std::string& bad : {std::string("\x01\x03\xD2", 3), std::string("\x04\x02\xD6\xAF", 4),
                                   std::string("\x05\x02\xD6\xAF", 4), std::string("\x01\x03\xD2\xAF\x00", 5)})
        EXPECT_FALSE(ReadPracticeWorkRequest({16, bad}));
    EXPECT_FALSE(ReadPracticeWorkRequest({15, std::string("\x01\x03\xD2\xAF", 4)}));

    const std::string stack("\x59\x02\x07\x00\x04", 5);
    // The stack comes back unchanged behind the head 191, 93. It must be exactly five bytes, and
    // sub-code 10 gets no answer from this function.
    EXPECT_EQ(PracticeChildItemAnswer({27, stack}), std::string("\xBF\x5D", 2) + stack);
    EXPECT_FALSE(PracticeChildItemAnswer({27, stack.substr(0, 4)}));
    EXPECT_FALSE(PracticeChildItemAnswer({10, stack}));
}

}  // namespace
