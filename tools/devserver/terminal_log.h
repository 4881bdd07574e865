#pragma once
// The practice server's terminal: one line per request is what a developer watching it wants, but a
// client that floods it with requests (or with frames it cannot read) must not flood the terminal, nor
// the file the terminal is captured to. At most TerminalLinesPerSecond lines a second pass; the rest
// are dropped and counted, and one line says how many as soon as a later second begins (at the next
// line or the next Tick) or the terminal closes.
#include <cstdint>
#include <functional>
#include <string>

#include "base/line_budget.h"

inline constexpr int TerminalLinesPerSecond = 200;

class TerminalLog {
public:
    // `out` writes one line (the server's main loop stamps and prints it).
    explicit TerminalLog(std::function<void(const std::string&)> out);
    ~TerminalLog();
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

    void Write(const std::string& line);
    // Says what a second that has ended dropped without waiting for the next line; the main loop calls
    // it every turn.
    void Tick();
    // Says what has been dropped and not yet said, whatever the second: before the server's last line.
    void Flush();

private:
    void Report(uint64_t dropped);

    std::function<void(const std::string&)> out_;
    LineBudget budget_{TerminalLinesPerSecond};
};
