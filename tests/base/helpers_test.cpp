// Stopwatches and the common helpers.
#include "base/stopwatch.h"
#include "base/texthelpers.h"
#include "base/numbers.h"
#include "text/display.h"
#include "base/identity.h"
#include "base/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "base/errors.h"
#include "base/gbk.h"

namespace {

TEST(Stopwatch, ActsOnceEveryInterval) {
    platform::ManualClock clock;
    TquenTime t;
    t.Mark();
    EXPECT_FALSE(t.HasElapsed(500));
    clock.Advance(499);
    t.Mark();  // disarmed: the interval still counts from the first mark
    EXPECT_FALSE(t.HasElapsed(500));
    clock.Advance(1);
    EXPECT_TRUE(t.HasElapsed(500));
    t.Mark();  // re-armed: a new interval starts here
    EXPECT_FALSE(t.HasElapsed(500));
    clock.Advance(500);
    EXPECT_TRUE(t.HasElapsed(500));
    // The second mark does not restart this count: 499 + 1 + 500 makes 1000 ms since the start,
    // while HasElapsed measured only the last 500.
    EXPECT_EQ(t.ElapsedMs(), 1000u);
}

TEST(Stopwatch, IgnoresChangesOfTheSystemDate) {
    platform::ManualClock clock;
    TquenTime t;
    clock.SetLocal({1999, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(t.ElapsedMs(), 0u);
    // 2^32 ms is one more than 32 unsigned bits can hold. Cut to that width it would read as 0, so
    // the stopwatch throws instead.
    clock.Advance(int64_t{1} << 32);
    EXPECT_THROW(t.ElapsedMs(), RangeError);
}

TEST(Stopwatch, LocalClockCountsFromTheDateOrigin) {
    // The origin is 30 December 1899, so midnight a day later is 24 * 3600 * 1000 = 86,400,000 ms.
    platform::ManualClock clock(1000, {1899, 12, 31, 0, 0, 0, 0});
    EXPECT_EQ(LocalTimeMs(), 86'400'000);
}

TEST(TextHelpers, Numbers) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading blanks and a sign are accepted, but a single stray character after the digits, even
    // a blank, turns the whole text into 0, as does a value outside 32 bits. A caller cannot tell
    // such a text from a real 0.
    for (const Case& c : {Case{"123", 123}, Case{" -45", -45}, Case{"+7", 7}, Case{"12a", 0}, Case{"", 0},
                          Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1},
                          Case{"2147483648", 0}, Case{"99999999999999999999", 0}, Case{"1 ", 0}})
        EXPECT_EQ(StrToIntOrZero(c.text), c.value) << c.text;
    EXPECT_TRUE(IsDigitsOnly(" 0123 "));
    // The two digit checks differ on purpose-built edge cases: this one ignores outer blanks and
    // accepts an empty text, while IsAllDigits refuses both, so they cannot be swapped.
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_FALSE(IsDigitsOnly("1 2"));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits(" 1"));
}

TEST(TextHelpers, TokensBlanksAndCase) {
    // Tokens count from 1, and two separators in a row enclose an empty token that keeps its
    // number. An empty answer therefore means either an empty field or a number out of range.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(GetToken("a,bb,,d", n, ','), (std::array<const char*, 4>{"a", "bb", "", "d"}[n - 1]));
    EXPECT_EQ(GetToken("a,bb,,d", 5, ','), "");
    EXPECT_EQ(GetToken("a,bb", 0, ','), "");
    EXPECT_EQ(StripBlanksLower(" Ab C1 "), "abc1");
    EXPECT_EQ(UpperCaseAscii("ab" + "中"_gbk + "z"), "AB" + "中"_gbk + "Z");
    // A double-byte character whose trail byte is a lower-case letter stays whole.
    EXPECT_EQ(UpperCaseAscii("\x81\x61q"), "\x81\x61Q");
    EXPECT_EQ(CopyText("x"), "x");
}

TEST(TextHelpers, TextFileLines) {
    using Lines = std::vector<std::string_view>;
    struct Case {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},                                  // a last line without an end
        {"a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},  // CR LF, LF and a lone CR
        {"\n\r\n\r", {"", "", ""}},                    // empty lines are entries
        {"a\n\rb", {"a", "", "b"}},                     // LF CR is two line ends
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << testing::PrintToString(c.text);
    // Each byte is combined with the key: 0x01 gives 0x1D, and 0x1C meets itself and gives 0. That
    // zero byte is why the expected length is written out.
    EXPECT_EQ(XorBytes("\x01\x1c", 0x1C), std::string("\x1d\x00", 2));
}

TEST(TextHelpers, PaddedNumbers) {
    std::string out = "old";
    AppendPaddedNumber(out, "P", 12345, 8);
    EXPECT_EQ(out, "P00012345");
    // The output is replaced, not extended, and the width is only a minimum: five digits at width
    // 5 get no zeros.
    AppendPaddedNumber(out, "P", 12345, 5);
    EXPECT_EQ(out, "P12345");
    AppendPaddedNumber(out, "P", 7, 3);  // widths outside 5..10 write eight digits
    EXPECT_EQ(out, "P00000007");
    out = "old";
    // Numbers from 1,000,000,000 up are refused and leave the old text standing. 999,999,999 is
    // the largest that is written, in full even at width 8.
    AppendPaddedNumber(out, "P", 1'000'000'000, 8);
    EXPECT_EQ(out, "old");
    AppendPaddedNumber(out, "P", 999'999'999, 8);
    EXPECT_EQ(out, "P999999999");
}

TEST(TextHelpers, NormaliseAccountName) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A bare number gets the given prefix and eight digits; letters followed by a number are
    // lower-cased, lose their blanks and get the same padding. Names of other shapes keep even
    // their case, as AbCd shows. Ten digits stay as they are, while eleven overflow and count as
    // 0, giving qx00000000.
    const Case cases[] = {
        {"12345", "qx00012345"},          {"ab 12", "ab00000012"},          {"Ab12", "ab00000012"},
        {"abcdef", "abcdef"},             {"1000000000", "1000000000"},     {"99999999999", "qx00000000"},
        {"ab12cd", "ab12cd"},             {"abcdefghij1", "abcdefghij1"},  {"AbCd", "AbCd"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseAccountName(c.text, "qx"), c.expected) << c.text;
}

TEST(TextHelpers, Durations) {
    // 90,061,005 is 86,400,000 + 3,600,000 + 60,000 + 1,000 + 5, so each unit appears exactly
    // once. Units that are zero are left out, which makes the text for 0 empty.
    EXPECT_EQ(MsDurationText(90'061'005, true), "1天1时1分1秒5毫秒"_gbk);
    EXPECT_EQ(MsDurationText(90'061'005, false), "1天1时1分1秒"_gbk);
    EXPECT_EQ(MsDurationText(0, true), "");
    // The short form stops after the hours once there is a whole day; 61,005 ms has none and keeps
    // its finer units.
    EXPECT_EQ(MsDurationTextShort(90'061'005, true), "1天1时"_gbk);
    EXPECT_EQ(MsDurationTextShort(61'005, true), "1分1秒5毫秒"_gbk);
}

TEST(TextHelpers, WrapTextAtWidth) {
    struct Case {
        std::string text;
        int width;
        std::string expected;
    };
    // A line stays below the width: width 5 gives four columns. After a break already in the text
    // only three letters fit, where four fit after an inserted one.
    const Case cases[] = {
        {"abcdef", 5, "abcd\ref"},
        {"abcdefghijkl", 5, "abcd\refgh\rijkl"},
        // The tail pushed back by inserted breaks is wrapped too.
        {"abcdefghijklm", 4, "abc\rdef\rghi\rjkl\rm"},
        {"ab\rcdef", 5, "ab\rcde\rf"},
        // A double-byte character counts two columns and is never split.
        {"a" + "中文"_gbk, 4, "a" + "中"_gbk + "\r" + "文"_gbk},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        WrapTextAtWidth(t, c.width);
        EXPECT_EQ(t, c.expected) << testing::PrintToString(c.text) << " width " << c.width;
    }
    std::string t = "abc";
    WrapTextAtWidth(t, 0);  // terminates
    EXPECT_EQ(t, "\ra\rb\rc");
}

TEST(TextHelpers, BytesAndBits) {
    std::array<uint8_t, 5> b{5, 3, 9, 1, 7};
    // The second argument is the last index, not a count: 3 sorts the first four bytes and leaves
    // the 7 alone, 0 has a single byte to sort, and 5 is outside this array.
    SortBytes(b, 3);
    EXPECT_EQ(b, (std::array<uint8_t, 5>{1, 3, 5, 9, 7}));
    SortBytes(b, 0);
    EXPECT_THROW(SortBytes(b, 5), RangeError);
    EXPECT_TRUE(ByteIsOne(1));
    EXPECT_EQ(PlayerIdFromItemFields(5, 7), 3 * 65536 + 5);
}

// A valid number for a birth date, check character computed.
std::string IdFor(const std::string& birth) {
    // Six digits, the eight of the date and three more make the 17 from which the check character
    // is computed. With that character right, the cases below can fail only on their dates.
    std::string n = "110105" + birth + "123";
    return n + IdCheckCharacter(n);
}

TEST(IdentityNumber, ChecksInOrderAndCountsThe18thBirthday) {
    // The age cases depend on today's date, so the clock is fixed at 2 March 2026.
    platform::ManualClock clock(1000, {2026, 3, 2, 12, 0, 0, 0});
    EXPECT_EQ(IdCheckCharacter("11010519491231002"), 'X');
    EXPECT_EQ(CheckIdentityNumber("11010519491231002X"), 0);
    EXPECT_EQ(CheckIdentityNumber("11010519491231002x"), 0);
    EXPECT_EQ(CheckIdentityNumber("11010519491231002"), 1);
    EXPECT_EQ(CheckIdentityNumber(IdFor("21000101")), 2);
    EXPECT_EQ(CheckIdentityNumber(IdFor("19901301")), 3);
    EXPECT_EQ(CheckIdentityNumber(IdFor("19900132")), 4);
    EXPECT_EQ(CheckIdentityNumber(IdFor("19900431")), 5);
    EXPECT_EQ(CheckIdentityNumber(IdFor("19900229")), 6);
    EXPECT_EQ(CheckIdentityNumber(IdFor("20000229")), 0);  // a leap year
    // These are the 17 digits from above whose check character is X, here ended with 1 instead.
    EXPECT_EQ(CheckIdentityNumber("110105194912310021"), 7);
    EXPECT_EQ(CheckIdentityNumber(IdFor("20090302")), 8);  // born 17 years ago
    EXPECT_EQ(CheckIdentityNumber(IdFor("20080302")), 8);  // 18 today: still under age
    EXPECT_EQ(CheckIdentityNumber(IdFor("20080301")), 0);  // 18 yesterday: of age
    EXPECT_EQ(CheckIdentityNumber(IdFor("20080303")), 8);  // 18 tomorrow
    // Day 15 is later than today's day 2, but February is past, so the month has to be compared
    // before the day.
    EXPECT_EQ(CheckIdentityNumber(IdFor("20080215")), 0);
    // A letter among the first 17 characters is reported by an exception, not by a result code, so
    // callers must handle both.
    EXPECT_THROW(CheckIdentityNumber("1101051990010100AX"), ConvertError);
}

TEST(Encodings, DisplayTextFollowsTheSystemLocale) {
    // The flag is global to the program; it is put back at the end so that later tests see the
    // system as it was.
    const uint8_t saved = IsSimplifiedSystem;
    IsSimplifiedSystem = 1;
    EXPECT_EQ(ToDisplayText("同意"_gbk), "同意"_gbk);
    IsSimplifiedSystem = 0;
    EXPECT_EQ(ToDisplayText("书"_gbk), platform::ConvertCodePage("書", 65001, 950));
    const int before = platform::MessageBoxCount();
    std::string shown;
    platform::SetMessageBoxHook([&](const std::string& text, const std::string&) { shown = text; });
    ShowMessageText("书"_gbk);
    // The hook holds a reference to the local text, so it must be removed before this test
    // returns.
    platform::SetMessageBoxHook(nullptr);
    EXPECT_EQ(platform::MessageBoxCount(), before + 1);
    EXPECT_EQ(shown, "書"_gbk);  // shown in traditional characters, handed to the hook as GBK
    IsSimplifiedSystem = saved;
}

TEST(Encodings, DateTimeText) {
    // The whole part counts days from 30 December 1899, 46083 being 2 March 2026, and the fraction
    // is the time of day. At exactly midnight the time is left out.
    EXPECT_EQ(DateTimeToDisplayText(46083.0 + (9 * 3600 + 5 * 60 + 3) / 86400.0), "2026-3-2 9:05:03");
    EXPECT_EQ(DateTimeToDisplayText(46083.0), "2026-3-2");
    EXPECT_EQ(DateTimeToDisplayText(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(SystemFacts, Version) {
    EXPECT_EQ(GetFileVersionText(ProgramFileName()), ClientFileVersion);
    EXPECT_EQ(GetFileVersionText("/definitely/not/here"), "");
    EXPECT_EQ(GetWindowsVersionCode(), 0);
}

}  // namespace
