// The practice server's own readers of the cabinet, jewel box and storage bag requests: what each
// answers, what it refuses without changing anything, and the dropped answer that leaves no trace.
#include <gtest/gtest.h>

#include "devserver/practice_cabinet.h"

namespace {

// The low byte goes first: 45001 is 0xAFC9, so it is sent as c9 af, the order the log line checked
// below shows.
std::string PctU16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
// The brace list keeps the zero byte after the 3; a plain literal with a zero in it would end
// there.
std::string PctChat(const std::string& line) { return std::string{char(3), 0} + line; }
// Eight bytes in all, with the uses byte last, so cutting a request to seven bytes below takes off
// exactly that byte.
std::string PctFurniture(uint8_t sub, uint8_t piece, uint16_t item, uint16_t value, uint8_t uses) {
    return std::string{char(157), char(sub), char(piece)} + PctU16(item) + PctU16(value) + char(uses);
}

// The steps share one cabinet, so their order matters: each count checked later rests on the items
// stored before it.
TEST(PracticeCabinet, StoresAndWithdrawsOnlyWhatItHolds) {
    PracticeCabinet c;
    const int32_t id = 77;
    // Nothing is answered for a piece that was never opened.
    EXPECT_TRUE(AnswerPracticeCabinet(c, id, PctFurniture(7, 4, 45001, 0, 5)).replies.empty());
    auto open = AnswerPracticeCabinet(c, id, PctChat("/cabinet 4"));
    ASSERT_EQ(open.replies.size(), 1u);
    EXPECT_EQ(open.replies[0], (std::string{char(187), 5, 4, 1}));
    auto stored = AnswerPracticeCabinet(c, id, PctFurniture(7, 4, 45001, 2, 5));
    EXPECT_EQ(stored.log, "cabinet store: 9d 07 04 c9 af 02 00 05");
    ASSERT_EQ(stored.replies.size(), 2u);
    // Storing gives two replies: the first carries the uses and a closing 1, the second repeats
    // sub-code and piece and leaves the uses out.
    EXPECT_EQ(stored.replies[0], std::string{char(11)} + PctU16(45001) + PctU16(2) + char(5) + char(1));
    EXPECT_EQ(stored.replies[1], (std::string{char(187), 7, 4} + PctU16(45001) + PctU16(2)));
    const auto contents = AnswerPracticeCabinet(c, id, std::string{char(157), 6, 4});
    ASSERT_EQ(contents.replies.size(), 1u);
    EXPECT_EQ(contents.replies[0], (std::string{char(187), 6, 4} + PctU16(45001) + PctU16(2) + char(5)));

    // The text in log is only the start of the expected line; the loop compares that many
    // characters and prints the whole line on failure.
    struct Refused {
        std::string request, log;
    } refused[] = {
        {PctFurniture(8, 4, 45001, 3, 5), "cabinet withdrawal refused (not stored)"},
        {PctFurniture(8, 5, 45001, 2, 5), "cabinet request refused (piece not open)"},
        {PctFurniture(7, 4, 45001, 2, 5).substr(0, 7), "cabinet request malformed"},
        {PctFurniture(7, 4, 45001, 2, 5) + "x", "cabinet request malformed"},
    };
    for (const Refused& r : refused) {
        const auto a = AnswerPracticeCabinet(c, id, r.request);
        EXPECT_EQ(a.log.substr(0, r.log.size()), r.log) << a.log;
        EXPECT_TRUE(a.replies.empty());
    }
    // With the item already stored, 39 more make 40. Each has its own value from 0 to 38, so no
    // two are alike.
    for (uint16_t v = 0; v < 39; ++v) AnswerPracticeCabinet(c, id, PctFurniture(7, 4, 28007, v, 1));
    EXPECT_EQ(c.accounts[id].pieces[4].size(), 40u);
    EXPECT_TRUE(AnswerPracticeCabinet(c, id, PctFurniture(7, 4, 28007, 99, 1)).replies.empty());  // the 41st

    // A dropped answer changes nothing.
    AnswerPracticeCabinet(c, id, PctChat("/cabinetdrop"));
    EXPECT_TRUE(AnswerPracticeCabinet(c, id, PctFurniture(8, 4, 45001, 2, 5)).replies.empty());
    EXPECT_EQ(c.accounts[id].pieces[4].size(), 40u);
    // The same request now succeeds, so the drop was used up by one request and the item had
    // stayed in place.
    const auto back = AnswerPracticeCabinet(c, id, PctFurniture(8, 4, 45001, 2, 5));
    ASSERT_EQ(back.replies.size(), 2u);
    EXPECT_EQ(back.replies[0], std::string{char(119)} + PctU16(45001) + PctU16(2) + char(5) + char(1));
    EXPECT_EQ(c.accounts[id].pieces[4].size(), 39u);
}

TEST(PracticeCabinet, JewelBoxKeepsFiveOfAKind) {
    PracticeCabinet c;
    // Sub-code 65 puts jewels in and 66 takes them out; the last byte is how many.
    const auto jewel = [](uint8_t sub, uint16_t item, uint8_t n) { return std::string{char(158), char(sub)} + PctU16(item) + char(n); };
    EXPECT_EQ(AnswerPracticeCabinet(c, 1, jewel(65, 59201, 3)).replies.size(), 1u);
    // 3 + 3 would be six. The request is refused whole, not filled up to five: taking four fails
    // below and taking three succeeds.
    EXPECT_TRUE(AnswerPracticeCabinet(c, 1, jewel(65, 59201, 3)).replies.empty());  // past five
    EXPECT_TRUE(AnswerPracticeCabinet(c, 1, jewel(65, 59301, 1)).replies.empty());  // not a jewel
    EXPECT_TRUE(AnswerPracticeCabinet(c, 1, jewel(66, 59201, 4)).replies.empty());
    const auto taken = AnswerPracticeCabinet(c, 1, jewel(66, 59201, 3));
    ASSERT_EQ(taken.replies.size(), 1u);
    EXPECT_EQ(taken.replies[0], (std::string{char(188), 81} + PctU16(59201) + char(3)));
    // Taking the last jewel removes the entry itself; a kind left with a count of zero would fail
    // here.
    EXPECT_TRUE(c.accounts[1].jewels.empty());
}

TEST(PracticeCabinet, StorageBagHoldsAHundred) {
    PracticeCabinet c;
    // Five bytes: item, value and uses. One request may carry many entries back to back after its
    // two leading bytes.
    const std::string entry = PctU16(28007) + PctU16(1) + char(1);
    std::string many{char(152), char(173)};
    for (int i = 0; i < 100; ++i) many += entry;
    EXPECT_EQ(AnswerPracticeCabinet(c, 1, many).replies.size(), 1u);
    EXPECT_TRUE(AnswerPracticeCabinet(c, 1, std::string{char(152), char(173)} + entry).replies.empty());
    // Four bytes are not a whole entry, so nothing is taken; the 98 counted below depends on that.
    EXPECT_TRUE(AnswerPracticeCabinet(c, 1, std::string{char(152), char(174)} + entry.substr(0, 4)).replies.empty());
    // Identical entries are separate items: naming the same one twice takes two, and 100 becomes
    // 98.
    const auto taken = AnswerPracticeCabinet(c, 1, std::string{char(152), char(174)} + entry + entry);
    ASSERT_EQ(taken.replies.size(), 1u);
    EXPECT_EQ(taken.replies[0], (std::string{char(184), char(179)} + entry + entry));
    EXPECT_EQ(c.accounts[1].bag.size(), 98u);
    const auto shown = AnswerPracticeCabinet(c, 1, PctChat("/storagebag"));
    ASSERT_EQ(shown.replies.size(), 2u);  // the bag item first, once
    // Two leading bytes and 98 entries of five bytes make 492.
    EXPECT_EQ(shown.replies[1].size(), 2u + 98 * 5);
}

}  // namespace
