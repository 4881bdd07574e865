#include "net/message_guard.h"

#include <fmt/format.h>

#include "base/errors.h"
#include "base/filelog.h"
#include "net/netcommon.h"

namespace {

// What the guard may still write for the current link, and what it held back since the budget ran out.
struct GuardLines {
    int left = MessageGuardLinesPerLink;
    uint64_t heldBack = 0;
};

GuardLines& Lines() {
    static GuardLines lines;
    return lines;
}

// The log is a witness, not a party: a log that cannot be written never costs a message. A peer that
// sends message after message the client drops must not grow the log (and slow every frame with a flushed
// line) without bound: past the link's budget the lines are only counted.
void Log(const std::string& line) {
    GuardLines& lines = Lines();
    if (lines.left <= 0) {
        ++lines.heldBack;
        return;
    }
    if (--lines.left == 0)
        TryLogError(line + " (further lines about incoming messages on this link are counted, not written)");
    else
        TryLogError(line);
}

}  // namespace

void StartMessageGuardLink() {
    GuardLines& lines = Lines();
    if (lines.heldBack > 0)
        TryLogError(fmt::format("{} further lines about incoming messages on the last link were not written",
                                lines.heldBack));
    lines = GuardLines{};
}

bool RunMessageGuarded(uint32_t type, size_t length, const std::function<void()>& handle) {
    const uint64_t overrunsBefore = TNetCommon_Read::OverrunCount();
    bool ok = true;
    try {
        handle();
    } catch (const ClientError& e) {
        ok = false;
        Log(fmt::format("incoming message type {}, {} bytes dropped: {}", type, length, e.what()));
    }
    if (TNetCommon_Read::OverrunCount() != overrunsBefore)
        Log(fmt::format("incoming message type {}, {} bytes: a field read ran past its end", type, length));
    return ok;
}
