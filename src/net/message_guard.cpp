#include "net/message_guard.h"

#include <fmt/format.h>

#include "base/errors.h"
#include "base/filelog.h"
#include "net/netcommon.h"

namespace {

// The log is a witness, not a party: a log that cannot be written never costs a message.
void Log(const std::string& line) {
    try {
        LogError(line);
    } catch (const ClientError&) {
    }
}

}  // namespace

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
