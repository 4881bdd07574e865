// The font-order files: scrambled lines into the two order tables, and what is logged on the way.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/clock.h"
#include "base/filelog.h"
#include "shell/fontorder.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "support/font_writer.h"
#include "text/gbbig5.h"

namespace {

class FontOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ClearOrderTables();
        TFileLog::SetRoot(root.path());
        OpenDailyLogs();
    }
    void TearDown() override {
        CloseDailyLogs();
        ClearOrderTables();
        SetSharedKeysForTest(SharedKeys{});
    }
    std::string ErrorLog() const {
        std::string text;
        std::ifstream in(ErrorLogFile->FileName(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        return text;
    }
    void Write(const char* name, const std::vector<std::string>& lines) {
        root.Write(name, fixtures::ScrambledLines(lines, TheSharedKeys().fontOrderKey));
    }

    platform::ManualClock clock;
    fixtures::TempDataRoot root;
};

TEST_F(FontOrder, LinesFillTheTablesAndRefusalsAreLogged) {
    Write("dat\\FontAr.dat", {"0,A140", "5,a3bc", "7,1,extra", "13001,A140", "12,10000", "junk", "x,12", "13000,FFFF",
                              // 2^64 + 5: a position that wrapped would land on entry 5
                              "18446744073709551621,A3BD"});
    Write("dat\\FontAr_BIG5.dat", {"14757,FFFFF", "3,b0a1", "14758,1"});
    LoadFontOrderTables();
    EXPECT_EQ(GBOrderAt(0), 0xA140);
    EXPECT_EQ(GBOrderAt(5), 0xA3BC);
    EXPECT_EQ(GBOrderAt(7), 0x0001);
    EXPECT_EQ(GBOrderAt(12), 0);
    EXPECT_EQ(GBOrderAt(13000), 0xFFFF);
    EXPECT_EQ(BIG5OrderAt(14757), 0x2020);  // a code past 16 bits becomes two spaces
    EXPECT_EQ(BIG5OrderAt(3), 0xB0A1);
    const std::string log = ErrorLog();
    for (const char* expected : {
             "Kesh_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=4, GBOrder[13001]=41280)",
             "Kesh_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=5, GBOrder[12]=65536)",
             "Kesh_Read(dat\\FontAr.dat) SpitCount > 2",
             "Kesh_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=7,",
             "Kesh_Read(dat\\FontAr.dat) AddGBOrder is Error!(fileindex=9, GBOrder[-1]=41917)",
             "Kesh_Read(dat\\FontAr_BIG5.dat) AddBID5Order is Error!(fileindex=3, GBOrder[14758]=1)",
         })
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\nin:\n" << log;
}

// CR LF, a lone CR and a lone LF each end a line; an empty line between counts as a line (refused), and a
// break after the last line adds none. The line numbers of the refusals show where each line was cut.
TEST_F(FontOrder, EveryKindOfLineBreakEndsALine) {
    const uint8_t key = TheSharedKeys().fontOrderKey;
    const auto scrambled = [key](std::string text) {
        for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
        return text;
    };
    const std::string gb = scrambled("1,A141") + "\r\n" + scrambled("2,A142") + "\r" + scrambled("3,A143") + "\n" +
                           "\n" + scrambled("13001,1") + "\n" + scrambled("4,A144") + "\r\n";
    root.Write("dat\\FontAr.dat", gb);
    root.Write("dat\\FontAr_BIG5.dat", scrambled("5,B0A1"));
    LoadFontOrderTables();
    EXPECT_EQ(GBOrderAt(1), 0xA141);
    EXPECT_EQ(GBOrderAt(2), 0xA142);
    EXPECT_EQ(GBOrderAt(3), 0xA143);
    EXPECT_EQ(GBOrderAt(4), 0xA144);
    EXPECT_EQ(BIG5OrderAt(5), 0xB0A1);
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("Kesh_Read(dat\\FontAr.dat) SpitCount > 2"), std::string::npos) << log;
    EXPECT_NE(log.find("AddGBOrder is Error!(fileindex=5, GBOrder[13001]=1)"), std::string::npos) << log;
    EXPECT_EQ(log.find("fileindex=7"), std::string::npos) << log;
}

TEST_F(FontOrder, AMissingFileLoadsNothing) {
    Write("dat\\FontAr.dat", {"0,A140"});
    LoadFontOrderTables();
    EXPECT_EQ(GBOrderAt(0), 0);
    EXPECT_NE(ErrorLog().find("Kesh_Read(dat\\FontAr.dat) -> Do Not Find File!"), std::string::npos);
}

// The data kit's files, written and read with a key of the settings, convert both ways.
TEST_F(FontOrder, DataKitFilesRoundTrip) {
    SharedKeys keys;
    keys.fontOrderKey = 0x77;
    SetSharedKeysForTest(keys);
    fixtures::WriteFontOrderFiles(root.path(), keys.fontOrderKey);
    LoadFontOrderTables();
    EXPECT_EQ(GBOrderAt(GBOrderIndex(0xD6, 0xD0)), 0xA4A4);  // 中
    EXPECT_EQ(GbToBig5("龙"_gbk), "\xC0\x73");                // 龍 in Big5
    EXPECT_EQ(Big5ToGb("\xC0\x73"), "龙"_gbk);
    EXPECT_EQ(ErrorLog().find("Kesh_Read"), std::string::npos);
}

TEST(FontOrderLine, UnscrambleIsTheKeyedXor) {
    SharedKeys keys;
    keys.fontOrderKey = 0x0F;
    SetSharedKeysForTest(keys);
    EXPECT_EQ(UnscrambleFontOrderLine(std::string("\x3F\x23\x4E", 3)), "0,A");
    SetSharedKeysForTest(SharedKeys{});
}

}  // namespace
