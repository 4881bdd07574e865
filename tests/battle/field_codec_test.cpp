// Battle message fields: packers and readers against byte vectors, short and empty fields, the status
// mask unfolding and the trace file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/settings.h"
#include "battle/field_codec.h"
#include "platform/clock.h"
#include "support/tempdir.h"

namespace {

using bytes::Of;

// Each value goes in low byte first: 258 is 1 * 256 + 2, so the expected bytes are 2 then 1, and
// INT32_MIN, 0x80000000, puts its sign bit in the last byte as 128.
TEST(BattleFieldCodec, PackersCutValuesIntoLittleEndianBytes) {
    struct Case {
        std::string packed;
        std::string expected;
    };
    const Case cases[] = {
        {BattlePackWord(258), Of({2, 1})},
        {BattlePackWord(0), Of({0, 0})},
        {BattlePackWord(65535), Of({255, 255})},
        {BattlePackInt32(-1), Of({255, 255, 255, 255})},
        {BattlePackInt32(0x12345678), Of({0x78, 0x56, 0x34, 0x12})},
        {BattlePackInt32(INT32_MIN), Of({0, 0, 0, 128})},
        {BattlePackInt32(static_cast<int32_t>(0xFFFFFFFEu)), Of({254, 255, 255, 255})},
    };
    // Both sides are compared as hex text because the packed strings hold zero and unprintable
    // bytes, which would make a failure message unreadable.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(bytes::Hex(cases[i].packed), bytes::Hex(cases[i].expected)) << "case " << i;
}

TEST(BattleFieldCodec, ReadersTakeLeadingBytesAndGiveZeroForShortFields) {
    struct Case {
        std::string field;
        uint16_t word;
        int32_t int32;
    };
    // Every field goes through both readers, so a row can satisfy one and be short for the other:
    // {2, 1, 9} gives the word 258 but the 32-bit value 0, as three bytes do not make four.
    const Case cases[] = {
        {"", 0, 0},
        {Of({7}), 0, 0},
        {Of({2, 1}), 258, 0},
        {Of({2, 1, 9}), 258, 0},
        {Of({255, 255, 255, 255}), 65535, -1},
        {Of({0, 0, 0, 128}), 0, INT32_MIN},
        {Of({0x78, 0x56, 0x34, 0x12, 0xEE, 0xEE}), 0x5678, 0x12345678},  // trailing bytes ignored
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(BattleReadWord(cases[i].field), cases[i].word) << "case " << i;
        EXPECT_EQ(BattleReadInt32(cases[i].field), cases[i].int32) << "case " << i;
    }
}

TEST(BattleFieldCodec, ReadBoolIsTrueOnlyForOneAndRaisesOnEmptyField) {
    EXPECT_TRUE(BattleReadBool(Of({1})));
    EXPECT_TRUE(BattleReadBool(Of({1, 0})));
    EXPECT_FALSE(BattleReadBool(Of({0})));
    EXPECT_FALSE(BattleReadBool(Of({2})));
    // The leading byte alone decides, so the 1 in second place does not count.
    EXPECT_FALSE(BattleReadBool(Of({255, 1})));
    // A range error the per-message guard catches, not a read past the field.
    EXPECT_THROW(BattleReadBool(""), RangeError);
    // A default string_view has a null data pointer as well as length zero, unlike the empty
    // literal above, so both forms of an empty field are tried.
    EXPECT_THROW(BattleReadBool(std::string_view{}), RangeError);
}

TEST(BattleFieldCodec, StatusMaskUnfoldsByTheTypeTable) {
    // Each type with a bit: the bit alone sets it, every other bit leaves it clear.
    const struct {
        uint32_t type;
        uint16_t bit;
    } withBit[] = {{5, 1},      {21, 1},     {9, 2},     {22, 2},     {7, 4},      {23, 4},     {4, 8},
                   {24, 8},     {1, 16},     {25, 16},   {8, 32},     {26, 32},    {27, 64},    {2, 128},
                   {6, 256},    {3, 512},    {10, 1024}, {11, 2048},  {12, 4096},  {13, 8192},  {16, 16384},
                   {14, 32768}};
    for (const auto& c : withBit) {
        EXPECT_TRUE(BattleIsStatusSet(c.type, c.bit)) << "type " << c.type;
        // The ~ operator promotes the bit to int, so the result is cut back to 16 bits: for bit 1
        // the mask tried is 65534.
        EXPECT_FALSE(BattleIsStatusSet(c.type, static_cast<uint16_t>(~c.bit))) << "type " << c.type;
    }
    // These types own no bit, so even the full mask 65535 must leave them clear.
    for (uint32_t type : {0u, 15u, 17u, 18u, 19u, 20u, 28u, 255u, 0xFFFFFFFFu})
        EXPECT_FALSE(BattleIsStatusSet(type, 65535)) << "type " << type;
}

// The log root and the trace switch are process-wide, so TearDown puts both back; otherwise later
// tests would trace into a deleted folder.
struct BattleTraceFile : ::testing::Test {
    TempDir dir;
    platform::ManualClock clock{1'000'000, {2026, 3, 2, 9, 5, 3, 7, 1}};
    void SetUp() override {
        TFileLog::SetRoot(dir.path());
        BattleTraceOn = 1;
    }
    void TearDown() override {
        BattleTraceOn = 0;
        TFileLog::SetRoot(".");
    }
};

TEST_F(BattleTraceFile, CreatesThenAppendsOneStampedLinePerCallInTheLogFolder) {
    // The second, empty message shows that the separating space and the stamp are written
    // regardless of the text.
    BattleDebugLog("hp 12");
    BattleDebugLog("");
    EXPECT_EQ(dir.Read(dir / "log" / "ab198.txt"), "hp 12 09:05:03\r\n 09:05:03\r\n");
}

TEST_F(BattleTraceFile, WritesNothingUnlessTheSettingTurnsItOn) {
    BattleTraceOn = 0;
    BattleDebugLog("hp 12");
    EXPECT_FALSE(std::filesystem::exists(dir / "log" / "ab198.txt"));
}

TEST_F(BattleTraceFile, UnwritableFileRaisesInOutError) {
    // A folder with the trace file's name makes opening it fail whatever rights the test runs
    // with.
    std::filesystem::create_directories(dir / "log" / "ab198.txt");
    EXPECT_THROW(BattleDebugLog("x"), InOutError);
}

}  // namespace
