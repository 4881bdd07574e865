// The sea's arithmetic against independent computations: sectors and headings from atan2, the gate
// zones from an angle-sum winding number, and the fixed points the ships and messages rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "sea/sea_geometry.h"

namespace {

constexpr double SgPi = 3.14159265358979323846;

// Counter-clockwise from up on a screen whose y grows downwards, in degrees 0..360.
double SgScreenAngle(double dx, double dy) {
    double a = std::atan2(-dx, -dy) * 180.0 / SgPi;
    return a < 0 ? a + 360.0 : a;
}

TEST(SeaDirection, SectorsFollowTheCompassAwayFromTheirBorders) {
    for (int deg = 0; deg < 360; ++deg) {
        const double offBorder = std::fmod(deg + 22.5, 45.0);
        if (offBorder < 1.0 || offBorder > 44.0) continue;  // within a degree of a sector border
        const double rad = deg * SgPi / 180.0;
        // A point at that angle counter-clockwise from up, 1000 px away from (5000, 4000).
        const auto x1 = static_cast<int32_t>(std::lround(5000 - 1000 * std::sin(rad)));
        const auto y1 = static_cast<int32_t>(std::lround(4000 - 1000 * std::cos(rad)));
        const int expected = static_cast<int>(std::lround(SgScreenAngle(x1 - 5000.0, y1 - 4000.0) / 45.0)) % 8;
        EXPECT_EQ(sea::Direction8(5000, 4000, x1, y1), expected) << deg << " degrees";
    }
}

TEST(SeaDirection, FixedVectors) {
    struct Case {
        int32_t x0, y0, x1, y1;
        uint8_t sector;
    };
    for (const Case& c : {Case{0, 0, 100, 0, 6}, Case{0, 0, 0, -100, 0}, Case{0, 0, -100, 100, 3}, Case{0, 0, 0, 0, 4},
                          Case{0, 0, -100, 0, 2}, Case{0, 0, 0, 100, 4}, Case{0, 0, 100, -100, 7}})
        EXPECT_EQ(sea::Direction8(c.x0, c.y0, c.x1, c.y1), c.sector) << c.x1 << "," << c.y1;
}

// The heading's table, made here on its own: round(100 tan k) for k = 1..89.
int SgTableK(double r) {
    for (int k = 1; k <= 89; ++k)
        if (r <= std::round(100.0 * std::tan(k * SgPi / 180.0)) / 100.0 + 1e-9) return k;
    return 90;
}

TEST(SeaHeading, TableEntriesAreRoundedTangents) {
    EXPECT_EQ(sea::TangentEntry(1), 2);
    EXPECT_EQ(sea::TangentEntry(2), 3);
    EXPECT_EQ(sea::TangentEntry(45), 100);
    EXPECT_EQ(sea::TangentEntry(88), 2864);
    EXPECT_EQ(sea::TangentEntry(89), 5729);
    EXPECT_EQ(sea::TangentEntry(90), 65535);
}

TEST(SeaHeading, EveryQuadrantAgreesWithTheIndependentTable) {
    for (int32_t dx = -900; dx <= 900; dx += 37)
        for (int32_t dy = -900; dy <= 900; dy += 41) {
            if (dx == 0 || dy == 0) continue;
            const int k = SgTableK(std::abs(dx) / static_cast<double>(std::abs(dy)));
            int expected = 0;
            if (dx > 0 && dy < 0) expected = k;
            if (dx > 0 && dy > 0) expected = 180 - k;
            if (dx < 0 && dy > 0) expected = 180 + k;
            if (dx < 0 && dy < 0) expected = 360 - k;
            const uint8_t sector = sea::Direction8(1000, 1000, 1000 + dx, 1000 + dy);
            ASSERT_EQ(sea::HeadingTo(sector, 1000, 1000, 1000 + dx, 1000 + dy), expected) << dx << "," << dy;
            // And it is the true bearing to within the table's step (a degree, and its rounding).
            const double truth = std::fmod(360.0 - SgScreenAngle(dx, dy), 360.0);
            const double diff = std::fabs(truth - expected);
            EXPECT_LE(std::min(diff, 360.0 - diff), 1.5) << dx << "," << dy;
        }
}

TEST(SeaHeading, StraightAndFlatTargets) {
    struct Case {
        uint8_t direction;
        int32_t x0, y0, x1, y1;
        uint16_t heading;
    };
    for (const Case& c : {Case{6, 0, 0, 100, 0, 90}, Case{7, 0, 0, 100, -100, 45}, Case{2, 0, 0, -100, 0, 270},
                          Case{4, 0, 0, 0, 100, 180},      // straight below: down, not up
                          Case{0, 0, 0, 0, -100, 0},       // straight above
                          Case{6, 0, 0, 60000, 1, 90},     // flatter than the table: across, to its side
                          Case{2, 0, 0, -60000, -1, 270}})
        EXPECT_EQ(sea::HeadingTo(c.direction, c.x0, c.y0, c.x1, c.y1), c.heading) << c.x1 << "," << c.y1;
}

TEST(SeaFields, Packing) {
    EXPECT_EQ(sea::PackWordLE(300), bytes::Of({0x2C, 0x01}));
    EXPECT_EQ(sea::PackIntLE(-2), bytes::Of({0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(SeaView, ProjectionAndItsInverse) {
    EXPECT_EQ(sea::UnprojectIsometric(10, 20), (sea::Vec3{10, 40, 0}));
    const sea::Vec3 p = sea::ProjectIsometric({10, 40, 0});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
    EXPECT_NEAR(sea::NegSineTable()[90], -1.0, 1e-12);
    EXPECT_NEAR(sea::NegSineTable()[270], 1.0, 1e-12);
}

TEST(SeaZones, NamesNumeralsAndHarbours) {
    EXPECT_EQ(GbkToUtf8(sea::SeaZoneName(9804)), "第四海域");
    EXPECT_EQ(GbkToUtf8(sea::SeaZoneName(9812)), "第一二海域");
    EXPECT_EQ(GbkToUtf8(sea::SeaZoneName(9820)), "第二十海域");
    EXPECT_EQ(GbkToUtf8(sea::SeaZoneName(9853)), "艋舯港");
    EXPECT_EQ(sea::SeaZoneName(1001), "");
    EXPECT_EQ(sea::SeaZoneName(1), "") << "a land map that shares the remainder has no zone";
    EXPECT_EQ(sea::SeaZoneName(9840), "");
    EXPECT_TRUE(sea::IsInHarbour(9804, 1300, 4800));
    EXPECT_FALSE(sea::IsInHarbour(9801, 1300, 4800));
    EXPECT_FALSE(sea::IsInHarbour(1001, 1300, 4800));
}

TEST(SeaGuideLine, SideHoldsForTheWholeRange) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(sea::SideOfGuideLine(0, 0, 10, 0, 5, 5), -1);
    EXPECT_EQ(sea::SideOfGuideLine(0, 0, 10, 0, 5, -5), 1);
    EXPECT_EQ(sea::SideOfGuideLine(0, 0, 10, 10, 5, 5), 7);
    // Products far beyond 32 bits: still the true side, not "on the line".
    EXPECT_EQ(sea::SideOfGuideLine(Min, Min, Max, Min, 0, Max), -1);
    EXPECT_EQ(sea::SideOfGuideLine(Min, Min, Max, Min, 0, Min + 1), -1);
    EXPECT_EQ(sea::SideOfGuideLine(Min, Max, Max, Min, Max, Max), -1);
    EXPECT_EQ(sea::SideOfGuideLine(Min, Max, Max, Min, Min, Min), 1);
    EXPECT_EQ(sea::SideOfGuideLine(Min, Max, Max, Min, 0, -1), 7) << "on the diagonal";
}

// Winding number by summing the angles the polygon's edges turn around the point.
int SgWinding(const double (&poly)[4][2], double x, double y) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const double ax = poly[i][0] - x, ay = poly[i][1] - y;
        const double bx = poly[(i + 1) % 4][0] - x, by = poly[(i + 1) % 4][1] - y;
        sum += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    }
    return static_cast<int>(std::lround(sum / (2 * SgPi)));
}

double SgEdgeDistance(const double (&poly)[4][2], double x, double y) {
    double best = 1e18;
    for (int i = 0; i < 4; ++i) {
        const double ax = poly[i][0], ay = poly[i][1], bx = poly[(i + 1) % 4][0], by = poly[(i + 1) % 4][1];
        const double t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)), 0.0, 1.0);
        best = std::min(best, std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))));
    }
    return best;
}

TEST(SeaGates, ZonesMatchAWindingNumber) {
    const double zone1[4][2] = {{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}};
    const double zone2[4][2] = {{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}};
    int inside = 0;
    for (int32_t x = 4600; x <= 5500; x += 9)
        for (int32_t y = 5300; y <= 6150; y += 11) {
            if (SgEdgeDistance(zone1, x, y) < 1 || SgEdgeDistance(zone2, x, y) < 1) continue;
            const int expected = SgWinding(zone1, x, y) != 0 ? 1 : (SgWinding(zone2, x, y) != 0 ? 2 : 0);
            inside += expected != 0;
            ASSERT_EQ(sea::GateZoneAt(x, y), expected) << x << "," << y;
        }
    EXPECT_GT(inside, 500);
}

}  // namespace
