// The tournament heroes' names, shown as their titles over the fighters.
#include <gtest/gtest.h>

#include <set>

#include "base/gbk.h"
#include "features/events/hero_table.h"

namespace {

TEST(HeroNames, EveryHeroOfBothTablesHasItsOwnNameAndNoneOutside) {
    for (const auto& [mode, count] : {std::pair<uint8_t, int32_t>{11, HeroTable::Mode11Count}, {13, HeroTable::Mode13Count}}) {
        // The set starts empty for each mode, so a name shared by the two tables passes; only a
        // repeat within one table fails.
        std::set<std::string> seen;
        for (int32_t i = 1; i <= count; ++i) {
            const std::string& name = HeroTable::Name(mode, i);
            // GBK takes two bytes per Chinese character, so 4 bytes is two characters.
            EXPECT_GE(name.size(), 4u) << int(mode) << " hero " << i;
            EXPECT_TRUE(seen.insert(name).second) << int(mode) << " hero " << i << " repeats a name";
        }
        // Numbering starts at 1, so 0 and count + 1 are the nearest misses on either side.
        for (const int32_t outside : {0, -1, count + 1, 255}) EXPECT_EQ(HeroTable::Name(mode, outside), "");
    }
    EXPECT_EQ(HeroTable::Name(11, 1), "铁剑客"_gbk);  // the hero-role tournament's names
    EXPECT_EQ(HeroTable::Name(13, 23), "寒铁"_gbk);
    for (const uint8_t mode : {0, 12, 19}) EXPECT_EQ(HeroTable::Name(mode, 1), "");
}

}  // namespace
