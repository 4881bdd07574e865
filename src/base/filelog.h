#pragma once
// Daily log files under log\: each object names its file after the moment it was opened, stamps its
// lines with the local time, flushes every line and moves to a new file when the day changes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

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

    std::FILE* file_ = nullptr;
    std::filesystem::path fileName_;
    std::string baseName_;
    int day_ = 0;
    uint8_t enabled_ = 1;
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
