// The packet field codec.
#include "net/netcommon.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>

#include "base/errors.h"

namespace {

std::string CommonBytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// ---- stateless helpers ----

TEST(NetCommonHelpers, PackingIsLittleEndian) {
    EXPECT_EQ(WordToStr(0x1234), CommonBytes({0x34, 0x12}));
    EXPECT_EQ(DWordToStr(0x12345678), CommonBytes({0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(PackWord(0xFFFF), CommonBytes({0xFF, 0xFF}));
    EXPECT_EQ(PackDWord(static_cast<uint32_t>(-2)), CommonBytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Int64ToStr(-2), CommonBytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ReadInt64(Int64ToStr(0x0102030405060708)), 0x0102030405060708);
    EXPECT_EQ(ReadDouble(DoubleToStr(-1234.5)), -1234.5);
    EXPECT_EQ(DoubleToStr(1.0), CommonBytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(NetCommonHelpers, ShortInputsToReadDoubleAndInt64GiveZero) {
    EXPECT_EQ(ReadDouble("abc"), 0.0);
    EXPECT_EQ(ReadInt64("abcdefg"), 0);
    EXPECT_EQ(ReadFlaggedInt(CommonBytes({1, 2, 3})), 0);
}

TEST(NetCommonHelpers, BytesToStr) {
    const char buf[] = {'a', 0, 'b'};
    EXPECT_EQ(BytesToStr(buf, 3), std::string("a\0b", 3));
    EXPECT_EQ(BytesToStr(buf, 0), "");
    EXPECT_EQ(BytesToStr(buf, -4), "");
}

TEST(NetCommonHelpers, ReadWordAndDWordOfTheStatelessSet) {
    EXPECT_EQ(ReadWord(CommonBytes({0x01, 0x80, 0x55})), 0x8001);
    EXPECT_THROW(ReadWord(CommonBytes({0x01})), RangeError);
    EXPECT_THROW(ReadWord(""), RangeError);
    EXPECT_EQ(ReadWordAt(CommonBytes({0, 0x34, 0x12}), 2), 0x1234);
    EXPECT_THROW(ReadWordAt(CommonBytes({0, 0x34, 0x12}), 3), RangeError);
    EXPECT_THROW(ReadWordAt(CommonBytes({0, 0x34, 0x12}), 0), RangeError);
    EXPECT_THROW(ReadWordAt(CommonBytes({0, 0x34, 0x12}), std::numeric_limits<int32_t>::max()), RangeError);
    EXPECT_EQ(ReadDWord(CommonBytes({0xFF, 0xFF, 0xFF, 0xFF, 9})), -1);
    EXPECT_EQ(ReadInt32(CommonBytes({0x78, 0x56, 0x34, 0x12})), 0x12345678);
    EXPECT_THROW(ReadDWord(CommonBytes({1, 2, 3})), RangeError);
    EXPECT_THROW(ReadInt32(""), RangeError);
}

TEST(NetCommonHelpers, BytesToValueTakesOnlyOneTwoOrFourCharacters) {
    EXPECT_EQ(BytesToValue(""), 0u);
    EXPECT_EQ(BytesToValue(CommonBytes({0xAB})), 0xABu);
    EXPECT_EQ(BytesToValue(CommonBytes({0x34, 0x12})), 0x1234u);
    EXPECT_EQ(BytesToValue(CommonBytes({1, 2, 3})), 0u);
    EXPECT_EQ(BytesToValue(CommonBytes({0xFF, 0xFF, 0xFF, 0xFF})), 0xFFFFFFFFu);
    EXPECT_EQ(BytesToValue(CommonBytes({1, 2, 3, 4, 5})), 0u);
    EXPECT_EQ(BytesToInt64(CommonBytes({1, 0, 0, 0, 0, 0, 0, 0x80})), static_cast<int64_t>(0x8000000000000001ull));
    EXPECT_EQ(BytesToInt64(CommonBytes({1, 0, 0, 0, 0, 0, 0})), 0);
}

TEST(NetCommonHelpers, PackFlaggedInt) {
    EXPECT_EQ(PackFlaggedInt(-5), CommonBytes({0x00, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackFlaggedInt(3'000'000'000LL), CommonBytes({0x01, 0x00, 0x5E, 0xD0, 0xB2}));
    EXPECT_EQ(PackFlaggedInt(0), CommonBytes({0x01, 0, 0, 0, 0}));
    EXPECT_EQ(PackFlaggedInt(4'294'967'295LL), CommonBytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackFlaggedInt(-2'147'483'648LL), CommonBytes({0x00, 0x00, 0x00, 0x00, 0x80}));
    EXPECT_THROW(PackFlaggedInt(4'294'967'296LL), RangeError);
    EXPECT_THROW(PackFlaggedInt(-2'147'483'649LL), RangeError);
}

TEST(NetCommonHelpers, ReadFlaggedIntRoundTripsAndFollowsTheFlag) {
    for (int64_t v : {int64_t{-5}, int64_t{0}, int64_t{3'000'000'000}, int64_t{-2'147'483'648}, int64_t{4'294'967'295}})
        EXPECT_EQ(ReadFlaggedInt(PackFlaggedInt(v)), v) << v;
    // Any flag other than 0 zero-extends.
    EXPECT_EQ(ReadFlaggedInt(CommonBytes({0x07, 0xFF, 0xFF, 0xFF, 0xFF})), 4'294'967'295LL);
    EXPECT_EQ(ReadFlaggedInt(CommonBytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF})), -1);
}

TEST(NetCommonHelpers, PopBytes) {
    std::string s = "abcdef";
    char buf[4] = {};
    PopBytes(s, buf, 4);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(s, "ef");
    try {
        PopBytes(s, buf, 3);
        FAIL() << "no error";
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "command string size too small: 3 2");
    }
    EXPECT_EQ(s, "ef");
    EXPECT_EQ(std::string(buf, 4), "abcd");
    PopBytes(s, buf, 0);
    EXPECT_EQ(s, "ef");
}

TEST(NetCommonHelpers, CopyToBufferCopiesOnlyWhenItFits) {
    std::array<char, 4> buf{'x', 'x', 'x', 'x'};
    EXPECT_EQ(CopyToBuffer("abcd", buf.data(), 3), 4);
    EXPECT_EQ(std::string(buf.data(), 4), "abcd");
    buf.fill('x');
    EXPECT_EQ(CopyToBuffer("abcde", buf.data(), 3), 5);
    EXPECT_EQ(std::string(buf.data(), 4), "xxxx");
    EXPECT_EQ(CopyToBuffer("", buf.data(), 3), 0);
}

TEST(NetCommonHelpers, FillFixedField) {
    std::array<char, 6> buf;
    buf.fill('x');
    EXPECT_TRUE(FillFixedField("abc", buf.data(), 5));
    EXPECT_EQ(std::string(buf.data(), 6), std::string("abc\0\0x", 6));

    buf.fill('x');
    EXPECT_TRUE(FillFixedField("abcdefgh", buf.data(), 5));
    EXPECT_EQ(std::string(buf.data(), 6), "abcdex");

    // A text longer than the 1024-byte work area stores zero bytes.
    std::string big(1100, 'q');
    buf.fill('x');
    EXPECT_TRUE(FillFixedField(big, buf.data(), 5));
    EXPECT_EQ(std::string(buf.data(), 6), std::string("\0\0\0\0\0x", 6));

    // Exactly 1024 bytes still fits.
    std::string full(1024, 'w');
    std::string out(1024, 'x');
    EXPECT_TRUE(FillFixedField(full, out.data(), 1024));
    EXPECT_EQ(out, full);

    buf.fill('x');
    EXPECT_FALSE(FillFixedField("abc", buf.data(), 0));
    EXPECT_FALSE(FillFixedField("abc", buf.data(), 1025));
    EXPECT_FALSE(FillFixedField("", buf.data(), 3));
    EXPECT_FALSE(FillFixedField("abc", buf.data(), -1));
    EXPECT_EQ(std::string(buf.data(), 6), "xxxxxx");
}

TEST(NetCommonHelpers, HasAllBits) {
    EXPECT_TRUE(HasAllBits(0xF0F0, 0x3030));
    EXPECT_FALSE(HasAllBits(0xF0F0, 0x0101));
    EXPECT_TRUE(HasAllBits32(0xFFFFFFFF, 0x80000001));
    EXPECT_FALSE(HasAllBits32(0x7FFFFFFF, 0x80000001));
    EXPECT_TRUE(HasAllBits8(0x05, 0x00));
    EXPECT_FALSE(HasAllBits8(0x05, 0x06));
}

TEST(NetCommonHelpers, StepAlongLine) {
    // |dx| >= |dy|: along x (ties included).
    EXPECT_EQ(StepAlongLine(0, 0, 10, 5, 2, 1, 3), (StepPoint{6, 3}));
    EXPECT_EQ(StepAlongLine(0, 0, 10, 5, 1, 1, 3), (StepPoint{3, 1}));
    // |dx| < |dy|: along y; division truncates toward zero.
    EXPECT_EQ(StepAlongLine(0, 0, -5, 10, 0, 1, 3), (StepPoint{-1, 3}));
    EXPECT_EQ(StepAlongLine(10, 10, 7, 0, 0, -2, 2), (StepPoint{9, 6}));
    // Zero extent on the stepped axis.
    EXPECT_THROW(StepAlongLine(5, 0, 5, 10, 1, 0, 1), DivByZeroError);
    EXPECT_THROW(StepAlongLine(0, 5, 10, 5, 0, 1, 1), DivByZeroError);
    // A product that leaves the 32-bit range.
    EXPECT_THROW(StepAlongLine(0, 0, 100000, 100000, 100000, 0, 100000), IntOverflowError);
}

TEST(NetCommonHelpers, IndexToColRow) {
    EXPECT_EQ(IndexToColRow(10, 1), (ColRow{0, 0}));
    EXPECT_EQ(IndexToColRow(10, 25), (ColRow{4, 2}));
    EXPECT_EQ(IndexToColRow(10, 10), (ColRow{9, 0}));
    EXPECT_EQ(IndexToColRow(10, 11), (ColRow{0, 1}));
    EXPECT_THROW(IndexToColRow(10, 0), IntOverflowError);
    EXPECT_THROW(IndexToColRow(0, 3), DivByZeroError);
}

// ---- the reader ----

TEST(NetCommonRead, StartsAtTheGivenPositionAndReadsFieldsInOrder) {
    TNetCommon_Read r;
    std::string msg = CommonBytes({9, 0x7F, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF});
    msg += Int64ToStr(-3);
    msg += CommonBytes({3, 0}) + "abc" + "rest";
    r.SetBuffer(msg, 2);
    EXPECT_EQ(r.Cursor(), 2);
    EXPECT_EQ(r.ReadByte(), 0x7F);
    EXPECT_EQ(r.ReadWord(), 0x1234);
    EXPECT_EQ(r.ReadDWord(), 0x12345678);
    EXPECT_EQ(r.ReadInt(), -1);
    EXPECT_EQ(r.ReadInt64(), -3);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.ReadRest(), "rest");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.ReadRest(), "");
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadString(), "");
}

TEST(NetCommonRead, SetBufferResetsTheCursor) {
    TNetCommon_Read r;
    EXPECT_EQ(r.Cursor(), 1);
    EXPECT_TRUE(r.AtEnd());
    r.SetBuffer("ab", 1);
    r.ReadWord();
    EXPECT_TRUE(r.AtEnd());
    r.SetBuffer("xy", 1);
    EXPECT_EQ(r.ReadByte(), 'x');
    r.SetBuffer("xy", -7);
    EXPECT_EQ(r.Cursor(), 1);
}

TEST(NetCommonRead, HasLengthTestsTheWholeString) {
    TNetCommon_Read r;
    r.SetBuffer("abcd", 4);
    EXPECT_TRUE(r.HasLength(4));
    EXPECT_FALSE(r.HasLength(5));
}

TEST(NetCommonRead, ReadsOnAnEmptyStringGiveZeroAndDoNotMove) {
    TNetCommon_Read r;
    r.SetBuffer("", 1);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadWord(), 0);
    EXPECT_EQ(r.ReadDWord(), 0);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadInt64(), 0);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadRest(), "");
    EXPECT_EQ(r.Cursor(), 1);
}

TEST(NetCommonRead, ShortStringsDoNotMoveTheCursor) {
    // Not HasLength(width): 0 without moving.
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({1, 2, 3}), 1);
    EXPECT_EQ(r.ReadDWord(), 0);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadInt64(), 0);
    EXPECT_EQ(r.Cursor(), 1);
    r.SetBuffer(CommonBytes({1}), 1);
    EXPECT_EQ(r.ReadWord(), 0);
    EXPECT_EQ(r.Cursor(), 1);
}

// The lenient partial reads: a field that starts inside the string but runs past its end.
TEST(NetCommonRead, PartialWordGivesTheLastByte) {
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({0, 0, 0xAB}), 3);
    EXPECT_EQ(r.ReadWord(), 0xAB);
    EXPECT_EQ(r.Cursor(), 5);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.Cursor(), 5);
}

TEST(NetCommonRead, PartialDWordByBytesLeft) {
    TNetCommon_Read r;
    const std::string s = CommonBytes({0, 0, 0, 0, 0, 0x34, 0x12});
    // 2 bytes left: their 16-bit value, cursor + 4.
    r.SetBuffer(s, 6);
    EXPECT_EQ(r.ReadDWord(), 0x1234);
    EXPECT_EQ(r.Cursor(), 10);
    EXPECT_EQ(r.ReadInt(), 0);
    // 1 byte left.
    r.SetBuffer(s, 7);
    EXPECT_EQ(r.ReadInt(), 0x12);
    EXPECT_EQ(r.Cursor(), 11);
    // 3 bytes left: 0, cursor still + 4.
    r.SetBuffer(s, 5);
    EXPECT_EQ(r.ReadDWord(), 0);
    EXPECT_EQ(r.Cursor(), 9);
    EXPECT_TRUE(r.AtEnd());
}

TEST(NetCommonRead, PartialInt64GivesZero) {
    TNetCommon_Read r;
    r.SetBuffer(std::string(9, '\x01'), 3);
    EXPECT_EQ(r.ReadInt64(), 0);
    EXPECT_EQ(r.Cursor(), 11);
    r.SetBuffer(std::string(9, '\x01'), 2);
    EXPECT_EQ(r.ReadInt64(), 0x0101010101010101);
}

TEST(NetCommonRead, ReadDWordRangeChecksButReadIntDoesNot) {
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({0xFF, 0xFF, 0xFF, 0xFF}), 1);
    EXPECT_THROW(r.ReadDWord(), RangeError);
    EXPECT_EQ(r.Cursor(), 1);
    EXPECT_EQ(r.ReadInt(), -1);
    EXPECT_EQ(r.Cursor(), 5);
    r.SetBuffer(CommonBytes({0, 0, 0, 0x80}), 1);
    EXPECT_THROW(r.ReadDWord(), RangeError);
    r.SetBuffer(CommonBytes({0xFF, 0xFF, 0xFF, 0x7F}), 1);
    EXPECT_EQ(r.ReadDWord(), 0x7FFFFFFF);
}

TEST(NetCommonRead, ReadStringLongerThanTheMessage) {
    // A length of 10 in a string of 8 bytes: empty, the cursor 2 bytes further.
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({10, 0, 'a', 'b', 'c', 'd', 'e', 'f'}), 1);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Cursor(), 3);
}

TEST(NetCommonRead, ReadStringOfLengthZero) {
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({0, 0, 'a'}), 1);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Cursor(), 3);
    EXPECT_EQ(r.ReadRest(), "a");
}

TEST(NetCommonRead, ReadStringRunningPastTheEndGivesWhatIsLeft) {
    // HasLength tests the whole string: length 5 in a 7-byte string, 3 bytes after the length.
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({'x', 'x', 5, 0, 'a', 'b', 'c'}), 3);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_EQ(r.Cursor(), 10);
    EXPECT_TRUE(r.AtEnd());
}

TEST(NetCommonRead, ReadFixed) {
    TNetCommon_Read r;
    std::array<char, 6> buf;
    buf.fill('x');
    r.SetBuffer(CommonBytes({3, 0, 'a', 'b', 'c'}), 1);
    EXPECT_TRUE(r.ReadFixed(buf.data(), 5));
    EXPECT_EQ(std::string(buf.data(), 6), std::string("abc\0\0x", 6));
    buf.fill('x');
    r.SetBuffer(CommonBytes({0, 0}), 1);
    EXPECT_FALSE(r.ReadFixed(buf.data(), 5));
    EXPECT_EQ(std::string(buf.data(), 6), "xxxxxx");
}

TEST(NetCommonRead, AReadPastTheEndKeepsItsLenientResultAndRaisesTheOverrunFlag) {
    // Each case: a message, where to start, the reads to make, what the last read gives, and whether the
    // flag is up after them.
    struct Case {
        const char* what;
        std::string text;
        int32_t start;
        std::function<int64_t(TNetCommon_Read&)> reads;
        int64_t last;
        bool overrun;
    } cases[] = {
        {"fields that fit", CommonBytes({1, 2, 0, 3, 0, 0, 0}), 1, [](TNetCommon_Read& r) { r.ReadByte(); r.ReadWord(); return r.ReadInt(); }, 3, false},
        {"a byte at the end", CommonBytes({1}), 2, [](TNetCommon_Read& r) { return r.ReadByte(); }, 0, true},
        {"a partial word", CommonBytes({1, 2, 3}), 3, [](TNetCommon_Read& r) { return r.ReadWord(); }, 3, true},
        {"a partial int64", CommonBytes({1, 2, 3, 4, 5, 6, 7, 8}), 2, [](TNetCommon_Read& r) { return r.ReadInt64(); }, 0, true},
        {"a string longer than the message", CommonBytes({9, 0, 'a'}), 1, [](TNetCommon_Read& r) { return int64_t(r.ReadString().size()); }, 0, true},
        {"a string running past the end", CommonBytes({0, 0, 5, 0, 'a', 'b'}), 3, [](TNetCommon_Read& r) { return int64_t(r.ReadString().size()); }, 2, true},
        {"an empty string", CommonBytes({0, 0}), 1, [](TNetCommon_Read& r) { return int64_t(r.ReadString().size()); }, 0, false},
        {"the rest at the end", CommonBytes({1}), 2, [](TNetCommon_Read& r) { return int64_t(r.ReadRest().size()); }, 0, false},
        {"the flag stays up", CommonBytes({1, 2}), 1, [](TNetCommon_Read& r) { r.ReadInt(); return r.ReadByte(); }, 1, true},
    };
    for (const auto& c : cases) {
        TNetCommon_Read r;
        r.SetBuffer(c.text, c.start);
        const uint64_t before = TNetCommon_Read::OverrunCount();
        EXPECT_EQ(c.reads(r), c.last) << c.what;
        EXPECT_EQ(r.Overrun(), c.overrun) << c.what;
        EXPECT_EQ(TNetCommon_Read::OverrunCount() - before, c.overrun ? 1u : 0u) << c.what;
    }
    // A new buffer lowers it.
    TNetCommon_Read r;
    r.SetBuffer("", 1);
    r.ReadByte();
    ASSERT_TRUE(r.Overrun());
    r.SetBuffer("x", 1);
    EXPECT_FALSE(r.Overrun());
}

// ---- the builder ----

TEST(NetCommonWrite, BuildsAMessage) {
    TNetCommon_Write w;
    EXPECT_EQ(w.GetText(), "");
    EXPECT_TRUE(w.AddByteValue(2));
    EXPECT_TRUE(w.AddByte(0xFE));
    EXPECT_TRUE(w.AddWord(0x1234));
    EXPECT_TRUE(w.AddDWord(0x12345678));
    EXPECT_TRUE(w.AddLongWord(4'294'967'295u));
    EXPECT_TRUE(w.AddString("hi"));
    EXPECT_EQ(w.GetText(), CommonBytes({2, 0xFE, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0}) + "hi");
    w.Clear();
    EXPECT_EQ(w.GetText(), "");
}

TEST(NetCommonWrite, AddDWordRefusesNegativeValues) {
    TNetCommon_Write w;
    w.AddByte(1);
    EXPECT_THROW(w.AddDWord(-1), RangeError);
    EXPECT_EQ(w.GetText(), CommonBytes({1}));
}

TEST(NetCommonWrite, AddStringEdges) {
    TNetCommon_Write w;
    EXPECT_FALSE(w.AddString(""));
    EXPECT_EQ(w.GetText(), CommonBytes({0, 0}));
    w.Clear();
    std::string max(65535, 'z');
    EXPECT_TRUE(w.AddString(max));
    EXPECT_EQ(w.GetText().size(), 65537u);
    EXPECT_EQ(w.GetText().substr(0, 2), CommonBytes({0xFF, 0xFF}));
    w.Clear();
    EXPECT_THROW(w.AddString(std::string(65536, 'z')), RangeError);
    EXPECT_EQ(w.GetText(), "");
}

TEST(NetCommonWrite, WriterAndReaderAgree) {
    TNetCommon_Write& w = NetWriter();
    w.Clear();
    w.AddByteValue(30);
    w.AddByteValue(1);
    w.AddDWord(123456);
    w.AddString("name");
    w.AddWord(7);
    TNetCommon_Read& r = NetReader();
    r.SetBuffer(w.GetText(), 2);
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.ReadDWord(), 123456);
    EXPECT_EQ(r.ReadString(), "name");
    EXPECT_EQ(r.ReadWord(), 7);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(&NetReader(), &r);
    EXPECT_EQ(&NetWriter(), &w);
}

}  // namespace
