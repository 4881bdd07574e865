// Daily logs on the manual clock: file names, stamps, the day change, the three logs of the client, and
// what a flood of lines may cost: the budget of lines a second and the cap of each day's file.
#include "base/filelog.h"

#include <gtest/gtest.h>

#include <vector>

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

// The file's lines without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST_F(FileLogTest, AFloodKeepsToTheBudgetOfItsSecondAndTheNextLineSaysWhatWasDropped) {
    TFileLog log;  // 9:5:3.107, 100 ms into a second of the monotonic clock
    log.SetFileName("log\\Log", "log");
    log.Open();
    for (int i = 0; i < LogLinesPerSecond + 50; ++i) log.WriteLine("line " + std::to_string(i), false);
    clock.Advance(899);  // the last millisecond of the same second: all three kinds of line are counted
    log.WriteError("late");
    log.WriteLine("late", true);
    clock.Advance(1);  // the next second opens with the summary, then its own lines
    log.WriteLine("next", true);
    std::vector<std::string> lines = LinesOf(dir.Read(log.FileName()));
    ASSERT_EQ(lines.size(), size_t(LogLinesPerSecond) + 2);
    EXPECT_EQ(lines[LogLinesPerSecond - 1], "line " + std::to_string(LogLinesPerSecond - 1));
    EXPECT_EQ(lines[LogLinesPerSecond], "[2026/3/2 9:5:4.7] 52 lines dropped: more than 200 in one second");
    EXPECT_EQ(lines.back(), "[2026/3/2 9:5:4.7] next");

    // A quiet spell: the count waits for the next line, however late, and counts only its own second.
    for (int i = 0; i < LogLinesPerSecond + 3; ++i) log.WriteLine("again", false);
    clock.Advance(60'000);
    log.WriteLine("after a minute", false);
    lines = LinesOf(dir.Read(log.FileName()));
    ASSERT_EQ(lines.size(), size_t(2 * LogLinesPerSecond) + 3);
    EXPECT_EQ(lines[lines.size() - 2], "[2026/3/2 9:6:4.7] 4 lines dropped: more than 200 in one second");
    EXPECT_EQ(lines.back(), "after a minute");
}

TEST_F(FileLogTest, EachLogHasItsOwnBudgetAndSaysAtCloseWhatItsLastSecondDropped) {
    fs::path floodName;
    {
        TFileLog flood, quiet;
        flood.SetFileName("log\\ErrorLog", "log");
        quiet.SetFileName("log\\Log", "log");
        flood.Open();
        quiet.Open();
        for (int i = 0; i < LogLinesPerSecond + 7; ++i) flood.WriteError("bad body");
        quiet.WriteLine("still heard", true);
        EXPECT_EQ(LinesOf(dir.Read(quiet.FileName())), std::vector<std::string>{"[2026/3/2 9:5:3.207] still heard"});
        floodName = flood.FileName();
    }
    const std::vector<std::string> lines = LinesOf(dir.Read(floodName));
    ASSERT_EQ(lines.size(), size_t(LogLinesPerSecond) + 1);
    EXPECT_EQ(lines.back(), "[2026/3/2 9:5:3.207] 7 lines dropped: more than 200 in one second");
}

TEST_F(FileLogTest, ADaysFileStopsAtItsCapWithOneLineAndTheNextDaysFileStartsAfresh) {
    TFileLog log;
    log.SetFileName("log\\Log", "log");
    log.Open();
    const std::string line(998, 'x');  // 1000 bytes with the line end
    const uint64_t fit = LogFileByteCap / 1000;
    const std::string capLine =
        "[2026/3/2 9:5:44.107] log file reached its cap of 8388608 bytes: nothing more is written to it today";
    // Within the budget of each second, past the cap; then a second that drops lines, whose summary the
    // full file does not take either.
    for (uint64_t i = 0; i < fit + 2 * LogLinesPerSecond; ++i) {
        if (i > 0 && i % LogLinesPerSecond == 0) clock.Advance(1000);
        log.WriteLine(line, false);
    }
    for (int i = 0; i < LogLinesPerSecond + 1; ++i) log.WriteError("more");
    clock.Advance(1000);
    log.WriteError("still more");
    std::string text = dir.Read(log.FileName());
    EXPECT_EQ(text.size(), fit * 1000 + capLine.size() + 2);
    EXPECT_LE(text.size(), LogFileByteCap + 200);
    EXPECT_EQ(text.substr(text.size() - capLine.size() - 2), capLine + "\r\n");

    clock.SetLocal({2026, 3, 3, 0, 0, 0, 1});
    log.WriteLine("a new day", false);
    EXPECT_EQ(dir.Read(log.FileName()), "a new day\r\n");
}

TEST_F(FileLogTest, WhatAFileHeldBeforeItWasOpenedCountsAgainstItsCap) {
    TFileLog log;
    log.SetFileName("log\\Log", "log");
    dir.Write("log/Log_2026_3_2_9_5_3_107.log", std::string(LogFileByteCap - 4, 'y'));
    log.Open();
    log.WriteLine("ok", false);  // exactly up to the cap
    log.WriteLine("!", false);
    log.WriteLine("!", false);
    const std::string text = dir.Read(log.FileName());
    EXPECT_EQ(text.substr(LogFileByteCap - 4),
              "ok\r\n[2026/3/2 9:5:3.107] log file reached its cap of 8388608 bytes: nothing more is written to it "
              "today\r\n");
}

}  // namespace
