#pragma once
// The built-in route tables of the six lines: which node pairs each path serves, which nodes are stations,
// where a standing vehicle of the west lines stops, which segment and direction a vehicle takes when it
// leaves a station or enters a map, and which segment of which map a travelling vehicle is on.
// They must agree with dat\CartRoot.dat and dat\CartPath.dat (the data kit writes both from them).
#include <cstdint>
#include <span>

namespace cartroute {

struct Segment {
    uint8_t from = 0, to = 0;
};

// The segment table of line 1..6, path 1 first; empty outside.
std::span<const Segment> Segments(int32_t line);
// The path number (1-based) that serves from → to on the line; 0 when the segment has no path.
int32_t PathNumberOf(int32_t line, int32_t from, int32_t to);
// The node is a station of the line (the other end nodes are map edges).
bool IsStationNode(int32_t line, int32_t node);

struct Leave {
    Segment segment;
    uint8_t direction = 0;
};
// The segment a vehicle standing at station position 1..n of the line leaves by, and its heading; null
// outside the table.
const Leave* StopRow(int32_t line, int32_t position);
// The segment a vehicle follows after entering map entry i (1-based) of the line; null outside.
const Leave* MapEntryRow(int32_t line, int32_t index);
// The built-in stop point of a west-line (3, 4) vehicle at station position 1..12; false elsewhere.
bool WestStopPoint(int32_t line, int32_t position, int32_t& x, int32_t& y);

// One map a travelling vehicle crosses: the segment on it and the timetable value at its end (map entry
// `index`'s minute when `station` is false, station entry `index`'s arrival minute when true).
struct Crossing {
    int32_t map = 0;
    Segment segment;
    bool station = false;
    uint8_t index = 0;
};
// The crossing of (map, line, state) for an even state; null when the trip does not cross that map.
const Crossing* CrossingOf(int32_t map, int32_t line, int32_t state);
// Every crossing of (line, state) in the order the trip meets them.
std::span<const Crossing> CrossingsOf(int32_t line, int32_t state);

// The home station code (both ends of the return trip): 1, 1, 4, 4, 14, 14; 0 outside.
int32_t HomeStation(int32_t line);
// Game minutes added to run 0's timetable for run `number` of the line.
int32_t RunOffset(int32_t line, int32_t number);

}  // namespace cartroute
