#include "support/child_route_files.h"

#include "base/bytes.h"

namespace fixtures {

std::string ChildLineFile(const std::vector<RouteLine>& lines) {
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(lines.size()));
    for (const RouteLine& l : lines) {
        bytes::PutU8(out, l.line);
        bytes::PutU16(out, l.homeMap);
        bytes::PutU16(out, l.destMap);
        for (const auto& [x, y] : l.points) {
            bytes::PutU16(out, static_cast<uint16_t>(x));
            bytes::PutU16(out, static_cast<uint16_t>(y));
        }
        bytes::PutU8(out, l.tail);
    }
    return out;
}

std::string CityChildFile(const std::vector<std::vector<RouteCityPoint>>& groups) {
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(groups.size()));
    for (const auto& g : groups)
        for (size_t k = 0; k < 100; ++k) {
            const RouteCityPoint p = k < g.size() ? g[k] : RouteCityPoint{};
            bytes::PutI32(out, p.map);
            bytes::PutU16(out, static_cast<uint16_t>(p.x));
            bytes::PutU16(out, p.y);
        }
    return out;
}

namespace {

// A line of evenly spaced waypoints from (x, y), each leg (dx, dy) long.
RouteLine StraightLine(uint8_t line, uint16_t home, uint16_t dest, int16_t x, int16_t y, int16_t dx, int16_t dy) {
    RouteLine l{line, home, dest, {}, static_cast<uint8_t>(line + 0xA0)};
    for (int i = 0; i < 20; ++i)
        l.points[i] = {static_cast<int16_t>(x + dx * i), static_cast<int16_t>(y + dy * i)};
    return l;
}

}  // namespace

std::vector<RouteLine> SampleRouteLines() {
    // One leg of 16,900 pixels (6,500 across, 15,600 down): 130 seconds of travel.
    RouteLine first = StraightLine(2, 1000, 1300, 100, 100, 130, 0);
    first.points[1] = {static_cast<int16_t>(100 + 6500), static_cast<int16_t>(100 + 15600)};
    for (int i = 2; i < 20; ++i)
        first.points[i] = {static_cast<int16_t>(6600 + 130 * (i - 1)), static_cast<int16_t>(15700)};
    return {
        first,
        StraightLine(4, 6000, 2800, 200, 300, 65, 30),
        StraightLine(1, 9852, 10701, 400, 400, -20, 15),
        StraightLine(5, 9852, 8100, 900, 200, 10, 40),
    };
}

std::vector<std::vector<RouteCityPoint>> SampleCityGroups() {
    std::vector<std::vector<RouteCityPoint>> groups(5);
    const int32_t cities[5] = {10701, 1300, 2800, 3300, 8100};
    for (int g = 0; g < 5; ++g)
        for (int k = 0; k < 6; ++k)
            groups[g].push_back({cities[g], static_cast<int16_t>(200 + 260 * k), static_cast<uint16_t>(300)});
    // Group 1 walks into the shop map 1301 after its third point: that step costs no time.
    for (int k = 3; k < 6; ++k) groups[1][k] = {1301, static_cast<int16_t>(50 + 260 * (k - 3)), 400};
    // An empty record in the middle of group 2 is left out of its route.
    groups[2][2].map = 0;
    return groups;
}

}  // namespace fixtures
