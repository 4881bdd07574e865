/*
 * Geometry and naming for the sea maps: conversion between ground and view, headings between two
 * points, and tests of a point against harbours, gate zones and a line. The functions keep no
 * state beyond constant tables built on first use. Screen y grows downwards throughout. Direction8
 * gives the coarse direction that HeadingTo takes as its first argument to place an angle in the
 * right quadrant, so both must be given the same two points in the same order.
 */
#include "sea/sea_geometry.h"

#include <cmath>
#include <cstdlib>

#include "base/bytes.h"
#include "base/gbk.h"

namespace sea {

std::string PackWordLE(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

std::string PackIntLE(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

Vec3 ProjectIsometric(const Vec3& v) {
    const Matrix3& m = SeaView;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Inverts the 2 x 2 part of the view matrix and takes the height as 0, so it undoes
// ProjectIsometric only for points on the ground plane. The determinant d must not be 0.
Vec3 UnprojectIsometric(float x, float y) {
    // The ground plane's part of the view: rows 0 and 1, columns 0 and 1.
    const Matrix3& m = SeaView;
    const float d = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    return {(x * m[1][1] - y * m[0][1]) / d, (y * m[0][0] - x * m[1][0]) / d, 0.0f};
}

namespace {

int32_t SeaSign(double v) { return v > 0 ? 30000 : (v < 0 ? -30000 : 0); }

}  // namespace

// Counts anticlockwise from 0 for up: 2 is left, 4 down, 6 right. Four border lines are tested by
// sign only; each sector takes one of its borders and leaves the other to its neighbour. Two equal
// points match no sector and give 4.
uint8_t Direction8(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    constexpr double K = 0.41421;  // tan 22.5 degrees: the sector borders
    const double u = static_cast<double>(x0) - x1, v = static_cast<double>(y1) - y0;
    const int32_t a = SeaSign(K * u - v), b = SeaSign(u - K * v), c = SeaSign(u + K * v), d = SeaSign(K * u + v);
    int32_t s = 0;
    if (c >= 0 && b < 0) s = 0;
    if (d >= 0 && c < 0) s = 1;
    if (a <= 0 && d < 0) s = 2;
    if (b <= 0 && a > 0) s = 3;
    if (c <= 0 && b > 0) s = 4;
    if (d <= 0 && c > 0) s = 5;
    if (a >= 0 && d > 0) s = 6;
    if (b >= 0 && a < 0) s = 7;
    return static_cast<uint8_t>((s + 4) % 8);
}

// Tangents in hundredths: entry 45 is 100 and entry 89 is 5729. Entry 90 holds the largest 16-bit
// value in place of infinity, and an index outside 0..90 gives 0.
uint16_t TangentEntry(int32_t k) {
    static const std::array<uint16_t, 91> table = [] {
        std::array<uint16_t, 91> t{};
        for (int32_t i = 1; i < 90; ++i)
            t[static_cast<size_t>(i)] = static_cast<uint16_t>(std::lround(100.0 * std::tan(i * M_PI / 180.0)));
        t[90] = 65535;
        return t;
    }();
    return k >= 0 && k <= 90 ? table[static_cast<size_t>(k)] : 0;
}

// Degrees clockwise from 0 for up. From (0, 0) to (50, -100) the ratio is 0.5; entry 26 is 49 and
// entry 27 is 51, so k is 27, and direction 7 returns it as it is. Two equal points give 90.
uint16_t HeadingTo(uint8_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (y0 == y1) return x0 > x1 ? 270 : 90;
    const float r = static_cast<float>(std::llabs(static_cast<int64_t>(x0) - x1)) /
                    static_cast<float>(std::llabs(static_cast<int64_t>(y0) - y1));
    // Straight above or below: up or down, not always up.
    if (r == 0.0f) return y1 < y0 ? 0 : 180;
    // The search takes the first degree whose tangent reaches the ratio, so angles round up and k
    // is at least 1; 360 - k therefore never returns 360.
    int32_t k = 0;
    for (int32_t i = 1; i <= 90; ++i)
        if (r <= static_cast<float>(TangentEntry(i)) / 100.0f) {
            k = i;
            break;
        }
    // Flatter than the table reaches: across, on the target's side.
    if (k == 0) return x1 > x0 ? 90 : 270;
    // Odd directions lie within one quadrant. Even ones straddle an axis, so the coordinates
    // decide on which side of it the angle falls.
    switch (direction) {
        case 0: return static_cast<uint16_t>(x1 > x0 ? k : 360 - k);
        case 1: return static_cast<uint16_t>(360 - k);
        case 2: return static_cast<uint16_t>(y1 <= y0 ? 360 - k : 180 + k);
        case 3: return static_cast<uint16_t>(180 + k);
        case 4: return static_cast<uint16_t>(x1 <= x0 ? 180 + k : 180 - k);
        case 5: return static_cast<uint16_t>(180 - k);
        case 6: return static_cast<uint16_t>(y1 > y0 ? 180 - k : k);
        case 7: return static_cast<uint16_t>(k);
        default: return 0;
    }
}

const std::array<double, 361>& NegSineTable() {
    static const std::array<double, 361> table = [] {
        std::array<double, 361> t{};
        // Covers 0 and 360 alike, so a full turn needs no wrapping. Entry 90 is -1.
        for (size_t i = 0; i <= 360; ++i) t[i] = -std::sin(static_cast<double>(i) * M_PI / 180.0);
        return t;
    }();
    return table;
}

const std::array<std::string, 10>& ChineseNumerals() {
    static const std::array<std::string, 10> numerals{"一"_gbk, "二"_gbk, "三"_gbk, "四"_gbk, "五"_gbk,
                                                      "六"_gbk, "七"_gbk, "八"_gbk, "九"_gbk, "十"_gbk};
    return numerals;
}

namespace {

struct HarbourRect {
    int32_t map, left, top, right, bottom;
};
constexpr std::array<HarbourRect, 5> Harbours{{{9801, 10320, 1776, 10512, 2016},
                                               {9804, 1200, 4704, 1487, 5072},
                                               {9812, 10944, 8736, 11088, 9120},
                                               {9813, 9936, 720, 10176, 912},
                                               {9823, 11616, 4752, 11808, 5040}}};

}  // namespace

bool IsInHarbour(int32_t map, int32_t x, int32_t y) {
    // The map's first row decides, so a second rectangle for the same map would never be reached.
    // Right and bottom edges lie outside.
    for (const HarbourRect& h : Harbours)
        if (h.map == map) return x >= h.left && x < h.right && y >= h.top && y < h.bottom;
    return false;
}

std::string SeaZoneName(int32_t map) {
    if (map == 9853) return "艋舯港"_gbk;
    if (map == 9854) return "赤嵌港"_gbk;
    // Only the sea maps have zones: a land map whose number happens to share the remainder has none.
    if (!IsSeaMap(map)) return {};
    const int32_t i = map % 9800;
    const auto& n = ChineseNumerals();
    if (i >= 1 && i <= 10) return "第"_gbk + n[static_cast<size_t>(i - 1)] + "海域"_gbk;
    if (i >= 11 && i <= 30) {
        // A unit of 0 is read as the numeral ten: 20 becomes 二 then 十, while 12 becomes 一 then 二.
        const int32_t units = i % 10 == 0 ? 10 : i % 10;
        return "第"_gbk + n[static_cast<size_t>(i / 10 - 1)] + n[static_cast<size_t>(units - 1)] + "海域"_gbk;
    }
    return {};
}

// Swapping the line's ends swaps 1 and -1. For the line (0, 0) to (10, 0) the point (5, 3) gives a
// = 0 and b = 30, so -1. A point on the line, or a line whose ends coincide, gives 7.
int32_t SideOfGuideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y) {
    // Each difference of two 32-bit values needs 33 bits and each product up to 65: worked wide, the
    // side is true for any input instead of an overflow taken for "on the line".
    const __int128 a = static_cast<__int128>(static_cast<int64_t>(x) - x1) * (static_cast<int64_t>(y2) - y1);
    const __int128 b = static_cast<__int128>(static_cast<int64_t>(y) - y1) * (static_cast<int64_t>(x2) - x1);
    if (a > b) return 1;
    if (a < b) return -1;
    return 7;
}

namespace {

struct GatePoint {
    int64_t x, y;
};
using GateZone = std::array<GatePoint, 4>;
constexpr GateZone GateZone1{{{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}}};
constexpr GateZone GateZone2{{{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}}};

// Nonzero winding number of the closed polygon around the point.
bool WindsAround(const GateZone& zone, int64_t x, int64_t y) {
    // An edge counts only when it crosses the point's row, with its upper end included and its
    // lower end not, so a corner shared by two edges is not counted twice. In zone 1 the point
    // (5300, 5500) gets +1 from the right edge alone; (5100, 5500) also gets -1 from the left edge
    // and ends at 0, outside.
    int32_t winding = 0;
    for (size_t i = 0; i < zone.size(); ++i) {
        const GatePoint& a = zone[i];
        const GatePoint& b = zone[(i + 1) % zone.size()];
        const int64_t cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y) {
            if (b.y > y && cross > 0) ++winding;
        } else if (b.y <= y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

}  // namespace

// The two zones do not overlap, so the order of the tests does not affect the answer.
int32_t GateZoneAt(int32_t x, int32_t y) {
    if (WindsAround(GateZone1, x, y)) return 1;
    if (WindsAround(GateZone2, x, y)) return 2;
    return 0;
}

}  // namespace sea
