// The glyph index of a Big5 code, checked against the code page's own list of Big5 characters.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "media/zor_tpu_chin.h"
#include "platform/codepage.h"

namespace {

TEST(GlyphIndex, KnownCodes) {
    struct Case {
        uint8_t lead, trail;
        uint16_t index;
    } cases[] = {
        {0xA4, 0x40, 0},      {0xA1, 0x40, 13094}, {0xC9, 0x40, 5401},  {0xC6, 0xA1, 13502},
        {0x41, 0x40, 0xFFDC}, {0x41, 0xFF, 0xFFDC}, {0xA4, 0x3F, 0xFFFE}, {0x90, 0x40, 0xFFFE},
        {0x80, 0xA1, 0xFFFE}, {0xA0, 0xA1, 0xFFFE}, {0xA4, 0xA1, 63},     {0xC6, 0x7E, 5400},
        {0xFE, 0xFE, 13878},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tzor_Chinese::GlyphIndex(c.lead, c.trail), c.index) << std::hex << int(c.lead) << " " << int(c.trail);
}

// Every character of the Big5 code page gets a place of its own inside the 16-pixel font, and the
// places follow the code order within each band (symbols, frequent, less frequent characters).
TEST(GlyphIndex, Cp950CharactersGetDistinctOrderedPlaces) {
    std::set<uint16_t> used;
    int characters = 0;
    uint16_t previous[3] = {0, 0, 0};
    bool seen[3] = {false, false, false};
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            std::string utf8 = platform::ConvertCodePage(code, 950, 65001);
            if (utf8 == "?" || utf8.size() < 2) continue;
            // The code page's private-use area (user-defined characters) has no glyphs in the font.
            if (static_cast<uint8_t>(utf8[0]) == 0xEE || (static_cast<uint8_t>(utf8[0]) == 0xEF &&
                                                        static_cast<uint8_t>(utf8[1]) < 0xA4))
                continue;
            uint16_t index = Tzor_Chinese::GlyphIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            ASSERT_LT(index, 13910) << std::hex << lead << " " << trail;
            EXPECT_TRUE(used.insert(index).second) << "index " << index << " used twice";
            int band = lead <= 0xA3 ? 0 : (lead < 0xC6 || (lead == 0xC6 && trail < 0xA1)) ? 1 : 2;
            if (seen[band]) {
                EXPECT_GT(index, previous[band]) << std::hex << lead << " " << trail;
            }
            previous[band] = index;
            seen[band] = true;
            ++characters;
        }
    }
    EXPECT_GT(characters, 13000);
    // The frequent characters fill the first places without a gap.
    for (uint16_t i = 0; i <= 5400; ++i) ASSERT_TRUE(used.count(i)) << i;
}

}  // namespace
