// The carriage route files and the vehicle messages: the input is dat\CartSta.dat, "\xFFQL\xFF",
// dat\CartRoot.dat, "\xFFQL\xFF", dat\CartPath.dat, "\xFFQL\xFF", then vehicle message bodies (type 185,
// sub-code first), each behind a length byte. The readers keep within their tables, every message ends
// cleanly or with a range error, and the vehicles then move, place and label without leaving their tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/frametick.h"
#include "sea/transport/cart_files.h"
#include "sea/transport/cart_manager.h"

namespace {
std::string_view FuzzCartPart(std::string_view& rest) {
    const size_t split = rest.find("\xFFQL\xFF");
    const std::string_view part = rest.substr(0, split);
    rest = split == std::string_view::npos ? std::string_view() : rest.substr(split + 4);
    return part;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view stations = FuzzCartPart(rest), lines = FuzzCartPart(rest), paths = FuzzCartPart(rest);

    cartfile::CartTables t;
    std::vector<std::string> problems;
    cartfile::ReadStations(stations, t, problems);
    cartfile::ReadLines(lines, t, problems);
    cartfile::ReadPaths(paths, t, problems);
    if (t.stations.size() > cartfile::MaxStations || t.lines.size() > cartfile::MaxLines) __builtin_trap();
    for (const cartfile::LineRecord& l : t.lines)
        if (l.stops.size() > cartfile::MaxStops || l.maps.size() > cartfile::MaxMapEntries) __builtin_trap();
    for (int32_t line = 1; line <= 6; ++line)
        for (int32_t n = 1; n <= cartfile::PathCountOfLine(line); ++n)
            if (t.PathOf(line, n)->size() > cartfile::MaxPoints) __builtin_trap();

    TDask_CartManager carts(std::move(t));
    carts.mapOverride = 1000;
    carts.minuteOverride = 1300;
    FrameTick = 1'000'000;
    while (!rest.empty()) {
        const size_t n = static_cast<uint8_t>(rest[0]);
        const std::string_view body = rest.substr(1, n);
        rest = rest.size() > n + 1 ? rest.substr(n + 1) : std::string_view();
        try {
            carts.HandleMessage(body);
        } catch (const RangeError&) {
            // a malformed body ends its own message
        }
        if (carts.LiveCount() > TDask_CartManager::SlotCount || carts.UsedRange() > TDask_CartManager::SlotCount)
            __builtin_trap();
        FrameTick += 20;
        carts.UpdateAll(FrameTick);
    }
    for (uint32_t frame = 0; frame < 50; ++frame) carts.UpdateAll(FrameTick += 40);
    for (int32_t slot = 0; slot < carts.UsedRange(); ++slot)
        if (TDask_Cart* c = carts.GetVehicle(slot)) {
            if (c->direction > 7) __builtin_trap();
            c->LabelLines();
            try {
                carts.AlightPayload(slot);
            } catch (const RangeError&) {
            }
        }
    return 0;
}
