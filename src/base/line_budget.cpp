#include "base/line_budget.h"

#include <utility>

uint64_t LineBudget::Roll(int64_t nowMs) {
    // Floor division: the monotonic count may start anywhere, below zero as well.
    const int64_t second = nowMs >= 0 ? nowMs / 1000 : -((-nowMs + 999) / 1000);
    if (second == second_) return 0;
    second_ = second;
    used_ = 0;
    return std::exchange(dropped_, 0);
}

std::string LineBudget::DroppedText(uint64_t dropped) const {
    return std::to_string(dropped) + " lines dropped: more than " + std::to_string(perSecond_) + " in one second";
}
