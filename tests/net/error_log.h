#pragma once
// The client's daily logs opened in a folder of the test's own, on the manual clock (so the logs'
// opening pause takes no real time), for tests that check what the net code writes to the error log.
#include <string>
#include <vector>

#include "base/filelog.h"
#include "platform/clock.h"
#include "support/tempdir.h"

class ErrorLogCapture {
public:
    ErrorLogCapture() {
        TFileLog::SetRoot(dir_.path());
        OpenDailyLogs();
    }
    ~ErrorLogCapture() {
        CloseDailyLogs();
        TFileLog::SetRoot(".");
    }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::string Text() const { return dir_.Read(ErrorLogFile->FileName()); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string text = Text();
        size_t at = 0;
        for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    // Lines that contain the piece.
    size_t Count(const std::string& piece) const {
        size_t n = 0;
        for (const auto& line : Lines()) n += line.find(piece) != std::string::npos;
        return n;
    }

private:
    platform::ManualClock clock_;
    TempDir dir_;
};
