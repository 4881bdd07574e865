#pragma once
// Daily log files under log\: each object names its file after the moment it was opened, stamps its
// lines with the local time, flushes every line and moves to a new file when the day changes.
//
// Much of what is logged is what a server sent, so a hostile or broken server must not be able to fill
// the player's disk through a log: each log writes at most LogLinesPerSecond lines a second (the lines
// past it are dropped, and one stamped line says how many when the next line of a later second comes or
// the log closes), and at most LogFileByteCap bytes to one day's file (past it, one stamped line says so
// and the file takes nothing more until the next day's file is opened).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/line_budget.h"

inline constexpr int LogLinesPerSecond = 200;
inline constexpr uint64_t LogFileByteCap = 8u << 20;

class TFileLog {
public:
    // The pause before returning keeps the names of logs made one after another apart.
    TFileLog();
    ~TFileLog();
    TFileLog(const TFileLog&) = delete;
    TFileLog& operator=(const TFileLog&) = delete;

    void SetFileName(std::string_view baseName, std::string_view extension);
    void Open();
    void WriteLine(std::string_view text, bool stamped);
    void WriteError(std::string_view text);
    void WriteRaw(std::string_view line);
    static std::string TimeStamp();

    const std::filesystem::path& FileName() const { return fileName_; }

    // Folder that relative base names are resolved in (the working folder unless a test says otherwise).
    static void SetRoot(const std::filesystem::path& root);
    // The folder the logs are written to (log\ under the root).
    static std::filesystem::path Folder();

private:
    void MakeName(std::string_view extension);
    // Whether a line may be written now (the rate budget); writes the summary of a past second first.
    bool Admit();
    // Writes one admitted line: to the next day's file when the day has changed, within the file's cap.
    void Write(std::string_view line);
    // Appends the line and its line end to the current file, unless the cap keeps it out.
    void Append(std::string_view line);
    void WriteDroppedSummary(uint64_t dropped);

    std::FILE* file_ = nullptr;
    std::filesystem::path fileName_;
    std::string baseName_;
    int day_ = 0;
    uint8_t enabled_ = 1;
    LineBudget budget_{LogLinesPerSecond};
    uint64_t fileBytes_ = 0;  // the current file's size as far as this log knows it
    bool capReached_ = false;  // the current file's cap line is written
};

// The three logs of the main unit; made by OpenDailyLogs, closed by CloseDailyLogs.
extern TFileLog* ErrorLogFile;
extern TFileLog* WarningLogFile;
extern TFileLog* MainLogFile;

void OpenDailyLogs();
void CloseDailyLogs();

// Never pass a password or a message body that carries one.
void LogError(std::string_view text);
// The same for callers that go on whatever becomes of the line: a full disk that failed their own write
// fails the log too, and that must not end a save or a shutdown. False when the line was not written.
bool TryLogError(std::string_view text) noexcept;
void LogInfo(std::string_view text);
