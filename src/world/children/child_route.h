#pragma once
// The children's travel routes: the route lines on the world maps (and one sea map), 20 waypoints each,
// and the walking routes inside the five cities, read once from dat\ChildLine.dat and dat\CityChild.dat.
// The travellers ask where a child stands after so many seconds on a line or a city route, at 130 pixels
// a second (a walking child's pace), and which three lines make up a journey from a world map.
//
// A line code ABC names world map A x 1000, line B on it and direction C (1 forward, any other digit
// backward); 9811, 9812, 9851 and 9852 name the sea map 9852 with the tens digit as the line. The city
// maps 10701, 1300, 2800, 3300 and 8100 are also the codes of city routes 0..4.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ChildWaypoint {
    int16_t x = 0, y = 0;
};

// A line record as the file holds it (86 bytes).
struct ChildLineRecord {
    uint8_t line = 0;
    uint16_t homeMap = 0;  // the world map the line lies on, or 9852
    uint16_t destMap = 0;  // the map the line leads to
    std::array<ChildWaypoint, 20> points{};
    uint8_t tail = 0;  // carried along, not interpreted
};

// A line in travel direction, as each child keeps it (87 bytes): an unknown code gives all zeros.
struct ChildLineResult {
    static constexpr size_t Size = 87;
    ChildLineRecord record;  // points in travel direction
    uint8_t direction = 0;   // the code's direction digit
    bool Empty() const { return record.homeMap == 0 && record.line == 0 && direction == 0; }
    // The 87 bytes: the record's five head bytes, the 20 waypoints, the tail byte, the direction digit.
    std::string Bytes() const;
};

// A city point record (8 bytes): empty when its map or its x is 0.
struct ChildCityPoint {
    int32_t map = 0;
    int16_t x = 0;
    uint16_t y = 0;
    bool Empty() const { return map == 0 || x == 0; }
};

struct ChildRoutePoint {
    bool found = false;
    int32_t index = 0;
};

class TChild_Route {
public:
    static constexpr int32_t Waypoints = 20;
    static constexpr size_t LineRecordSize = 86;
    static constexpr size_t CityRecordSize = 8;
    static constexpr int32_t CityGroupPoints = 100;
    static constexpr int32_t CityRoutes = 5;
    static constexpr int32_t PixelsPerSecond = 130;

    // Reads both files under the data root; a missing file leaves no lines or no city points.
    TChild_Route();
    // An empty set of routes (tests, or a client without the files).
    struct Empty {};
    explicit TChild_Route(Empty) {}

    // File images. A file cut short keeps its whole records and logs the rest; a city file with more than
    // five groups keeps the first five and logs the others. Each replaces what the reader held.
    void LoadLines(std::string_view file);
    void LoadCityPoints(std::string_view file);
    // Route g: the non-empty point records of group g, in file order.
    void BuildCityRoutes();

    ChildLineResult GetLine(uint16_t code) const;
    // The waypoint (0..19) reached after s seconds on the line. At 0 seconds: waypoint 0, found when the
    // line exists.
    ChildRoutePoint LinePointAt(uint16_t code, uint8_t seconds) const;
    // The point reached after s seconds on city route g; a step between two maps costs no time. A route
    // without points finds nothing.
    ChildRoutePoint CityRoutePointAt(int32_t route, uint8_t seconds) const;
    // The three lines of a journey from the route city. Any other value sets first and second to 0 and
    // leaves the third as it was.
    static void JourneyLines(int32_t routeCity, uint16_t& first, uint16_t& second, uint16_t& third);

    // The route city a scene on map m stands for when none was stored yet.
    static int32_t RouteCityOfMap(int32_t map);
    // A route code belongs to the region code div 100, which the scene's city group
    // (GetSceneCityGroup) names.
    static int32_t RegionOfRouteCode(int32_t code) { return code / 100; }
    // City route 0..4 of a city map code, -1 for other codes.
    static int32_t CityRouteOfCode(int32_t code);

    const std::vector<ChildLineRecord>& Lines() const { return lines_; }
    const std::vector<std::vector<ChildCityPoint>>& CityGroups() const { return cityGroups_; }
    const std::array<std::vector<ChildCityPoint>, CityRoutes>& CityRoutesHeld() const { return cityRoutes_; }

private:
    const ChildLineRecord* FindLine(uint16_t code) const;

    std::vector<ChildLineRecord> lines_;
    std::vector<std::vector<ChildCityPoint>> cityGroups_;  // at most five, each at most 100 records
    std::array<std::vector<ChildCityPoint>, CityRoutes> cityRoutes_{};
};
