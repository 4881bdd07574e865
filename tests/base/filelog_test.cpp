// Daily logs on the manual clock: file names, stamps, the day change and the three logs of the client.
#include "base/filelog.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

class FileLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFileLog::SetRoot(dir.path());
        fs::create_directories(dir / "log");
    }
    void TearDown() override {
        CloseDailyLogs();
        TFileLog::SetRoot(".");
    }
    // 2026-03-02 09:05:03.007
    platform::ManualClock clock;
    TempDir dir;
};

TEST_F(FileLogTest, NameAndStampCarryTheTimeWithoutLeadingZeros) {
    TFileLog log;  // the constructor's pause moves the manual clock by 100 ms
    log.SetFileName("log\\ErrorLog", "log");
    EXPECT_EQ(log.FileName(), dir / "log" / "ErrorLog_2026_3_2_9_5_3_107.log");
    EXPECT_EQ(TFileLog::TimeStamp(), "[2026/3/2 9:5:3.107] ");
}

TEST_F(FileLogTest, LineFormats) {
    TFileLog log;
    log.SetFileName("log\\Log", "log");
    log.Open();
    log.WriteLine("plain", false);
    log.WriteLine("stamped", true);
    log.WriteError("坏了"_gbk);
    EXPECT_EQ(dir.Read(log.FileName()), "plain\r\n[2026/3/2 9:5:3.107] stamped\r\n[2026/3/2 9:5:3.107] " +
                                            "【Error】坏了"_gbk + "\r\n");
}

TEST_F(FileLogTest, OpenAppendsToAnExistingFile) {
    TFileLog log;
    log.SetFileName("log\\Log", "log");
    dir.Write("log/Log_2026_3_2_9_5_3_107.log", "before\r\n");
    log.Open();
    log.WriteLine("after", false);
    EXPECT_EQ(dir.Read(log.FileName()), "before\r\nafter\r\n");
}

TEST_F(FileLogTest, DayChangeOpensANewFileAndTheOldKeepsItsLines) {
    TFileLog log;
    log.SetFileName("log\\Log", "log");
    log.Open();
    log.WriteLine("late", false);
    const fs::path first = log.FileName();
    clock.SetLocal({2026, 3, 3, 0, 0, 1, 5});
    log.WriteLine("early", true);
    EXPECT_EQ(log.FileName(), dir / "log" / "Log_2026_3_3_0_0_1_5.log");
    EXPECT_EQ(dir.Read(first), "late\r\n");
    EXPECT_EQ(dir.Read(log.FileName()), "[2026/3/3 0:0:1.5] early\r\n");
    // The same day goes on in the same file.
    clock.Advance(3'600'000);
    log.WriteLine("later", false);
    EXPECT_EQ(log.FileName(), dir / "log" / "Log_2026_3_3_0_0_1_5.log");
    EXPECT_EQ(dir.Read(log.FileName()), "[2026/3/3 0:0:1.5] early\r\nlater\r\n");
}

TEST_F(FileLogTest, TheThreeLogsOfTheClientGetDifferentNames) {
    fs::remove_all(dir / "log");  // the folder is made when missing
    OpenDailyLogs();
    ASSERT_TRUE(ErrorLogFile && WarningLogFile && MainLogFile);
    EXPECT_EQ(ErrorLogFile->FileName(), dir / "log" / "ErrorLog_2026_3_2_9_5_3_107.log");
    EXPECT_EQ(WarningLogFile->FileName(), dir / "log" / "WarningLog_2026_3_2_9_5_3_207.log");
    EXPECT_EQ(MainLogFile->FileName(), dir / "log" / "Log_2026_3_2_9_5_3_307.log");
    LogError("e");
    LogInfo("i");
    EXPECT_EQ(dir.Read(ErrorLogFile->FileName()), "[2026/3/2 9:5:3.307] " + "【Error】"_gbk + "e\r\n");
    EXPECT_EQ(dir.Read(MainLogFile->FileName()), "[2026/3/2 9:5:3.307] i\r\n");
    EXPECT_TRUE(fs::exists(WarningLogFile->FileName()));
    EXPECT_EQ(fs::file_size(WarningLogFile->FileName()), 0u);
    CloseDailyLogs();
    EXPECT_EQ(ErrorLogFile, nullptr);
    LogError("dropped while closed");
}

TEST_F(FileLogTest, UnwritableFolderIsAnInputOutputError) {
    TFileLog log;
    log.SetFileName("nofolder\\Log", "log");
    EXPECT_THROW(log.Open(), InOutError);
}

}  // namespace
