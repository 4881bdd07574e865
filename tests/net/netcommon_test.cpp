// The packet field codec.
#include "net/netcommon.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"

namespace {

// Takes ints so that values above 127 can be listed without narrowing errors. Zero bytes are kept,
// which a plain string literal turned into a std::string would cut off.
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
    // -2 becomes FFFFFFFEh in 32 bits, so FEh comes first.
    EXPECT_EQ(PackDWord(static_cast<uint32_t>(-2)), CommonBytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ReadDouble(CommonBytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})), 1.0);
    // Nine bytes are passed; the value comes from the first eight and the trailing 9 is ignored.
    EXPECT_EQ(ReadDouble(CommonBytes({0, 0, 0, 0, 0, 0x4A, 0x93, 0xC0, 9})), -1234.5);
}

// Seven characters, one fewer than a double needs.
TEST(NetCommonHelpers, AShortInputToReadDoubleGivesZero) { EXPECT_EQ(ReadDouble("abcdefg"), 0.0); }


TEST(NetCommonHelpers, BytesToValueTakesOnlyOneTwoOrFourCharacters) {
    EXPECT_EQ(BytesToValue(""), 0u);
    EXPECT_EQ(BytesToValue(CommonBytes({0xAB})), 0xABu);
    EXPECT_EQ(BytesToValue(CommonBytes({0x34, 0x12})), 0x1234u);
    // A length without a matching width gives 0, so a caller cannot tell it from a real zero by
    // the result alone.
    EXPECT_EQ(BytesToValue(CommonBytes({1, 2, 3})), 0u);
    EXPECT_EQ(BytesToValue(CommonBytes({0xFF, 0xFF, 0xFF, 0xFF})), 0xFFFFFFFFu);
    EXPECT_EQ(BytesToValue(CommonBytes({1, 2, 3, 4, 5})), 0u);
}

TEST(NetCommonHelpers, PackFlaggedInt) {
    // The first byte is 1 for zero and above and 0 for negative values; the low 32 bits follow.
    // The flag is what separates 4,294,967,295 from -1, whose four bytes are the same.
    EXPECT_EQ(PackFlaggedInt(-5), CommonBytes({0x00, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackFlaggedInt(3'000'000'000LL), CommonBytes({0x01, 0x00, 0x5E, 0xD0, 0xB2}));
    EXPECT_EQ(PackFlaggedInt(0), CommonBytes({0x01, 0, 0, 0, 0}));
    EXPECT_EQ(PackFlaggedInt(4'294'967'295LL), CommonBytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackFlaggedInt(-2'147'483'648LL), CommonBytes({0x00, 0x00, 0x00, 0x00, 0x80}));
    // One past either end is refused: the range runs from the lowest signed to the highest
    // unsigned 32-bit value.
    EXPECT_THROW(PackFlaggedInt(4'294'967'296LL), RangeError);
    EXPECT_THROW(PackFlaggedInt(-2'147'483'649LL), RangeError);
}

TEST(NetCommonHelpers, HasAllBits) {
    EXPECT_TRUE(HasAllBits(0xF0F0, 0x3030));
    EXPECT_FALSE(HasAllBits(0xF0F0, 0x0101));
    EXPECT_TRUE(HasAllBits32(0xFFFFFFFF, 0x80000001));
    EXPECT_FALSE(HasAllBits32(0x7FFFFFFF, 0x80000001));
    // An empty mask is always contained.
    EXPECT_TRUE(HasAllBits8(0x05, 0x00));
    // 06h needs bits 1 and 2, and 05h has only bit 2 of them, so a partial match is not enough.
    EXPECT_FALSE(HasAllBits8(0x05, 0x06));
}

// The first four arguments are the line's two ends, the fifth and sixth the step per count and the
// last the count. The step, not the line's extent, picks the axis. First case: x moves 2 * 3 = 6,
// and y follows the slope, 6 * 5 / 10 = 3.
TEST(NetCommonHelpers, StepAlongLine) {
    // |dx| >= |dy|: along x (ties included).
    EXPECT_EQ(StepAlongLine(0, 0, 10, 5, 2, 1, 3), (StepPoint{6, 3}));
    // A tie goes along x: x moves 3, and y is 3 * 5 / 10 = 1.5, cut to 1.
    EXPECT_EQ(StepAlongLine(0, 0, 10, 5, 1, 1, 3), (StepPoint{3, 1}));
    // |dx| < |dy|: along y; division truncates toward zero.
    EXPECT_EQ(StepAlongLine(0, 0, -5, 10, 0, 1, 3), (StepPoint{-1, 3}));
    // y moves -2 * 2 = -4 to 6. x changes by -4 * -3 / -10 = -1.2, cut to -1, which gives 9.
    EXPECT_EQ(StepAlongLine(10, 10, 7, 0, 0, -2, 2), (StepPoint{9, 6}));
    // Zero extent on the stepped axis.
    EXPECT_THROW(StepAlongLine(5, 0, 5, 10, 1, 0, 1), DivByZeroError);
    // The step (0, 1) picks y, but both ends have y = 5, so the slope would divide by zero.
    EXPECT_THROW(StepAlongLine(0, 5, 10, 5, 0, 1, 1), DivByZeroError);
    // A product that leaves the 32-bit range.
    EXPECT_THROW(StepAlongLine(0, 0, 100000, 100000, 100000, 0, 100000), IntOverflowError);
}

// ---- the reader ----

TEST(NetCommonRead, StartsAtTheGivenPositionAndReadsFieldsInOrder) {
    TNetCommon_Read r;
    std::string msg = CommonBytes({9, 0x7F, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF});
    msg += CommonBytes({3, 0}) + "abc";
    // Positions count from 1, so starting at 2 skips the 9 in front.
    r.SetBuffer(msg, 2);
    EXPECT_EQ(r.Cursor(), 2);
    EXPECT_EQ(r.ReadByte(), 0x7F);
    EXPECT_EQ(r.ReadWord(), 0x1234);
    EXPECT_EQ(r.ReadInt(), 0x12345678);
    EXPECT_EQ(r.ReadInt(), -1);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_TRUE(r.AtEnd());
    // Reading on at the end is no error: numbers come back as 0 and strings empty.
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadString(), "");
}

TEST(NetCommonRead, SetBufferResetsTheCursor) {
    TNetCommon_Read r;
    EXPECT_EQ(r.Cursor(), 1);
    EXPECT_TRUE(r.AtEnd());
    r.SetBuffer("ab", 1);
    // Takes both characters and leaves the cursor at 3, which the next SetBuffer must undo.
    r.ReadWord();
    EXPECT_TRUE(r.AtEnd());
    r.SetBuffer("xy", 1);
    EXPECT_EQ(r.ReadByte(), 'x');
    // A start below 1 is raised to 1.
    r.SetBuffer("xy", -7);
    EXPECT_EQ(r.Cursor(), 1);
}

TEST(NetCommonRead, HasLengthTestsTheWholeString) {
    TNetCommon_Read r;
    r.SetBuffer("abcd", 4);
    // One character is left at position 4, yet the test passes, because the cursor plays no part
    // in it. The partial reads further down follow from this.
    EXPECT_TRUE(r.HasLength(4));
    EXPECT_FALSE(r.HasLength(5));
}

TEST(NetCommonRead, ReadsOnAnEmptyStringGiveZeroAndDoNotMove) {
    TNetCommon_Read r;
    r.SetBuffer("", 1);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadWord(), 0);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Cursor(), 1);
}

TEST(NetCommonRead, ShortStringsDoNotMoveTheCursor) {
    // Not HasLength(width): 0 without moving.
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({1, 2, 3}), 1);
    // Three bytes can hold no int at any position, so the read gives up before it moves.
    EXPECT_EQ(r.ReadInt(), 0);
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
    // The cursor moves by the full width, 3 + 2 = 5, though just one byte was there. It now lies
    // past the end, and the next read leaves it in place.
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
    EXPECT_EQ(r.ReadInt(), 0x1234);
    EXPECT_EQ(r.Cursor(), 10);
    // The cursor is already past the end, so this read finds nothing.
    EXPECT_EQ(r.ReadInt(), 0);
    // 1 byte left.
    r.SetBuffer(s, 7);
    EXPECT_EQ(r.ReadInt(), 0x12);
    EXPECT_EQ(r.Cursor(), 11);
    // 3 bytes left: 0, cursor still + 4.
    r.SetBuffer(s, 5);
    // The bytes left are 00h, 34h and 12h. They are not combined into a value; only the counts 1
    // and 2 are.
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.Cursor(), 9);
    EXPECT_TRUE(r.AtEnd());
}

TEST(NetCommonRead, ReadStringLongerThanTheMessage) {
    // A length of 10 in a string of 8 bytes: empty, the cursor 2 bytes further.
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({10, 0, 'a', 'b', 'c', 'd', 'e', 'f'}), 1);
    // Only the two length bytes are consumed, so a following read would start at the 'a'.
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Cursor(), 3);
}

TEST(NetCommonRead, ReadStringOfLengthZero) {
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({0, 0, 'a'}), 1);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Cursor(), 3);
    EXPECT_EQ(r.ReadByte(), 'a');
}

TEST(NetCommonRead, ReadStringRunningPastTheEndGivesWhatIsLeft) {
    // HasLength tests the whole string: length 5 in a 7-byte string, 3 bytes after the length.
    TNetCommon_Read r;
    r.SetBuffer(CommonBytes({'x', 'x', 5, 0, 'a', 'b', 'c'}), 3);
    EXPECT_EQ(r.ReadString(), "abc");
    // The cursor moves by the announced length, not by what was returned: 3 + 2 + 5 = 10, although
    // the message ends at 7.
    EXPECT_EQ(r.Cursor(), 10);
    EXPECT_TRUE(r.AtEnd());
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
        {"a partial int", CommonBytes({1, 2, 3, 4, 5}), 3, [](TNetCommon_Read& r) { return r.ReadInt(); }, 0, true},
        {"a string longer than the message", CommonBytes({9, 0, 'a'}), 1, [](TNetCommon_Read& r) { return int64_t(r.ReadString().size()); }, 0, true},
        {"a string running past the end", CommonBytes({0, 0, 5, 0, 'a', 'b'}), 3, [](TNetCommon_Read& r) { return int64_t(r.ReadString().size()); }, 2, true},
        {"an empty string", CommonBytes({0, 0}), 1, [](TNetCommon_Read& r) { return int64_t(r.ReadString().size()); }, 0, false},
        {"the flag stays up", CommonBytes({1, 2}), 1, [](TNetCommon_Read& r) { r.ReadInt(); return r.ReadByte(); }, 1, true},
    };
    for (const auto& c : cases) {
        TNetCommon_Read r;
        r.SetBuffer(c.text, c.start);
        // The counter is static and shared by all readers, so only its difference across a case
        // says anything.
        const uint64_t before = TNetCommon_Read::OverrunCount();
        EXPECT_EQ(c.reads(r), c.last) << c.what;
        // In the last case the int does not fit in two bytes and leaves the cursor at 1. The byte
        // read after it succeeds and gives 1, but a good read does not lower the flag.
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
    // Unlike AddDWord, this takes the full unsigned range.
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
    // The check comes before the append, so the byte already written is all there is.
    EXPECT_EQ(w.GetText(), CommonBytes({1}));
}

TEST(NetCommonWrite, AddStringEdges) {
    TNetCommon_Write w;
    // False does not mean that nothing was written: the zero length is still added, and a reader
    // needs it to stay in step.
    EXPECT_FALSE(w.AddString(""));
    EXPECT_EQ(w.GetText(), CommonBytes({0, 0}));
    w.Clear();
    // The longest text a 16-bit length can announce; with the two length bytes the message has
    // 65,537.
    std::string max(65535, 'z');
    EXPECT_TRUE(w.AddString(max));
    EXPECT_EQ(w.GetText().size(), 65537u);
    EXPECT_EQ(w.GetText().substr(0, 2), CommonBytes({0xFF, 0xFF}));
    w.Clear();
    EXPECT_THROW(w.AddString(std::string(65536, 'z')), RangeError);
    // The text is refused before its length is written, so no half field is left behind.
    EXPECT_EQ(w.GetText(), "");
}

TEST(NetCommonWrite, WriterAndReaderAgree) {
    TNetCommon_Write w;
    w.AddByteValue(30);
    w.AddByteValue(1);
    w.AddDWord(123456);
    w.AddString("name");
    w.AddWord(7);
    TNetCommon_Read r;
    // Starts behind the leading 30. Fields carry no type mark, so they must be read in the order
    // and widths in which they were added.
    r.SetBuffer(w.GetText(), 2);
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.ReadInt(), 123456);
    EXPECT_EQ(r.ReadString(), "name");
    EXPECT_EQ(r.ReadWord(), 7);
    EXPECT_TRUE(r.AtEnd());
}

}  // namespace
