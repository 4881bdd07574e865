#include <gtest/gtest.h>

#include "media/zor_file.h"
#include "support/child_route_files.h"
#include "support/tempdir.h"
#include "world/children/child_route.h"
#include "world/man_util.h"

namespace {

TChild_Route Routes() {
    TChild_Route r{TChild_Route::Empty{}};
    r.LoadLines(fixtures::ChildLineFile(fixtures::SampleRouteLines()));
    r.LoadCityPoints(fixtures::CityChildFile(fixtures::SampleCityGroups()));
    r.BuildCityRoutes();
    return r;
}

TEST(ChildRouteLines, CodesPickTheLineAndItsDirection) {
    const TChild_Route r = Routes();
    const auto file = fixtures::SampleRouteLines();

    const ChildLineResult forward = r.GetLine(121);
    EXPECT_EQ(forward.record.homeMap, 1000);
    EXPECT_EQ(forward.record.destMap, 1300);
    EXPECT_EQ(forward.direction, 1);
    EXPECT_EQ(forward.record.points[1].x, file[0].points[1].first);

    // 642: world map 6000, line 4, walked from the file's last waypoint to its first.
    const ChildLineResult backward = r.GetLine(642);
    EXPECT_EQ(backward.record.line, 4);
    EXPECT_EQ(backward.direction, 2);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(backward.record.points[i].x, file[1].points[19 - i].first) << i;
        EXPECT_EQ(backward.record.points[i].y, file[1].points[19 - i].second) << i;
    }

    // The sea codes read the tens digit as the line.
    EXPECT_EQ(r.GetLine(9851).record.destMap, 8100);
    EXPECT_EQ(r.GetLine(9812).record.destMap, 10701);
    EXPECT_EQ(r.GetLine(9812).record.points[0].x, file[2].points[19].first);

    const std::string bytes = backward.Bytes();
    ASSERT_EQ(bytes.size(), ChildLineResult::Size);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 4);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]) | static_cast<uint8_t>(bytes[2]) << 8, 6000);
    EXPECT_EQ(static_cast<uint8_t>(bytes[85]), file[1].tail);
    EXPECT_EQ(static_cast<uint8_t>(bytes[86]), 2);

    EXPECT_TRUE(r.GetLine(131).Empty());
    EXPECT_EQ(r.GetLine(131).Bytes(), std::string(87, '\0'));
}

TEST(ChildRouteLines, TravelTimeAt130PixelsASecond) {
    const TChild_Route r = Routes();
    struct Case {
        uint16_t code;
        uint8_t seconds;
        bool found;
        int32_t index;
    } cases[] = {
        {121, 0, true, 0},     // at the start the traveller stands on waypoint 0
        {121, 1, true, 1},     // the first leg lasts 130 s
        {121, 129, true, 1},
        {121, 130, true, 2},   // 16,900 + 130 pixels
        {121, 255, true, 19},  // past the end: the last waypoint
        {642, 1, true, 4},     // legs of 71 px: past 260 px after the fourth
        {642, 2, true, 6},
        {131, 0, false, 0},    // no such line
        {131, 50, false, 19},
    };
    for (const Case& c : cases) {
        const ChildRoutePoint p = r.LinePointAt(c.code, c.seconds);
        EXPECT_EQ(p.found, c.found) << c.code << " at " << int(c.seconds);
        EXPECT_EQ(p.index, c.index) << c.code << " at " << int(c.seconds);
    }
}

TEST(ChildRouteCities, MapChangesCostNoTimeAndEmptyPointsAreLeftOut) {
    const TChild_Route r = Routes();
    ASSERT_EQ(r.CityRoutesHeld()[2].size(), 5u);  // the empty record is not a point
    EXPECT_EQ(r.CityRoutesHeld()[1][3].map, 1301);

    struct Case {
        int32_t route;
        uint8_t seconds;
        bool found;
        int32_t index;
    } cases[] = {
        {0, 0, true, 1},    // 260-pixel legs: 2 s each
        {0, 2, true, 2},
        {0, 10, true, 5},
        {1, 4, true, 4},    // the step into map 1301 adds nothing (it would give 3)
        {1, 3, true, 2},
        {5, 1, false, 0},   // beyond the file's groups
        {-1, 1, false, 0},
    };
    for (const Case& c : cases) {
        const ChildRoutePoint p = r.CityRoutePointAt(c.route, c.seconds);
        EXPECT_EQ(p.found, c.found) << c.route << " at " << int(c.seconds);
        EXPECT_EQ(p.index, c.index) << c.route << " at " << int(c.seconds);
    }

    // A group without points finds nothing rather than point -1.
    TChild_Route empty{TChild_Route::Empty{}};
    empty.LoadCityPoints(fixtures::CityChildFile({{}, {}}));
    empty.BuildCityRoutes();
    EXPECT_FALSE(empty.CityRoutePointAt(0, 5).found);
}

TEST(ChildRouteFiles, CutAndOverlongFilesKeepWholeRecords) {
    // Seven city groups: five are kept, and the routes never see the sixth.
    auto groups = fixtures::SampleCityGroups();
    groups.push_back({{9000, 10, 10}, {9000, 300, 10}});
    groups.push_back({{9000, 10, 10}});
    TChild_Route r{TChild_Route::Empty{}};
    r.LoadCityPoints(fixtures::CityChildFile(groups));
    r.BuildCityRoutes();
    EXPECT_EQ(r.CityGroups().size(), 5u);
    EXPECT_FALSE(r.CityRoutePointAt(5, 1).found);

    // A city file cut inside group 1's fourth record keeps its three whole records.
    std::string city = fixtures::CityChildFile(fixtures::SampleCityGroups());
    city.resize(2 + 800 + 3 * 8 + 5);
    r.LoadCityPoints(city);
    r.BuildCityRoutes();
    ASSERT_EQ(r.CityGroups().size(), 2u);
    EXPECT_EQ(r.CityRoutesHeld()[1].size(), 3u);
    EXPECT_TRUE(r.CityRoutesHeld()[2].empty());

    // A line file cut inside its third line keeps two.
    std::string lines = fixtures::ChildLineFile(fixtures::SampleRouteLines());
    lines.resize(2 + 2 * 86 + 40);
    r.LoadLines(lines);
    EXPECT_EQ(r.Lines().size(), 2u);
    EXPECT_FALSE(r.GetLine(9812).record.homeMap);

    r.LoadLines(std::string(1, '\x05'));
    EXPECT_TRUE(r.Lines().empty());
}

TEST(ChildRouteFiles, ReadsBothFilesUnderTheDataRootAndSkipsMissingOnes) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    {
        TChild_Route none;
        EXPECT_TRUE(none.Lines().empty());
        EXPECT_FALSE(none.CityRoutePointAt(0, 1).found);
    }
    dir.Write("dat/ChildLine.dat", fixtures::ChildLineFile(fixtures::SampleRouteLines()));
    dir.Write("dat/CityChild.dat", fixtures::CityChildFile(fixtures::SampleCityGroups()));
    TChild_Route both;
    EXPECT_EQ(both.Lines().size(), 4u);
    EXPECT_EQ(both.CityRoutePointAt(1, 4).index, 4);
}

TEST(ChildRouteTables, JourneysRouteCitiesAndRegions) {
    uint16_t a = 7, b = 7, c = 7;
    TChild_Route::JourneyLines(9000, a, b, c);
    EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(931, 112, 691));
    TChild_Route::JourneyLines(9852, a, b, c);
    EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(9811, 9812, 9851));
    TChild_Route::JourneyLines(9354, a, b, c);
    EXPECT_EQ(a, 631);
    TChild_Route::JourneyLines(1300, a, b, c);  // not a route city: the third stays
    EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(0, 0, 691));

    const std::pair<int32_t, int32_t> cities[] = {{1305, 1000}, {2800, 2000}, {3301, 3000}, {8100, 7000},
                                                  {10701, 9852}, {9804, 7000}, {9826, 4000}, {5000, 4000}};
    for (auto [map, city] : cities) EXPECT_EQ(TChild_Route::RouteCityOfMap(map), city) << map;

    const std::pair<int32_t, int32_t> regions[] = {{1300, 13}, {10701, 107}, {8100, 81}, {6000, 6},
                                                   {9852, 98}, {9804, 7}, {6001, -1}, {9805, -1}};
    for (auto [map, region] : regions) EXPECT_EQ(CityGroupOfMap(map), region) << map;
    EXPECT_EQ(TChild_Route::RegionOfRouteCode(642), 6);
    EXPECT_EQ(TChild_Route::RegionOfRouteCode(9851), 98);
    EXPECT_EQ(TChild_Route::RegionOfRouteCode(10701), 107);
    EXPECT_EQ(TChild_Route::CityRouteOfCode(3300), 3);
    EXPECT_EQ(TChild_Route::CityRouteOfCode(3301), -1);
}

}  // namespace
