// The practice server's reader of the catch-the-falling games' count: the count the client's rule
// disguised is read back for the character that sent it, with the exact bytes; a count made for another
// character, a short or long message are refused; other messages are not its business.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_falling.h"
#include "net/catch_rule.h"

namespace {

constexpr uint16_t Mask = 0x3C5A;

std::string Count(uint16_t count, int32_t id, int32_t sect) {
    const CatchManWire w = DisguiseCatchScore(count, id, sect, Mask);
    std::string m{char(152), char(163), char(w.check)};
    bytes::PutU16(m, w.disguised);
    return m;
}

TEST(PracticeFalling, CatchCountIsReadForItsCharacterAndRefusedOtherwise) {
    const std::string m = Count(27, 1001, 0);
    EXPECT_EQ(ReadPracticeCatchCount(m, 1001, 0, Mask), "catch count read: 27 caught, bytes " + bytes::Hex(m));
    EXPECT_EQ(ReadPracticeCatchCount(m, 1002, 0, Mask), "catch count refused: made for another character, bytes " + bytes::Hex(m));
    EXPECT_EQ(ReadPracticeCatchCount(m.substr(0, 4), 1001, 0, Mask), "catch count refused: length 4, bytes " + bytes::Hex(m.substr(0, 4)));
    EXPECT_EQ(ReadPracticeCatchCount(m + "x", 1001, 0, Mask)->rfind("catch count refused: length 6", 0), 0u);
    EXPECT_FALSE(ReadPracticeCatchCount(std::string{char(152), char(162), 0, 0, 0}, 1001, 0, Mask));
    EXPECT_FALSE(ReadPracticeCatchCount(std::string{char(152)}, 1001, 0, Mask));
}

}  // namespace
