// The cross-server game list shortens the other servers' names with the handlers' name rule
// (handlers/helpers.h), which the slice cannot include; the windows themselves are events/.
#include "app/cross_server_wiring.h"

#include "base/global.h"
#include "events/windows/rald_crossgames.h"
#include "handlers/helpers.h"

void WireCrossServer() {
    TheCrossServerWindowFacts().shortenName = [](std::string_view name) { return ShortenName(name); };
}

void UnwireCrossServer() { TheCrossServerWindowFacts() = CrossServerWindowFacts{}; }
