// The children's route files: the input is dat\ChildLine.dat, then "\xFFQL\xFF", then dat\CityChild.dat
// (no separator: the whole input is the line file, and it is also read as a city file). The readers keep
// only whole records and at most five city groups, and every query answers inside its line or route.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/children/child_route.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\xFFQL\xFF");
    const std::string_view lines = input.substr(0, split);
    const std::string_view city = split == std::string_view::npos ? input : input.substr(split + 4);

    TChild_Route r{TChild_Route::Empty{}};
    r.LoadLines(lines);
    r.LoadCityPoints(city);
    r.BuildCityRoutes();
    if (r.Lines().size() * TChild_Route::LineRecordSize > lines.size()) __builtin_trap();
    if (r.CityGroups().size() > TChild_Route::CityRoutes) __builtin_trap();
    for (const auto& g : r.CityGroups())
        if (g.size() > static_cast<size_t>(TChild_Route::CityGroupPoints)) __builtin_trap();

    for (const ChildLineRecord& l : r.Lines()) {
        for (uint8_t direction : {1, 2}) {
            const uint16_t code = static_cast<uint16_t>(l.homeMap / 1000 * 100 + l.line % 10 * 10 + direction);
            if (r.GetLine(code).Bytes().size() != ChildLineResult::Size) __builtin_trap();
            for (int s : {0, 1, 129, 130, 255}) {
                const ChildRoutePoint p = r.LinePointAt(code, static_cast<uint8_t>(s));
                if (p.index < 0 || p.index >= TChild_Route::Waypoints) __builtin_trap();
            }
        }
    }
    for (int32_t g = -1; g <= TChild_Route::CityRoutes; ++g)
        for (int s : {0, 1, 7, 255}) {
            const ChildRoutePoint p = r.CityRoutePointAt(g, static_cast<uint8_t>(s));
            if (p.found && (p.index < 0 || static_cast<size_t>(p.index) >= r.CityRoutesHeld()[g].size()))
                __builtin_trap();
        }
    return 0;
}
