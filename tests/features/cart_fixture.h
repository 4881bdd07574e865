#pragma once
// Route tables for the vehicle tests: the stations of all six lines, the timetables of lines 1, 3 and 5 as
// the route files hold them, and a few paths. Built through the file writers and read back, so the tests
// run the readers the client runs.
#include <string>
#include <vector>

#include "sea/transport/cart_files.h"
#include "support/cart_route_files.h"

namespace carttest {

// Line 1 crosses 18 maps between its 10 stops; its second map entry is reached at minute 300.
inline fixtures::CartLineRow LineOne() {
    fixtures::CartLineRow r;
    const uint16_t codes[10] = {1, 10, 2, 3, 18, 4, 19, 5, 17, 1};
    for (int k = 0; k < 10; ++k) r.stops.push_back({codes[k], 100 * k + 50, 100 * k + 56});
    const int16_t maps[18] = {7000, 8000, 7000, 4000, 3000, 9351, 3000, 1000, 6000,
                              9352, 6000, 1000, 2000, 5000, 9151, 9350, 9151, 5000};
    for (int i = 0; i < 18; ++i) r.maps.push_back({maps[i], uint16_t(150 * i + 150), uint16_t(10 + i), uint16_t(20 + i)});
    return r;
}

inline fixtures::CartLineRow LineThree() {
    fixtures::CartLineRow r;
    const uint16_t codes[12] = {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4};
    for (int k = 0; k < 12; ++k) r.stops.push_back({codes[k], 100 * k, 100 * k + 6});
    for (int i = 0; i < 12; ++i) r.maps.push_back({int16_t(3000 + i), uint16_t(100 * i + 50), 0, 0});
    return r;
}

// The ferry: home port 14, the far port 16, three sea maps each way.
inline fixtures::CartLineRow LineFive() {
    fixtures::CartLineRow r;
    r.stops = {{14, 0, 6}, {16, 100, 106}, {14, 200, 206}};
    const int16_t maps[6] = {9809, 9819, 9853, 9819, 9809, 9804};
    const uint16_t minutes[6] = {20, 40, 60, 120, 140, 160};
    for (int i = 0; i < 6; ++i) r.maps.push_back({maps[i], minutes[i], uint16_t(100 + i), uint16_t(200 + i)});
    return r;
}

inline std::vector<fixtures::CartStationRow> Stations() {
    std::vector<fixtures::CartStationRow> rows;
    for (uint16_t code = 1; code <= 19; ++code)
        rows.push_back({code, uint16_t(1000 + code), uint16_t(2000 + code), uint16_t(3000 + code), uint16_t(4000 + code),
                        uint16_t(5000 + code), uint16_t(6000 + code), uint16_t(7000 + code), uint16_t(8000 + code)});
    return rows;
}

inline cartfile::CartTables Tables(const std::vector<fixtures::CartPathRow>& paths = {}) {
    cartfile::CartTables t;
    std::vector<std::string> problems;
    cartfile::ReadStations(fixtures::CartStationFile(Stations()), t, problems);
    cartfile::ReadLines(fixtures::CartLineFile({LineOne(), {}, LineThree(), {}, LineFive(), {}}), t, problems);
    cartfile::ReadPaths(fixtures::CartPathFile(paths), t, problems);
    return t;
}

}  // namespace carttest
