// The practice ticket counter: its readers take only well-formed purchases, price them at 2000 a group
// against the buyer's money, and answer with the messages the client reads.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_lottery_sales.h"

namespace {

std::string Z(size_t n) { return std::string(n, '\0'); }
std::string Span(uint8_t from, uint8_t to) {
    std::string s;
    for (uint32_t n = from; n <= to; ++n) s.push_back(static_cast<char>(n));
    return s;
}
std::string Money(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

TEST(PracticeLottoSales, ReadersTakeOnlyWholeWellFormedPurchases) {
    const std::string self = bytes::Of({162, 0x15, 30, 5, 12, 42, 1, 23});
    // Numbers sit in 49 zero-padded slots after two header bytes, giving 51 bytes; eight numbers
    // make 8!/(6!2!) = 28 groups of six.
    const std::string wheel8 = bytes::Of({162, 0x17, 9, 3, 40, 1, 2, 8, 7, 6}) + Z(41);
    // Five priority slots hold 9 and 3, then 48 slots hold 45 usable numbers and three zeros. Both
    // priority numbers are in each group, so the other four come from 45: 45*44*43*42/24 =
    // 148,995.
    const std::string smart = bytes::Of({162, 0x18, 9, 3, 0, 0, 0}) + Span(4, 8) + Span(10, 49) + Z(3);
    // Takes 2 from {20, 10} and 4 from 1 to 5, so 1 * 5 = 5 groups. Each list fills 48 slots,
    // which puts the second count at offset 51 and the second list's first number at 52, where the
    // refused cases below patch them.
    const std::string two = bytes::Of({162, 0x19, 2, 20, 10}) + Z(46) + bytes::Of({4}) + Span(1, 5) + Z(43);
    struct Case {
        const char* name;
        std::string message;
        uint8_t kind;  // 0: refused
        uint64_t groups;
    };
    const std::vector<Case> cases{
        {"own pick", self, 1, 1},
        {"computer picks", bytes::Of({162, 0x16, 3, 0}), 2, 3},
        {"wheel of 8", wheel8, 3, 28},
        {"smart wheel", smart, 4, 148'995},
        {"two groups", two, 5, 5},
        {"own pick short", self.substr(0, 7), 0, 0},
        {"own pick with a zero", bytes::Of({162, 0x15, 30, 5, 0, 42, 1, 23}), 0, 0},
        {"own pick twice 5", bytes::Of({162, 0x15, 30, 5, 5, 42, 1, 23}), 0, 0},
        {"own pick 50", bytes::Of({162, 0x15, 30, 5, 50, 42, 1, 23}), 0, 0},
        {"no computer picks", bytes::Of({162, 0x16, 0, 0}), 0, 0},
        {"wheel of 5", bytes::Of({162, 0x17, 1, 2, 3, 4, 5}) + Z(44), 0, 0},
        {"wheel, number after the zeros", wheel8.substr(0, 50) + bytes::Of({11}), 0, 0},
        {"wheel one byte long", wheel8 + Z(1), 0, 0},
        {"smart wheel, no priority", bytes::Of({162, 0x18}) + Z(5) + smart.substr(7), 0, 0},
        {"smart wheel, usable not ascending", smart.substr(0, 7) + bytes::Of({5, 4}) + smart.substr(9), 0, 0},
        {"smart wheel, priority also usable", bytes::Of({162, 0x18, 4}) + Z(4) + smart.substr(7), 0, 0},
        {"two groups, k 0", bytes::Of({162, 0x19, 0}) + two.substr(3), 0, 0},
        {"two groups, wrong second count", two.substr(0, 51) + bytes::Of({3}) + two.substr(52), 0, 0},
        {"two groups, shared number", two.substr(0, 52) + bytes::Of({20}) + two.substr(53), 0, 0},
        {"other sub-code", bytes::Of({162, 0x1A, 1, 0}), 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = ReadLottoPurchase(c.message);
        EXPECT_EQ(p.has_value(), c.kind != 0) << c.name;
        // EXPECT_EQ does not stop the test, so this keeps an unexpected empty result from being
        // dereferenced.
        if (!p || !c.kind) continue;
        EXPECT_EQ(p->kind, c.kind) << c.name;
        EXPECT_EQ(p->groups, c.groups) << c.name;
    }
    // Padding is dropped and the sent order, 20 before 10, is kept.
    EXPECT_EQ(ReadLottoPurchase(two)->numbersA, (std::vector<uint8_t>{20, 10}));
}

TEST(PracticeLottoSales, AnswersCarryTheCountsMoneyAndTickets) {
    PracticeLottoCounter c;
    c.money = 100'000;
    auto a = AnswerLottoPurchase(c, bytes::Of({162, 0x15, 30, 5, 12, 42, 1, 23}));
    ASSERT_EQ(a.replies.size(), 1u);
    // 100,000 less one group at 2000 leaves 98,000; the count before it is two bytes, low byte
    // first.
    EXPECT_EQ(a.replies[0], bytes::Of({151, 31, 1, 0}) + Money(98'000) + bytes::Of({30, 5, 12, 42, 1, 23}));

    a = AnswerLottoPurchase(c, bytes::Of({162, 0x16, 2, 0}));
    ASSERT_EQ(a.replies.size(), 1u);
    // The numbers are drawn on the server's side, so only the length, with two groups of six, and
    // the fixed start are checked.
    EXPECT_EQ(a.replies[0].size(), 2u + 2 + 4 + 2 + 12);
    EXPECT_EQ(a.replies[0].substr(0, 10), bytes::Of({151, 32, 2, 0}) + Money(94'000) + bytes::Of({0, 0}));

    // A wheel of 8 costs 56,000: 38,000 is left, so a second one is refused and the money stays.
    const std::string wheel8 = bytes::Of({162, 0x17, 1, 2, 3, 4, 5, 6, 7, 8}) + Z(41);
    a = AnswerLottoPurchase(c, wheel8);
    EXPECT_EQ(a.replies, std::vector<std::string>{bytes::Of({151, 33, 1}) + Money(38'000)});
    // Result byte 2 replaces 1 on refusal, and the money sent is the unchanged balance.
    a = AnswerLottoPurchase(c, wheel8);
    EXPECT_EQ(a.replies, std::vector<std::string>{bytes::Of({151, 33, 2}) + Money(38'000)});
    // One entry per accepted purchase, not per group: 1 + 2 + 28 groups were bought in three
    // purchases.
    EXPECT_EQ(c.bought.size(), 3u);

    // A malformed purchase is logged and answered with nothing.
    a = AnswerLottoPurchase(c, wheel8.substr(0, 50));
    EXPECT_TRUE(a.replies.empty());
    EXPECT_NE(a.log.find("malformed"), std::string::npos);
    // An unknown sub-code leaves the log empty, which tells it apart from a malformed purchase.
    EXPECT_TRUE(AnswerLottoPurchase(c, bytes::Of({162, 0x1A, 1, 0})).log.empty());
}

}  // namespace
