/*
 * Writes three log files under one root folder, each line passing a line budget, a change of day
 * and a byte cap on its way to disk. LogError and LogInfo end in WriteRaw, which drops the line
 * when the budget refuses it; Write then starts a new file if the day has changed, and Append does
 * the output. OpenDailyLogs has to run before lines are kept, and SetRoot before that if the root
 * is not the working folder.
 */
#include "base/filelog.h"

#include <fmt/format.h>

#include "platform/clock.h"
#include "platform/files.h"
#include "base/errors.h"
#include "base/gbk.h"

TFileLog* ErrorLogFile = nullptr;
TFileLog* WarningLogFile = nullptr;
TFileLog* MainLogFile = nullptr;

namespace {
std::filesystem::path& LogRoot() {
    static std::filesystem::path root = ".";
    return root;
}
}  // namespace

void TFileLog::SetRoot(const std::filesystem::path& root) { LogRoot() = root; }
std::filesystem::path TFileLog::Folder() { return LogRoot() / "log"; }

// Each log made holds its caller for 100 ms, so OpenDailyLogs takes about 300 ms or more.
TFileLog::TFileLog() { platform::SleepMs(100); }

TFileLog::~TFileLog() {
    if (!file_) return;
    // What the last second held back is said before the file closes; a failing disk only loses the line.
    try {
        if (const uint64_t dropped = budget_.Pending()) WriteDroppedSummary(dropped);
    } catch (const std::exception&) {
    }
    std::fclose(file_);
}

// Numbers are not zero-padded: base log\Log at 9:05:00.012 on 7 March 2024 gives
// log\Log_2024_3_7_9_5_0_12.log. The day kept here is the one Write compares against.
void TFileLog::MakeName(std::string_view extension) {
    auto t = platform::LocalNow();
    day_ = t.day;
    std::string name = fmt::format("{}_{}_{}_{}_{}_{}_{}_{}.{}", baseName_, t.year, t.month, t.day, t.hour, t.minute,
                                   t.second, t.millisecond, extension);
    auto resolved = platform::ResolveForWrite(LogRoot(), name);
    if (!resolved) throw InOutError("log file name outside the log folder: " + name);
    fileName_ = *resolved;
}

void TFileLog::SetFileName(std::string_view baseName, std::string_view extension) {
    baseName_ = std::string(baseName);
    MakeName(extension);
}

// Needs the name from MakeName. After a failed open file_ is null, so a later Append throws
// instead of using the closed handle.
void TFileLog::Open() {
    if (file_) std::fclose(file_);
    file_ = std::fopen(fileName_.c_str(), "ab");
    if (!file_) throw InOutError("cannot open log file " + fileName_.string());
    // A file of the same name may hold lines already: they count against its cap.
    std::error_code failed;
    const uintmax_t size = std::filesystem::file_size(fileName_, failed);
    fileBytes_ = failed ? 0 : size;
    capReached_ = false;
}

std::string TFileLog::TimeStamp() {
    auto t = platform::LocalNow();
    return fmt::format("[{}/{}/{} {}:{}:{}.{}] ", t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

void TFileLog::WriteLine(std::string_view text, bool stamped) {
    if (stamped)
        WriteRaw(TimeStamp() + std::string(text));
    else
        WriteRaw(text);
}

void TFileLog::WriteError(std::string_view text) { WriteRaw(TimeStamp() + "【Error】"_gbk + std::string(text)); }

void TFileLog::WriteRaw(std::string_view line) {
    if (Admit()) Write(line);
}

bool TFileLog::Admit() {
    return budget_.Take(platform::MonotonicMs(), [this](uint64_t dropped) { WriteDroppedSummary(dropped); });
}

// Goes straight to Append: through WriteRaw the summary would ask the budget again from inside its
// own callback.
void TFileLog::WriteDroppedSummary(uint64_t dropped) {
    // Into the file the dropped lines were meant for, even when the day has changed since.
    Append(TimeStamp() + budget_.DroppedText(dropped));
}

void TFileLog::Write(std::string_view line) {
    // The change of day is noticed only when a line is written, and the name must be remade before
    // Open reads it.
    if (enabled_ && platform::LocalNow().day != day_) {
        MakeName("log");
        Open();
    }
    Append(line);
}

void TFileLog::Append(std::string_view line) {
    if (!file_) throw InOutError("log file not open");
    if (capReached_) return;
    std::string capLine;
    // The 2 is the line end: with 10 bytes left, an 8-byte line fits and a 9-byte one is replaced
    // by the cap notice, which may itself pass the cap. capLine is declared outside this block
    // because line only views it.
    if (fileBytes_ + line.size() + 2 > LogFileByteCap) {
        capReached_ = true;
        capLine = TimeStamp() + "log file reached its cap of " + std::to_string(LogFileByteCap) +
                  " bytes: nothing more is written to it today";
        line = capLine;
    }
    // Windows line ends: the files are read on the players' machines.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputs("\r\n", file_) < 0 ||
        std::fflush(file_) != 0)
        throw InOutError("cannot write log file " + fileName_.string());
    fileBytes_ += line.size() + 2;
}

void OpenDailyLogs() {
    platform::MakeFolders(LogRoot(), "log");
    for (auto [slot, base] : {std::pair{&ErrorLogFile, "log\\ErrorLog"}, std::pair{&WarningLogFile, "log\\WarningLog"},
                              std::pair{&MainLogFile, "log\\Log"}}) {
        auto* log = new TFileLog();
        log->SetFileName(base, "log");
        log->Open();
        *slot = log;
    }
}

void CloseDailyLogs() {
    // The pointers go back to null, so later LogError and LogInfo calls drop their lines.
    for (TFileLog** slot : {&ErrorLogFile, &WarningLogFile, &MainLogFile}) {
        delete *slot;
        *slot = nullptr;
    }
}

// A log that is not open (tools, tests) drops its lines instead of failing the caller.
void LogError(std::string_view text) {
    if (ErrorLogFile) ErrorLogFile->WriteError(text);
}

// For callers that must not throw; true also comes back when no error log is open and the line was
// dropped.
bool TryLogError(std::string_view text) noexcept {
    try {
        LogError(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void LogInfo(std::string_view text) {
    if (MainLogFile) MainLogFile->WriteLine(text, true);
}
