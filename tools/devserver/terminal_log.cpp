/*
 * Gates lines through one LineBudget; Write, Tick and Flush all send their dropped counts through
 * Report to the same output.
 */
#include "devserver/terminal_log.h"

#include <utility>

#include "platform/clock.h"

TerminalLog::TerminalLog(std::function<void(const std::string&)> out) : out_(std::move(out)) {}

// Flushing in the destructor body works because out_ and budget_ still exist there.
TerminalLog::~TerminalLog() { Flush(); }

void TerminalLog::Flush() {
    if (const uint64_t dropped = budget_.Pending()) Report(dropped);
}

void TerminalLog::Write(const std::string& line) {
    if (budget_.Take(platform::MonotonicMs(), [this](uint64_t dropped) { Report(dropped); })) out_(line);
}

void TerminalLog::Tick() {
    if (const uint64_t dropped = budget_.Finished(platform::MonotonicMs())) Report(dropped);
}

void TerminalLog::Report(uint64_t dropped) { out_(budget_.DroppedText(dropped)); }
