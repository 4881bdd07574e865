// Byte-string helpers.
#include "base/bytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Bytes, LittleEndianFieldsRoundTrip) {
    std::string s;
    bytes::PutU8(s, 0x01);
    bytes::PutU16(s, 0x1234);
    bytes::PutU32(s, 0xDEADBEEF);
    bytes::PutI32(s, -2);
    bytes::PutI64(s, -3);
    // The fields lie end to end without padding, at offsets 0, 1, 3, 7 and 11, and the reads below
    // depend on that. Hex shows the first 7 bytes and marks the rest with two dots.
    EXPECT_EQ(bytes::Hex(s, 7), "01 34 12 ef be ad de ..");
    EXPECT_EQ(bytes::At(s, 0), 0x01);
    EXPECT_EQ(bytes::GetU16(s, 1), 0x1234);
    EXPECT_EQ(bytes::GetU32(s, 3), 0xDEADBEEFu);
    EXPECT_EQ(bytes::GetI32(s, 7), -2);
    EXPECT_EQ(bytes::GetI64(s, 11), -3);
    bytes::SetLE(s, 1, 0xBEEF, 2);
    EXPECT_EQ(bytes::GetU16(s, 1), 0xBEEF);
    // The length 3 is spelled out because the expected text holds a zero byte, at which a plain
    // literal would end.
    EXPECT_EQ(bytes::Of({0xFF, 0x00, 0x41}), std::string("\xFF\0A", 3));
}

TEST(Bytes, NothingIsReadOrWrittenPastTheEnd) {
    std::string s = bytes::Of({1, 2, 3});
    EXPECT_THROW(bytes::At(s, 3), RangeError);
    EXPECT_THROW(bytes::GetU16(s, 2), RangeError);
    EXPECT_THROW(bytes::GetU32(s, 0), RangeError);
    EXPECT_THROW(bytes::Slice(s, 4, 0), RangeError);
    // Offset plus length wraps here: 1 + (2^64 - 1) is 0 with a 64-bit size_t, so a bounds check
    // that adds the two would let it through.
    EXPECT_THROW(bytes::Slice(s, 1, static_cast<size_t>(-1)), RangeError);
    EXPECT_THROW(bytes::SetLE(s, 2, 0, 2), RangeError);
    EXPECT_THROW(bytes::GetLE(s, 0, 9), RangeError);
    EXPECT_EQ(bytes::Slice(s, 3, 0), "");
    // One of the two bytes for SetLE at offset 2 would have fitted; the refused write must not
    // leave even that one behind.
    EXPECT_EQ(s, bytes::Of({1, 2, 3}));
    EXPECT_EQ(bytes::Hex(""), "");
}

TEST(Cursor, ReadsLittleEndianFieldsAndTexts) {
    std::string s = bytes::Of({0x01, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 2, 'h', 'i', 3, 0, 'a', 'b', 'c', 'x', 0, 'y', 'z'});
    bytes::Cursor c(s);
    EXPECT_EQ(c.U8(), 0x01);
    EXPECT_EQ(c.U16(), 0x1234);
    EXPECT_EQ(c.I32(), -2);
    EXPECT_EQ(c.Text8(), "hi");
    EXPECT_EQ(c.Text16(), "abc");
    // A fixed text takes its whole width, here x, 0 and y, but ends at the zero byte, so only z
    // remains.
    EXPECT_EQ(c.FixedText(3), "x");
    EXPECT_EQ(c.Remaining(), 1u);
    EXPECT_FALSE(c.Overrun());
    EXPECT_EQ(c.Rest(), "z");
    EXPECT_TRUE(c.AtEnd());
    EXPECT_NO_THROW(c.Require());
}

// A read that does not fit takes nothing, gives zero or an empty text, and the flag stays set for good.
TEST(Cursor, AShortReadSetsTheStickyFlagAndGivesNothing) {
    const std::string s = bytes::Of({9, 'a', 'b', 7, 8, 9});
    struct Case {
        const char* name;
        std::function<void(bytes::Cursor&)> read;
    };
    // Six bytes are too few for each read: U64 needs 8, Text8 finds the length 9 with five bytes
    // left, and offset 7 lies beyond the end offset 6.
    const Case cases[] = {
        {"u64", [](bytes::Cursor& c) { EXPECT_EQ(c.U64(), 0u); }},
        {"text longer than the rest", [](bytes::Cursor& c) { EXPECT_EQ(c.Text8(), ""); }},
        {"fixed text", [](bytes::Cursor& c) { EXPECT_EQ(c.FixedText(7), ""); }},
        {"huge length", [](bytes::Cursor& c) { EXPECT_EQ(c.Bytes(static_cast<size_t>(-1)), ""); }},
        {"seek past the end", [](bytes::Cursor& c) { c.Seek(7); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bytes::Cursor c(s);
        k.read(c);
        EXPECT_TRUE(c.Overrun());
        EXPECT_TRUE(c.AtEnd());
        EXPECT_EQ(c.U8(), 0);
        // Seeking back makes reads work again but does not clear the flag, so one Require after a
        // whole parse still reports an earlier short read.
        c.Seek(0);
        EXPECT_EQ(c.U8(), 9);
        EXPECT_TRUE(c.Overrun());
        EXPECT_THROW(c.Require(), RangeError);
    }
    EXPECT_TRUE(bytes::Cursor(s, 7).Overrun());
}

}  // namespace
