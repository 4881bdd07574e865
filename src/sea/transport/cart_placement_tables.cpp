/*
 * Answers route questions for six lines from text rows that are parsed once, on first use, into
 * arrays indexed by line minus one. A lookup goes through Routes, which builds the tables, and
 * hands out pointers or spans into them; these stay valid because the tables are never changed
 * afterwards. Segments, stops, map entries and crossings refer to each other through node pairs
 * and 1-based positions, so a change to one row usually needs matching changes in the others.
 * Values outside a table give an empty, null, zero or false result instead of throwing.
 */
#include "sea/transport/cart_placement_tables.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace cartroute {
namespace {

// The tables are kept as the text of their rows ("1-2, 3-4", "1: 1-2/5", "5000 1-2 E1; ...") and read
// once into arrays: that keeps them comparable with the route plan the data kit writes from.
struct RouteTextRow {
    // Lines count from 1 here, and the constructor subtracts one without a check, so a row must
    // name a line from 1 to 6.
    int32_t line;
    const char* text;
};
struct PlacementTextRow {
    int32_t line, state;
    const char* text;
};

constexpr RouteTextRow SegmentRows[] = {
    {1, "1-2, 3-4, 5-6, 6-7, 8-9, 10-11, 11-12, 13-14, 15-16, 16-17, 17-18, 19-20, 21-22, 23-24, 24-25, 26-27, 27-28, 29-30, 31-32, 33-34, 34-35, 36-37, 38-39, 40-41, 41-42, 43-44, 45-46"},
    {2, "1-2, 3-4, 5-6, 6-7, 8-9, 10-11, 12-13, 13-14, 15-16, 17-18, 19-20, 20-21, 22-23, 23-24, 25-26, 27-28, 29-30, 30-31, 31-32, 33-34, 35-36, 36-37, 38-39, 40-41, 41-42, 43-44, 45-46"},
    {3, "1-2, 2-3, 4-5, 5-6, 7-8, 9-10, 10-11, 12-13, 14-15, 15-16, 17-18, 18-19, 20-21, 21-22, 22-23, 24-25, 26-27, 27-28, 28-29, 30-31, 31-32, 33-34, 35-36"},
    {4, "1-2, 3-4, 5-6, 6-7, 8-9, 9-10, 10-11, 12-13, 14-15, 15-16, 16-17, 18-19, 19-20, 21-22, 22-23, 24-25, 26-27, 27-28, 29-30, 31-32, 32-33, 34-35, 35-36"},
    {5, "1-2, 3-4, 5-6, 7-8, 8-9, 10-11, 12-13, 14-15"},
    {6, "1-2, 3-4, 5-6, 7-8, 8-9, 10-11, 12-13, 14-15"},
};

constexpr RouteTextRow StationNodeRows[] = {
    {1, "1, 6, 11, 16, 17, 24, 27, 34, 41"},
    {2, "1, 6, 13, 20, 23, 30, 31, 36, 41"},
    {3, "1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36"},
    {4, "1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36"},
    {5, "1, 8, 15"},
    {6, "1, 8, 15"},
};

constexpr RouteTextRow StopRows[] = {
    {1, "1: 1-2/5, 2: 6-7/0, 3: 11-12/3, 4: 16-17/5, 5: 17-18/3, 6: 24-25/6, 7: 27-28/5, 8: 34-35/5, 9: 41-42/3, 10: 1-2/1"},
    {2, "1: 1-2/3, 2: 6-7/3, 3: 13-14/3, 4: 20-21/5, 5: 23-24/6, 6: 30-31/6, 7: 31-32/7, 8: 36-37/7, 9: 41-42/6, 10: 1-2/7"},
    {3, "1: 1-2/3, 2: 2-3/4, 3: 5-6/6, 4: 10-11/7, 5: 15-16/4, 6: 18-19/2, 7: 21-22/4, 8: 22-23/7, 9: 27-28/5, 10: 28-29/2, 11: 31-32/4, 12: 1-2/1"},
    {4, "1: 1-2/6, 2: 6-7/5, 3: 9-10/2, 4: 10-11/5, 5: 15-16/6, 6: 16-17/3, 7: 19-20/2, 8: 22-23/4, 9: 27-28/7, 10: 32-33/2, 11: 35-36/4, 12: 1-2/6"},
    {5, "1: 1-2/7, 2: 8-9/1, 3: 1-2/3"},
    {6, "1: 1-2/7, 2: 8-9/3, 3: 1-2/3"},
};

constexpr RouteTextRow MapEntryRows[] = {
    {1, "1: 3-4/4, 2: 5-6/4, 3: 8-9/0, 4: 10-11/2, 5: 13-14/2, 6: 15-16/4, 7: 19-20/0, 8: 21-22/0, 9: 23-24/3, 10: 26-27/2, 11: 29-30/6, 12: 31-32/6, 13: 33-34/5, 14: 36-37/5, 15: 38-39/0, 16: 40-41/0, 17: 43-44/4, 18: 45-46/4"},
    {2, "1: 3-4/0, 2: 5-6/0, 3: 8-9/4, 4: 10-11/4, 5: 12-13/2, 6: 15-16/1, 7: 17-18/3, 8: 19-20/2, 9: 22-23/6, 10: 25-26/6, 11: 27-28/4, 12: 29-30/4, 13: 33-34/0, 14: 35-36/6, 15: 38-39/5, 16: 40-41/4, 17: 43-44/0, 18: 45-46/7"},
    {3, "1: 4-5/6, 2: 7-8/4, 3: 9-10/6, 4: 12-13/3, 5: 14-15/4, 6: 17-18/7, 7: 20-21/5, 8: 24-25/0, 9: 26-27/0, 10: 30-31/2, 11: 33-34/1, 12: 35-36/3"},
    {4, "1: 3-4/6, 2: 5-6/5, 3: 8-9/6, 4: 12-13/4, 5: 14-15/4, 6: 18-19/0, 7: 21-22/2, 8: 24-25/2, 9: 26-27/4, 10: 29-30/0, 11: 31-32/0, 12: 34-35/2"},
    {5, "1: 3-4/6, 2: 5-6/6, 3: 7-8/5, 4: 10-11/0, 5: 12-13/2, 6: 14-15/2"},
    {6, "1: 3-4/6, 2: 5-6/6, 3: 7-8/7, 4: 10-11/2, 5: 12-13/2, 6: 14-15/2"},
};

// Indexed by line minus 3, then position minus 1. The first and twelfth points of each line are
// equal because the trip ends where it began.
constexpr int32_t WestStops[2][12][2] = {
    {{5686, 3727}, {550, 2095}, {3574, 8287}, {8422, 5359}, {4438, 5647}, {2854, 6367}, {4582, 4639}, {8614, 5551},
     {9334, 3007}, {3766, 3103}, {5158, 1759}, {5686, 3727}},
    {{5926, 3823}, {5158, 1759}, {3766, 3103}, {9334, 3007}, {8614, 5551}, {4582, 4639}, {2854, 6367}, {4486, 5647},
     {8422, 5359}, {3958, 8335}, {454, 2335}, {5926, 3823}},
};

constexpr PlacementTextRow PlacementRows[] = {
    {1, 2, "5000 1-2 E1; 7000 3-4 E2; 8000 5-6 S2"},
    {1, 4, "8000 6-7 E3; 7000 8-9 E4; 4000 10-11 S3"},
    {1, 6, "4000 11-12 E5; 3000 13-14 E6; 9351 15-16 S4"},
    {1, 8, "9351 16-17 S5"},
    {1, 10, "9351 17-18 E7; 3000 19-20 E8; 1000 21-22 E9; 6000 23-24 S6"},
    {1, 12, "6000 24-25 E10; 9352 26-27 S7"},
    {1, 14, "9352 27-28 E11; 6000 29-30 E12; 1000 31-32 E13; 2000 33-34 S8"},
    {1, 16, "2000 34-35 E14; 5000 36-37 E15; 9151 38-39 E16; 9350 40-41 S9"},
    {1, 18, "9350 41-42 E17; 9151 43-44 E18; 5000 45-46 S10"},
    {2, 2, "5000 1-2 E1; 9151 3-4 E2; 9350 5-6 S2"},
    {2, 4, "9350 6-7 E3; 9151 8-9 E4; 5000 10-11 E5; 2000 12-13 S3"},
    {2, 6, "2000 13-14 E6; 1000 15-16 E7; 6000 17-18 E8; 9352 19-20 S4"},
    {2, 8, "9352 20-21 E9; 6000 22-23 S5"},
    {2, 10, "6000 23-24 E10; 1000 25-26 E11; 3000 27-28 E12; 9351 29-30 S6"},
    {2, 12, "9351 30-31 S7"},
    {2, 14, "9351 31-32 E13; 3000 33-34 E14; 4000 35-36 S8"},
    {2, 16, "4000 36-37 E15; 7000 38-39 E16; 8000 40-41 S9"},
    {2, 18, "8000 41-42 E17; 7000 43-44 E18; 5000 45-46 S10"},
    {3, 2, "6000 1-2 S2"},
    {3, 4, "6000 2-3 E1; 1000 4-5 S3"},
    {3, 6, "1000 5-6 E2; 3000 7-8 E3; 9351 9-10 S4"},
    {3, 8, "9351 10-11 E4; 3000 12-13 E5; 4000 14-15 S5"},
    {3, 10, "4000 15-16 E6; 7000 17-18 S6"},
    {3, 12, "7000 18-19 E7; 8000 20-21 S7"},
    {3, 14, "8000 21-22 S8"},
    {3, 16, "8000 22-23 E8; 7000 24-25 E9; 5000 26-27 S9"},
    {3, 18, "5000 27-28 S10"},
    {3, 20, "5000 28-29 E10; 2000 30-31 S11"},
    {3, 22, "2000 31-32 E11; 1000 33-34 E12; 6000 35-36 S12"},
    {4, 2, "6000 1-2 E1; 1000 3-4 E2; 2000 5-6 S2"},
    {4, 4, "2000 6-7 E3; 5000 8-9 S3"},
    {4, 6, "5000 9-10 S4"},
    {4, 8, "5000 10-11 E4; 7000 12-13 E5; 8000 14-15 S5"},
    {4, 10, "8000 15-16 S6"},
    {4, 12, "8000 16-17 E6; 7000 18-19 S7"},
    {4, 14, "7000 19-20 E7; 4000 21-22 S8"},
    {4, 16, "4000 22-23 E8; 3000 24-25 E9; 9351 26-27 S9"},
    {4, 18, "9351 27-28 E10; 3000 29-30 E11; 1000 31-32 S10"},
    {4, 20, "1000 32-33 E12; 6000 34-35 S11"},
    {4, 22, "6000 35-36 S12"},
    {5, 2, "9804 1-2 E1; 9809 3-4 E2; 9819 5-6 E3; 9853 7-8 S2"},
    {5, 4, "9853 8-9 E4; 9819 10-11 E5; 9809 12-13 E6; 9804 14-15 S3"},
    {6, 2, "9804 1-2 E1; 9809 3-4 E2; 9819 5-6 E3; 9854 7-8 S2"},
    {6, 4, "9854 8-9 E4; 9819 10-11 E5; 9809 12-13 E6; 9804 14-15 S3"},
};

// A small reader of the row texts: numbers, skipping everything else but the E/S markers.
struct RouteTextReader {
    std::string_view s;
    size_t at = 0;
    // Moves to the next digit or marker without consuming it, so calling it again changes nothing.
    // False means the row is finished.
    bool More() {
        while (at < s.size() && !(s[at] >= '0' && s[at] <= '9') && s[at] != 'E' && s[at] != 'S') ++at;
        return at < s.size();
    }
    // Separators such as "-", "/" and ":" are skipped, so signs are not understood. At a marker or
    // at the end of the text it returns 0 and consumes nothing.
    int32_t Number() {
        More();
        int32_t v = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') v = v * 10 + (s[at++] - '0');
        return v;
    }
    // Takes whatever More stops at, even a digit, so it must be called exactly where the format
    // has its E or S.
    char Marker() {
        More();
        return at < s.size() ? s[at++] : '\0';
    }
};

struct RouteTables {
    std::array<std::vector<Segment>, 6> segments;
    std::array<std::vector<uint8_t>, 6> stationNodes;
    std::array<std::vector<Leave>, 6> stops, mapEntries;
    // The state indexes directly, without subtracting one, and has to stay below 32. Only even
    // states have rows, which leaves the odd lists empty.
    std::array<std::array<std::vector<Crossing>, 32>, 6> crossings;  // by line and state

    RouteTables() {
        for (const RouteTextRow& r : SegmentRows) {
            RouteTextReader t{r.text};
            while (t.More()) {
                // The two reads run from left to right because they are separate declarators; as
                // arguments of a single call their order would not be guaranteed.
                const int32_t from = t.Number(), to = t.Number();
                segments[size_t(r.line - 1)].push_back({uint8_t(from), uint8_t(to)});
            }
        }
        for (const RouteTextRow& r : StationNodeRows) {
            RouteTextReader t{r.text};
            while (t.More()) stationNodes[size_t(r.line - 1)].push_back(uint8_t(t.Number()));
        }
        ReadLeaves(StopRows, stops);
        ReadLeaves(MapEntryRows, mapEntries);
        for (const PlacementTextRow& r : PlacementRows) {
            RouteTextReader t{r.text};
            auto& list = crossings[size_t(r.line - 1)][size_t(r.state)];
            while (t.More()) {
                Crossing c;
                // The reads must follow the text order, as each one consumes input. "7000 3-4 E2"
                // gives map 7000, segment 3 to 4, station false and index 2.
                c.map = t.Number();
                c.segment.from = uint8_t(t.Number());
                c.segment.to = uint8_t(t.Number());
                c.station = t.Marker() == 'S';
                c.index = uint8_t(t.Number());
                list.push_back(c);
            }
        }
    }
    // Fills the stop and the map entry tables alike, since their rows share one format. Each item
    // is exactly four numbers; one missing number would shift all that follow in the row.
    static void ReadLeaves(std::span<const RouteTextRow> rows, std::array<std::vector<Leave>, 6>& out) {
        for (const RouteTextRow& r : rows) {
            RouteTextReader t{r.text};
            while (t.More()) {
                // The number still has to be consumed, but its value is dropped: the place in the
                // vector decides the position, so an item out of order would be found under the
                // wrong one.
                t.Number();  // the position or index: the rows are in order
                Leave l;
                l.segment.from = uint8_t(t.Number());
                l.segment.to = uint8_t(t.Number());
                l.direction = uint8_t(t.Number());
                out[size_t(r.line - 1)].push_back(l);
            }
        }
    }
};

const RouteTables& Routes() {
    // Built on the first call and kept until the program ends, which keeps the returned spans and
    // pointers valid and avoids depending on the initialisation order of other files.
    static const RouteTables tables;
    return tables;
}

bool RouteLine(int32_t line) { return line >= 1 && line <= 6; }

}  // namespace

std::span<const Segment> Segments(int32_t line) {
    if (!RouteLine(line)) return {};
    return Routes().segments[size_t(line - 1)];
}

int32_t PathNumberOf(int32_t line, int32_t from, int32_t to) {
    const auto list = Segments(line);
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].from == from && list[k].to == to) return static_cast<int32_t>(k) + 1;
    return 0;
}

bool IsStationNode(int32_t line, int32_t node) {
    if (!RouteLine(line)) return false;
    for (uint8_t n : Routes().stationNodes[size_t(line - 1)])
        if (n == node) return true;
    return false;
}

const Leave* StopRow(int32_t line, int32_t position) {
    if (!RouteLine(line)) return nullptr;
    const auto& list = Routes().stops[size_t(line - 1)];
    // The lower bound is tested first because a position of 0 or less would turn into a huge value
    // in the size_t comparison.
    if (position < 1 || size_t(position) > list.size()) return nullptr;
    return &list[size_t(position - 1)];
}

const Leave* MapEntryRow(int32_t line, int32_t index) {
    if (!RouteLine(line)) return nullptr;
    const auto& list = Routes().mapEntries[size_t(line - 1)];
    // ParkAtStation and EnterAtMapEntry keep the vehicle's old segment and heading when a row
    // lookup gives null.
    if (index < 1 || size_t(index) > list.size()) return nullptr;
    return &list[size_t(index - 1)];
}

bool WestStopPoint(int32_t line, int32_t position, int32_t& x, int32_t& y) {
    if ((line != 3 && line != 4) || position < 1 || position > 12) return false;
    x = WestStops[line - 3][position - 1][0];
    y = WestStops[line - 3][position - 1][1];
    return true;
}

std::span<const Crossing> CrossingsOf(int32_t line, int32_t state) {
    // The bound of 32 matches the size of the crossings array. An odd state passes the check and
    // yields an empty list, because a standing vehicle crosses nothing.
    if (!RouteLine(line) || state < 0 || state >= 32) return {};
    return Routes().crossings[size_t(line - 1)][size_t(state)];
}

const Crossing* CrossingOf(int32_t map, int32_t line, int32_t state) {
    for (const Crossing& c : CrossingsOf(line, state))
        if (c.map == map) return &c;
    return nullptr;
}

int32_t HomeStation(int32_t line) {
    switch (line) {
        case 1: case 2: return 1;
        case 3: case 4: return 4;
        case 5: case 6: return 14;
        default: return 0;
    }
}

int32_t RunOffset(int32_t line, int32_t number) {
    switch (line) {
        case 1: case 2: return 120 * number;
        case 3: case 4: return 120 * number + 30;
        case 5: case 6: return 60 * number + 60;
        default: return 0;
    }
}

}  // namespace cartroute
