#pragma once
// The three data files of the carriages and ferries: the stations with their stop and alight points
// (dat\CartSta.dat), the lines with their stops and the maps they cross, both with the timetable of run 0
// (dat\CartRoot.dat), and the paths the vehicles follow over each map (dat\CartPath.dat).
//
// All three start with an int32 record count (little-endian) followed by fixed-size records. The tables
// have fixed capacities; a record beyond them, a record that claims more entries than its fields hold,
// and a file shorter than its count says are refused and reported, never read past.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cartfile {

constexpr int32_t MaxStations = 200;
constexpr int32_t MaxLines = 150;
constexpr int32_t MaxPathRecords = 150;
constexpr int32_t MaxStops = 30;
constexpr int32_t MaxMapEntries = 30;
constexpr int32_t MaxPoints = 49;
constexpr int32_t StationRecordSize = 36;
constexpr int32_t LineRecordSize = 572;
constexpr int32_t PathRecordSize = 256;
// Lines 1..6 carry vehicles; their path numbers run 1..27, 1..27, 1..23, 1..23, 1..8, 1..8.
constexpr int32_t VehicleLines = 6;
constexpr int32_t MaxPathNumber = 27;
int32_t PathCountOfLine(int32_t line);

struct Point16 {
    uint16_t x = 0, y = 0;
};

struct StationRecord {
    uint16_t code = 0;
    Point16 stopA, stopB;      // where vehicles stand: A for lines 1 and 5, B for lines 2 and 6
    Point16 alightA, alightB;  // where riders are put: A for lines 1, 4 and 5, B for lines 2, 3 and 6
};

struct StopEntry {
    uint16_t code = 0;
    int32_t arrive = 0;  // game minute at which run 0 reaches the station
    int32_t depart = 0;  // and leaves it
};

struct MapEntry {
    int16_t map = 0;
    uint16_t minute = 0;  // game minute at which run 0 enters the map
    uint16_t x = 0, y = 0;
};

struct LineRecord {
    std::vector<StopEntry> stops;   // position k is stops[k - 1]
    std::vector<MapEntry> maps;     // map entry i is maps[i - 1]
};

// A path point: x in the low 16 bits, y in the high 16 bits.
using Path = std::vector<uint32_t>;
constexpr uint32_t PackPoint(uint16_t x, uint16_t y) { return uint32_t(x) | (uint32_t(y) << 16); }
constexpr int32_t PointX(uint32_t p) { return int32_t(p & 0xFFFF); }
constexpr int32_t PointY(uint32_t p) { return int32_t(p >> 16); }

struct CartTables {
    std::vector<StationRecord> stations;  // record n (1-based) is stations[n - 1]
    std::vector<LineRecord> lines;        // record n describes line n
    std::array<std::array<Path, MaxPathNumber>, VehicleLines> paths{};

    // The 1-based record index of the first station with the code; -1 when none has it.
    int32_t StationIndex(int32_t code) const;
    // Record 1..count, or null.
    const StationRecord* Station(int32_t index) const;
    // The record of line 1..count, or null.
    const LineRecord* Line(int32_t line) const;
    // The path of (line 1..6, number 1..PathCountOfLine); null outside them. An empty path has no points.
    const Path* PathOf(int32_t line, int32_t number) const;
};

// Each reader fills its part of the tables from a whole file's bytes and appends a line per refusal to
// `problems`. Records before a bad count or a short end are kept.
void ReadStations(std::string_view bytes, CartTables& tables, std::vector<std::string>& problems);
void ReadLines(std::string_view bytes, CartTables& tables, std::vector<std::string>& problems);
void ReadPaths(std::string_view bytes, CartTables& tables, std::vector<std::string>& problems);

// The three files under the data root; a missing file leaves its table empty. Refusals are logged.
CartTables LoadCartTables();

}  // namespace cartfile
