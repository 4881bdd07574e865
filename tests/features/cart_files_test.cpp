// The route files: what is read, and every record the tables cannot hold refused without reading past.
#include <gtest/gtest.h>

#include "sea/transport/cart_files.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "support/cart_route_files.h"
#include "support/tempdir.h"
#include "features/cart_fixture.h"

namespace {

using cartfile::CartTables;

// Each path row gives the line, the path number and then its points, the same pair that PathOf
// takes.
TEST(CartFiles, ReadStationsLinesAndPathsAsTheFixtureWroteThem) {
    const CartTables t = carttest::Tables({{1, 2, {{100, 200}, {300, 400}}}, {5, 8, {{7, 9}}}});
    ASSERT_EQ(t.stations.size(), 19u);
    // Codes 1 to 19 are written in order, and code 18 answers 18, not the zero-based row 17. An
    // unknown code gives -1, so check the sign before using the result.
    EXPECT_EQ(t.StationIndex(18), 18);
    EXPECT_EQ(t.StationIndex(42), -1);
    const cartfile::StationRecord* s = t.Station(4);
    ASSERT_NE(s, nullptr);
    // The fixture adds the code to a different thousand for each coordinate, so a reader that
    // swapped two fields would show here: station 4 has 1004 first and 8004 last.
    EXPECT_EQ(s->stopA.x, 1004);
    EXPECT_EQ(s->stopB.y, 4004);
    EXPECT_EQ(s->alightA.x, 5004);
    EXPECT_EQ(s->alightB.y, 8004);
    ASSERT_NE(t.Line(1), nullptr);
    EXPECT_EQ(t.Line(1)->stops.size(), 10u);
    // The fixture's minutes are 150 * i + 150, which gives 300 for entry 1.
    EXPECT_EQ(t.Line(1)->maps[1].minute, 300);
    EXPECT_EQ(t.Line(1)->maps[7].map, 1000);
    EXPECT_TRUE(t.Line(2)->stops.empty());
    EXPECT_EQ(t.Line(7), nullptr);
    const cartfile::Path* p = t.PathOf(1, 2);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->size(), 2u);
    EXPECT_EQ(cartfile::PointX((*p)[1]), 300);
    EXPECT_EQ(cartfile::PointY((*p)[1]), 400);
    EXPECT_EQ(t.PathOf(5, 8)->size(), 1u);
    EXPECT_EQ(t.PathOf(5, 9), nullptr);  // ferries have 8 paths
}

TEST(CartFiles, RecordsBeyondTheTablesAreRefusedAndReported) {
    struct Case {
        const char* what;
        std::string stations, lines, paths;
        size_t stationCount, problems;
    };
    // All 205 rows have the same code, so the 200 kept also show that repeated codes are not
    // merged. The five left over make one problem together, not one each.
    std::vector<fixtures::CartStationRow> many(205, fixtures::CartStationRow{3});
    // Only the claimed count is raised; the record still holds its ten real stops, so the refusal
    // must come from the count.
    fixtures::CartLineRow crowded = carttest::LineOne();
    crowded.claimedStops = 31;
    fixtures::CartLineRow farMaps = carttest::LineOne();
    farMaps.claimedMaps = 31;
    // An empty string means that the reader is not run for that table. The explicit lengths matter
    // for the raw bytes: without the 2, the text 01 00 would end before its zero.
    const Case cases[] = {
        {"205 stations", fixtures::CartStationFile(many), "", "", 200, 1},
        {"count beyond the bytes", fixtures::CartStationFile(carttest::Stations(), 40), "", "", 19, 1},
        {"negative count", std::string("\xfd\xff\xff\xff", 4), "", "", 0, 1},
        {"no count at all", std::string("\x01\x00", 2), "", "", 0, 1},
        {"31 stops", "", fixtures::CartLineFile({crowded}), "", 0, 1},
        {"31 map entries", "", fixtures::CartLineFile({farMaps}), "", 0, 1},
        {"50 points", "", "", fixtures::CartPathFile({{1, 1, {{1, 1}}, 50}}), 0, 1},
        {"151 path records", "", "", fixtures::CartPathFile(std::vector<fixtures::CartPathRow>(151, {2, 1, {{1, 1}}})), 0, 1},
    };
    for (const Case& c : cases) {
        // Fresh tables and problems for each case, so nothing read earlier can hide a failure.
        CartTables t;
        std::vector<std::string> problems;
        if (!c.stations.empty()) cartfile::ReadStations(c.stations, t, problems);
        if (!c.lines.empty()) cartfile::ReadLines(c.lines, t, problems);
        if (!c.paths.empty()) cartfile::ReadPaths(c.paths, t, problems);
        EXPECT_EQ(t.stations.size(), c.stationCount) << c.what;
        EXPECT_EQ(problems.size(), c.problems) << c.what;
        // A refused line record leaves its line empty, so the line numbers of the later records hold.
        if (!c.lines.empty()) {
            ASSERT_EQ(t.lines.size(), 1u) << c.what;
            EXPECT_TRUE(t.lines[0].stops.empty() && t.lines[0].maps.empty()) << c.what;
        }
        if (!c.paths.empty()) { EXPECT_LE(t.PathOf(1, 1)->size() + t.PathOf(2, 1)->size(), 1u) << c.what; }
    }
}

TEST(CartFiles, PathRecordsOfOtherLinesOrNumbersAreSkippedAndLaterOnesReplace) {
    CartTables t;
    std::vector<std::string> problems;
    cartfile::ReadPaths(fixtures::CartPathFile({{1, 3, {{5, 5}, {6, 6}}},
                                                {7, 3, {{9, 9}}},    // no such line
                                                {1, 28, {{9, 9}}},   // line 1 has 27 paths
                                                {3, 24, {{9, 9}}},   // lines 3 and 4 have 23
                                                {0, 1, {{9, 9}}},
                                                {1, 4, {{1, 2}}},
                                                {1, 4, {{3, 4}, {5, 6}, {7, 8}}}}),
                        t, problems);
    // Skipping is silent here, unlike the oversized counts above, which are reported.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(t.PathOf(1, 3)->size(), 2u);
    // Three points, not four: the second record for path 4 replaces the first one's single point
    // instead of adding to it.
    EXPECT_EQ(t.PathOf(1, 4)->size(), 3u);
    EXPECT_EQ(cartfile::PointX(t.PathOf(1, 4)->front()), 3);
    EXPECT_TRUE(t.PathOf(3, 23)->empty());
}

// No line file is written, so the lines table is the one that must stay empty while the other two
// load.
TEST(CartFiles, LoadsFromTheDataFolderAndAMissingFileLeavesItsTableEmpty) {
    TempDir dir;
    platform::MakeFolders(dir.path(), "dat");
    platform::WriteWholeFile(dir.path() / "dat" / "CartSta.dat", fixtures::CartStationFile(carttest::Stations()));
    platform::WriteWholeFile(dir.path() / "dat" / "CartPath.dat", fixtures::CartPathFile({{2, 5, {{1, 2}}}}));
    SetRoots(dir.path(), dir.path());
    const CartTables t = cartfile::LoadCartTables();
    // The roots outlive this test, so they are put back before the checks; the loaded tables are
    // held in t and no longer need the folder.
    SetRoots({}, {});
    EXPECT_EQ(t.stations.size(), 19u);
    EXPECT_TRUE(t.lines.empty());
    EXPECT_EQ(t.PathOf(2, 5)->size(), 1u);
}

}  // namespace
