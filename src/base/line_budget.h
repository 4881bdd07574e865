#pragma once
// A budget of lines a second for anything that writes lines on what it is told from outside (a log
// file, a terminal): whoever makes the lines, a flood of them costs at most so many a second, and what
// is held back is counted so that one line can say so. Seconds are those of the monotonic clock, so a
// change of the system's date and time neither opens nor closes a budget.
#include <cstdint>
#include <string>
#include <utility>

class LineBudget {
public:
    explicit LineBudget(int linesPerSecond) : perSecond_(linesPerSecond) {}

    // Takes one line of the budget of the second `nowMs` falls in; false when that second's budget is
    // spent (the line is counted as dropped). When `nowMs` opens a new second and lines were dropped
    // before it, `report` receives their count first, so that the summary stands before the new lines.
    template <class Report>
    bool Take(int64_t nowMs, Report&& report) {
        if (const uint64_t dropped = Roll(nowMs)) report(dropped);
        if (used_ >= perSecond_) {
            ++dropped_;
            return false;
        }
        ++used_;
        return true;
    }
    // The dropped lines of a second that has ended by `nowMs` and not been reported yet (0 if none),
    // for a writer that reports without waiting for its next line.
    uint64_t Finished(int64_t nowMs) { return Roll(nowMs); }
    // The dropped lines not reported yet, whatever the second: for a writer that closes.
    uint64_t Pending() { return std::exchange(dropped_, 0); }

    int PerSecond() const { return perSecond_; }
    // The summary line's text for `dropped` lines.
    std::string DroppedText(uint64_t dropped) const;

private:
    // Moves to the second of `nowMs`; the count dropped in the seconds before it.
    uint64_t Roll(int64_t nowMs);

    int perSecond_;
    int64_t second_ = INT64_MIN;
    int used_ = 0;
    uint64_t dropped_ = 0;
};
