// Byte-string helpers.
#include "base/bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(Bytes, LittleEndianFieldsRoundTrip) {
    std::string s;
    bytes::PutU8(s, 0x01);
    bytes::PutU16(s, 0x1234);
    bytes::PutU32(s, 0xDEADBEEF);
    bytes::PutI32(s, -2);
    bytes::PutI64(s, -3);
    EXPECT_EQ(bytes::Hex(s, 7), "01 34 12 ef be ad de ..");
    EXPECT_EQ(bytes::At(s, 0), 0x01);
    EXPECT_EQ(bytes::GetU16(s, 1), 0x1234);
    EXPECT_EQ(bytes::GetU32(s, 3), 0xDEADBEEFu);
    EXPECT_EQ(bytes::GetI32(s, 7), -2);
    EXPECT_EQ(bytes::GetI64(s, 11), -3);
    bytes::SetLE(s, 1, 0xBEEF, 2);
    EXPECT_EQ(bytes::GetU16(s, 1), 0xBEEF);
    EXPECT_EQ(bytes::Of({0xFF, 0x00, 0x41}), std::string("\xFF\0A", 3));
}

TEST(Bytes, NothingIsReadOrWrittenPastTheEnd) {
    std::string s = bytes::Of({1, 2, 3});
    EXPECT_THROW(bytes::At(s, 3), RangeError);
    EXPECT_THROW(bytes::GetU16(s, 2), RangeError);
    EXPECT_THROW(bytes::GetU32(s, 0), RangeError);
    EXPECT_THROW(bytes::Slice(s, 4, 0), RangeError);
    EXPECT_THROW(bytes::Slice(s, 1, static_cast<size_t>(-1)), RangeError);
    EXPECT_THROW(bytes::SetLE(s, 2, 0, 2), RangeError);
    EXPECT_THROW(bytes::GetLE(s, 0, 9), RangeError);
    EXPECT_EQ(bytes::Slice(s, 3, 0), "");
    EXPECT_EQ(s, bytes::Of({1, 2, 3}));
    EXPECT_EQ(bytes::Hex(""), "");
}

}  // namespace
