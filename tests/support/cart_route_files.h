#pragma once
// Writers of the carriage route files (dat\CartSta.dat, dat\CartRoot.dat, dat\CartPath.dat), for the tests
// and the data kit. The counts a record claims can be set apart from what it holds, to write bad files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

struct CartStationRow {
    uint16_t code = 0;
    uint16_t stopAx = 0, stopAy = 0, stopBx = 0, stopBy = 0;
    uint16_t alightAx = 0, alightAy = 0, alightBx = 0, alightBy = 0;
};

struct CartStopRow {
    uint16_t code = 0;
    int32_t arrive = 0, depart = 0;
};

struct CartMapRow {
    int16_t map = 0;
    uint16_t minute = 0, x = 0, y = 0;
};

struct CartLineRow {
    std::vector<CartStopRow> stops;  // at most 30 are written
    std::vector<CartMapRow> maps;    // at most 30 are written
    int32_t claimedStops = -1;       // -1: the number written
    int32_t claimedMaps = -1;
};

struct CartPathRow {
    uint8_t line = 0, number = 0;
    std::vector<std::pair<uint16_t, uint16_t>> points;  // at most 49 are written
    int32_t claimedPoints = -1;
};

// Each file: the int32 count (claimedCount when not -1), then the records.
std::string CartStationFile(const std::vector<CartStationRow>& rows, int32_t claimedCount = -1);
std::string CartLineFile(const std::vector<CartLineRow>& rows, int32_t claimedCount = -1);
std::string CartPathFile(const std::vector<CartPathRow>& rows, int32_t claimedCount = -1);

}  // namespace fixtures
