// The constant text tables: GBK on reading, their numbering, and a range error for any index outside.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/gbk.h"
#include "text/consttexts.h"

namespace {

// Checks the constant text tables and the pass-code grid through plain reads. The table test
// compares single entries with their GBK or ASCII text, then walks a list of tables with their
// expected sizes to try both ends of each index range. The pass-code test sets a seed, reads codes
// by row and column, and sets the same seed again, because the codes depend on it.
TEST(ConstTexts, TablesHoldGbkTextsUnderTheirNumbers) {
    EXPECT_EQ(ChatChannelNames[0], "千里传音"_gbk);
    EXPECT_EQ(ChatChannelNames[7], "客服中心"_gbk);
    EXPECT_EQ(CapitalLetters[0], "A");
    EXPECT_EQ(CapitalLetters[25], "Z");
    EXPECT_EQ(ShichenNames[11], "亥"_gbk);
    EXPECT_EQ(RepairBoxHeadings[0], "↓点选"_gbk);
    EXPECT_EQ(MusicCategoryCaptions[6], "《预设值》"_gbk);
    EXPECT_EQ(MusicCategoryNames[2], "bak001");
    EXPECT_EQ(MusicCategoryNames[6], "");
    EXPECT_EQ(HeroNames[0], "随机英雄"_gbk);
    EXPECT_EQ(HeroNames[51], "");
    struct Bound {
        const ConstTextTable& table;
        size_t size;
    } bounds[] = {{ChatChannelNames, 8}, {CapitalLetters, 26}, {ShichenNames, 12}, {RepairBoxHeadings, 4},
                  {MusicCategoryCaptions, 7}, {MusicCategoryNames, 7}, {HeroNames, 52}};
    for (const Bound& b : bounds) {
        EXPECT_EQ(b.table.Size(), b.size);
        EXPECT_THROW(b.table[-1], RangeError);
        // The size is the first index past the end: of 8 channel names, 7 is read above and 8 must
        // throw.
        EXPECT_THROW(b.table[static_cast<int64_t>(b.size)], RangeError);
    }
}

TEST(ConstTexts, PassCodesAreFourCharactersFixedBySeed) {
    SetPassCodeSeed(7);
    const std::string first = PassCode(1, 1);
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(PassCode(100, 100).size(), 4u);
    SetPassCodeSeed(7);
    EXPECT_EQ(PassCode(1, 1), first);
    // Rows and columns both run from 1 to 100, so 0 and 101 fail in either place.
    for (auto [row, column] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{101, 1}, std::pair{1, 101}})
        EXPECT_THROW(PassCode(row, column), RangeError);
}

}  // namespace
