#pragma once
// Writers of the children's route files, dat\ChildLine.dat and dat\CityChild.dat, for the tests, the
// data kit and the fuzz seeds. They know the layout on their own so a reader's fault shows against them.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

struct RouteLine {
    uint8_t line = 0;
    uint16_t homeMap = 0, destMap = 0;
    std::array<std::pair<int16_t, int16_t>, 20> points{};
    uint8_t tail = 0;
};

struct RouteCityPoint {
    int32_t map = 0;
    int16_t x = 0;
    uint16_t y = 0;
};

// u16 count, then 86 bytes a line.
std::string ChildLineFile(const std::vector<RouteLine>& lines);
// u16 group count, then 100 records of 8 bytes a group; a group's missing records are written empty.
std::string CityChildFile(const std::vector<std::vector<RouteCityPoint>>& groups);

// The kit's lines: world map 1000 line 2 (its first leg 16,900 pixels long, 130 seconds of travel),
// world map 6000 line 4 (walked backward by code 642) and sea map 9852 lines 1 and 5.
std::vector<RouteLine> SampleRouteLines();
// Five city groups; group 1 changes map halfway.
std::vector<std::vector<RouteCityPoint>> SampleCityGroups();

}  // namespace fixtures
