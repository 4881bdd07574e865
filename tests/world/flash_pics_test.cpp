#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/gbk.h"
#include "world/flash_pics.h"

namespace {

std::string FlashRecord(int32_t id, int32_t frameW, int32_t frameH, uint8_t nameLength = 2) {
    std::string r(FlashDefinition::RecordBytes, '\0');
    std::memcpy(r.data(), &id, 4);
    r[4] = 1;
    r[5] = 2, r[6] = 'f', r[7] = 'x';
    r[107] = 1;
    r[116] = 100;
    r[118] = 1;
    std::memcpy(r.data() + 119, &frameW, 4);
    std::memcpy(r.data() + 123, &frameH, 4);
    r[154] = static_cast<char>(nameLength);
    return r;
}
std::string FlashFile(int32_t count, const std::string& records) {
    std::string f(4, '\0');
    std::memcpy(f.data(), &count, 4);
    return f + records;
}

TEST(FlashPictures, DefinitionsAreReadWholeAndIdsMapToSlotsOrNone) {
    const auto defs = ReadFlashDefinitions(FlashFile(2, FlashRecord(1, 60, 60) + FlashRecord(2, 0, 0, 250)));
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].archive, "fx");
    EXPECT_EQ(defs[0].interval, 100);
    EXPECT_EQ(defs[1].displayName.size(), 128u); // a length beyond the field is held to it
    EXPECT_TRUE(ReadFlashDefinitions(FlashFile(0, FlashRecord(1, 60, 60))).empty());
    EXPECT_TRUE(ReadFlashDefinitions(FlashFile(-5, FlashRecord(1, 60, 60))).empty());
    EXPECT_EQ(ReadFlashDefinitions(FlashFile(9, FlashRecord(1, 60, 60) + "abc")).size(), 1u);
    EXPECT_EQ(FlashSlotOf(2, 2), 1);
    EXPECT_EQ(FlashSlotOf(3, 2), -1); // id 3 of a 2-definition file has no slot
    EXPECT_EQ(FlashSlotOf(0, 2), -1);
    EXPECT_EQ(FlashSlotOf(-1, 2), -1);
}

TEST(FlashPictures, StripsAreCutAcrossOrDownAndAZeroFrameIsNoPicture) {
    EXPECT_EQ(FlashFrameLayout(480, 60, 60, 60)->frameCount, 8);
    EXPECT_EQ(FlashFrameLayout(480, 60, 60, 60)->direction, 1);
    EXPECT_EQ(FlashFrameLayout(60, 480, 60, 60)->frameCount, 8);
    EXPECT_EQ(FlashFrameLayout(60, 480, 60, 60)->direction, 2);
    EXPECT_FALSE(FlashFrameLayout(480, 60, 0, 60));
    EXPECT_FALSE(FlashFrameLayout(480, 60, 60, 0));
    EXPECT_FALSE(FlashFrameLayout(30, 30, 60, 60));
}

TEST(FlashPictures, RemainingTimeTexts) {
    struct Case {
        int32_t seconds;
        std::string text;
    };
    for (const Case& c :
         {Case{90061, "(1"_gbk + "天"_gbk + "1" + "时"_gbk + ")"}, Case{86400, "(1"_gbk + "天"_gbk + ")"},
          Case{3601, "(1"_gbk + "时"_gbk + ")"}, Case{61, "(1"_gbk + "分"_gbk + "1" + "秒"_gbk + ")"},
          Case{59, "(59"_gbk + "秒"_gbk + ")"}, Case{0, "("_gbk + "永久"_gbk + ")"}})
        EXPECT_EQ(FlashRemainingText(false, c.seconds), c.text) << c.seconds;
    EXPECT_EQ(FlashRemainingText(true, 100), "("_gbk + "失效"_gbk + ")");
}

} // namespace
