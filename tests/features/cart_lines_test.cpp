/*
 * Checks the built-in tables that turn a line and a station code into a position on the line, and
 * a position back into a station or its display name. Positions count from one, and zero or an
 * empty name means there is no such entry. The names by line and position are also checked through
 * TDask_CartStations.
 */
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "sea/transport/cart_lines.h"
#include "sea/transport/cart_stations.h"

namespace {

TEST(CartLines, PositionIsTheFirstOccurrence) {
    struct Case {
        int32_t line, code, position;
    };
    const Case cases[] = {
        {3, 4, 1},  {1, 1, 1},  {1, 10, 2}, {1, 17, 9}, {2, 10, 9}, {4, 6, 11},
        {5, 16, 2}, {6, 15, 2}, {6, 16, 0}, {3, 5, 0},  {4, 5, 0},  {5, 5, 0},
        {6, 5, 0},  {0, 1, 0},  {7, 1, 0},  {1, 0, 0},  {1, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTable::Position(c.line, c.code), c.position) << c.line << " / " << c.code;
}

TEST(CartLines, NamesAndStops) {
    EXPECT_EQ(StationNameTable::Name(10), "扬州"_gbk);
    EXPECT_EQ(StationNameTable::Name(16), "艋舯港"_gbk);
    EXPECT_TRUE(StationNameTable::Name(0).empty());
    EXPECT_TRUE(StationNameTable::Name(20).empty());
    // Code 10 is shown on the capital lines with the blanks of their lists.
    EXPECT_EQ(LineTable::StopName(1, 2), "扬 州 站"_gbk);
    EXPECT_EQ(LineTable::StopName(2, LineTable::Position(2, 10)), "扬 州 站"_gbk);
    // The last stop is the return to the first station.
    EXPECT_EQ(LineTable::StopName(1, 10), "京 城 站"_gbk);
    EXPECT_EQ(LineTable::StationAt(1, 10), 1);
    EXPECT_EQ(LineTable::StationAt(3, 12), 4);
    EXPECT_TRUE(LineTable::StopName(1, 11).empty());
    // Position gives 0 for a miss, and position 0 gives station 0, so a miss passed on stays a
    // miss.
    EXPECT_EQ(LineTable::StationAt(1, 0), 0);
    EXPECT_EQ(LineTable::Name(4), "西高上行线"_gbk);
    EXPECT_EQ(LineTable::TicketItem(5), 38005);
    EXPECT_EQ(LineTable::TicketItem(0), 0);
    // The counts include the return stop: a ferry's three are home, far port and home again.
    const int32_t counts[] = {10, 10, 12, 12, 3, 3};
    for (int32_t line = 1; line <= 6; ++line) EXPECT_EQ(LineTable::StopCount(line), counts[line - 1]);
}

TEST(CartLines, TicketStationNamesFollowTheLines) {
    TDask_CartStations stations;
    EXPECT_EQ(stations.Name(6, 2), "赤嵌港"_gbk);
    EXPECT_EQ(stations.Name(3, 12), "西夏站"_gbk);
    EXPECT_TRUE(stations.Name(3, 13).empty());
}

}  // namespace
