#include "base/nowms.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/clock.h"

namespace {
std::optional<int64_t>& Start() {
    static std::optional<int64_t> start;
    return start;
}
}  // namespace

void StartNowMs() { Start() = platform::MonotonicMs() - NowMsStartOffset; }

int32_t NowMs() {
    if (!Start()) StartNowMs();
    const int64_t elapsed = platform::MonotonicMs() - *Start();
    if (elapsed <= 0) return 1000;
    // A signed 32-bit count: rather than wrap to negative values, it holds at its largest.
    return static_cast<int32_t>(std::min<int64_t>(elapsed, std::numeric_limits<int32_t>::max()));
}
