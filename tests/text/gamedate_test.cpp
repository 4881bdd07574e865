// Game dates: the calendar split of a ke count and the texts the pet windows show.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "text/gamedate.h"

namespace {

// Checks how a ke count splits into a date and how it is written as text. A day has 96 ke, a month
// 30 days and a year 12 months; years count from 0, months and days from 1. The text cases use the
// same units, with 8 ke to a shichen.
TEST(GameDate, SplitsKeIntoYearMonthDay) {
    struct Case {
        uint32_t ke;
        uint8_t year, month, day;
    } cases[] = {{0, 0, 1, 1}, {95, 0, 1, 1}, {96, 0, 1, 2}, {2880, 0, 2, 1}, {34'559, 0, 12, 30}, {34'560, 1, 1, 1}};
    for (const Case& c : cases) {
        ShownGameDate d = SplitGameDate(c.ke);
        EXPECT_EQ(d.year, c.year) << c.ke;
        EXPECT_EQ(d.month, c.month) << c.ke;
        EXPECT_EQ(d.day, c.day) << c.ke;
    }
}

TEST(GameDate, TextsByKind) {
    EXPECT_EQ(TwoCharNumber(7), " 7");
    EXPECT_EQ(TwoCharNumber(12), "12");
    // 100 ke: month 1, day 2, shichen 0 (子), ke 4.
    EXPECT_EQ(GameDateText(100, 1), " 1月 2日"_gbk);
    // Two padded numbers and two GBK characters, 2 bytes each.
    EXPECT_EQ(GameDateText(100, 1).size(), 8u);
    EXPECT_EQ(GameDateText(100, 0), " 1月 2日子时4刻"_gbk);
    // The sum is year 3, month 11, day 15, shichen 11, ke 7; kind 9 gives the same form as kind 0.
    EXPECT_EQ(GameDateText(34'560 * 3 + 2880 * 10 + 96 * 14 + 8 * 11 + 7, 9), "11月15日亥时7刻"_gbk);
    struct Case {
        uint8_t kind;
        const char* text;
    } cases[] = {{2, "3"}, {3, "11"}, {4, "15"}, {5, "11"}, {6, " 7"}};
    // Kind 2 leaves the year unpadded, while kind 6 pads the ke to two characters.
    for (const Case& c : cases) EXPECT_EQ(GameDateText(34'560 * 3 + 2880 * 10 + 96 * 14 + 8 * 11 + 7, c.kind), c.text);
}

}  // namespace
