/*
 * Turns a map number and a pixel position into a point in the world picture for three kinds of
 * marker, and chooses the page that shows the player's own map. Large maps go through a region
 * origin and one scale. Other maps go through range tables, searched first by map number divided
 * by 100 and then by the exact number. Nearly every choice is layered: a later table or test
 * replaces the result of an earlier one, so the order of the steps matters as much as their
 * contents. All tables are constant and no state is kept between calls.
 */
#include "sea/windows/world_map_markers.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "sea/windows/vosk_mapform.h"

namespace worldmap {

namespace {

// A run of map numbers (or hundred groups) and the point they share.
struct WmPointRow {
    // Both ends are inclusive, so a single map repeats its number. The key may be a map number or
    // a hundred group, and nothing in the row says which, so a table must be searched with the key
    // it was written for.
    int32_t first, last;
    int16_t x, y;
};

using WmRows = std::initializer_list<WmPointRow>;

// The first matching row wins, so if ranges in one table overlap, the earlier row hides the later
// one.
std::optional<UiPoint> WmLookUp(WmRows rows, int32_t key) {
    for (const WmPointRow& r : rows)
        if (key >= r.first && key <= r.last) return UiPoint{r.x, r.y};
    // An empty result means that no row matched. It must stay distinct from the point (0, 0),
    // because callers keep their earlier point only when the result is empty.
    return std::nullopt;
}

// --- by hundred group ---
// The groups every copy shares; 17 differs between the own marker and the other two.
constexpr WmRows WmSharedGroups = {
    {11, 11, 35, 48}, {28, 28, 1527, 62}, {38, 38, 410, 866}, {81, 82, 1463, 780},
    // The practice world's snow map (1400) lies in the column of the northern mountains.
    {14, 14, 890, 185},
};
// OwnMarkerPoint handles groups 90 to 92 in code for scene kind 0, so this table holds only group
// 17.
constexpr WmRows WmOwnGroups = {{17, 17, 7, 110}};
// The server marks and the searched player also know the island groups of the 9000 maps.
constexpr WmRows WmOtherGroups = {{17, 17, 16, 129}, {90, 90, 345, 444}, {91, 91, 271, 209}, {92, 92, 360, 32}};

// --- by exact map number, overriding the group's point ---
constexpr WmRows WmExactMaps = {
    // The four cities where the window draws "Map018", and their headquarters.
    {20, 20, 438, 240}, {25, 26, 438, 240}, {36, 37, 438, 240}, {46, 47, 438, 240}, {56, 56, 438, 240},
    {9601, 9601, 438, 240}, {9606, 9606, 438, 240}, {9701, 9701, 438, 240},
    {21, 21, 1033, 231}, {27, 28, 1033, 231}, {38, 39, 1033, 231}, {48, 49, 1033, 231}, {57, 57, 1033, 231},
    {121, 121, 1033, 231}, {9602, 9602, 1033, 231}, {9607, 9607, 1033, 231}, {9702, 9702, 1033, 231},
    {22, 22, 557, 342}, {29, 30, 557, 342}, {40, 41, 557, 342}, {50, 51, 557, 342}, {58, 58, 557, 342},
    {9603, 9603, 557, 342}, {9608, 9608, 557, 342}, {9612, 9612, 557, 342}, {9703, 9703, 557, 342},
    {9712, 9712, 557, 342},
    {23, 23, 1097, 449}, {31, 32, 1097, 449}, {42, 43, 1097, 449}, {52, 53, 1097, 449}, {59, 59, 1097, 449},
    {9604, 9604, 1097, 449}, {9609, 9609, 1097, 449}, {9613, 9613, 1097, 449}, {9704, 9704, 1097, 449},
    {9713, 9713, 1097, 449},
    {24, 24, 1580, 236}, {33, 34, 1580, 236}, {44, 45, 1580, 236}, {54, 55, 1580, 236}, {60, 60, 1580, 236},
    {142, 143, 1580, 236}, {9605, 9605, 1580, 236}, {9610, 9611, 1580, 236}, {9705, 9705, 1580, 236},
    {9711, 9711, 1580, 236},
    // The housing villages and their houses, by hundreds.
    {21000, 21000, 618, 92}, {23001, 23046, 618, 92}, {21001, 21001, 977, 76}, {23101, 23146, 977, 76},
    {21009, 21009, 671, -19}, {23901, 23946, 671, -19},
    {14101, 14142, -222, 32}, {14144, 14176, 1494, -494}, {16061, 16080, 1228, -551},
    // The practice world's hall and its rooms stand by the southern mountain.
    {101, 103, 1160, 500},
};

// The own marker's hidden maps in the other scenes.
constexpr WmRows WmOwnHidden = {
    {2450, 2450, 0, 0},   {2465, 2466, 0, 0},   {2493, 2495, 0, 0},   {2510, 2510, 0, 0},   {4406, 4406, 0, 0},
    {4409, 4409, 0, 0},   {4912, 4912, 0, 0},   {7120, 7120, 0, 0},   {10100, 10102, 0, 0}, {10110, 10111, 0, 0},
    {10200, 10201, 0, 0}, {10300, 10311, 0, 0}, {10400, 10404, 0, 0}, {10646, 10647, 0, 0},
};
// The searched player's maps far at sea or closed off.
constexpr WmRows WmSearchedHidden = {
    {9122, 9122, 0, 0},   {9140, 9141, 0, 0},   {9501, 9521, 0, 0},   {9801, 9825, 0, 0},
    {10100, 10102, 0, 0}, {10200, 10201, 0, 0}, {10300, 10311, 0, 0}, {10400, 10404, 0, 0},
};

// The origin is added to a position before scaling, so it must be in the same unit as x and y, not
// in world picture points. One step of 12816 comes out as about 401 points in the picture.
struct WmOrigin {
    int32_t map, x, y;
};
// The size is fixed: a 17th row does not compile until the number is raised.
constexpr std::array<WmOrigin, 16> WmOrigins{{
    {1000, 12816, 0},     {2000, 25632, 0},     {3000, 12816, 9600},  {4000, 25632, 9600},
    {5000, 38448, 0},     {6000, 0, 0},         {7000, 38448, 9600},  {8000, 38448, 19200},
    {9000, 12816, -9600}, {9151, 38448, -9600}, {9350, 38448, -19620}, {9351, 12816, 19200},
    {9352, -12816, 0},    {9802, 51264, 0},     {9803, 51264, 9600},  {9804, 51264, 19200},
}};

// v x 313 / 10000 rounded to the nearest integer, an exact half to the even neighbour.
int32_t WmScale(int64_t v) {
    // The product is formed in 64 bits because 313 times a value above about 6.8 million no longer
    // fits in 32.
    const int64_t n = v * 313;
    int64_t q = n / 10000, r = n % 10000;
    // C++ division truncates toward zero, so a negative product leaves a negative remainder. This
    // step turns it into a floor division with a remainder of 0 to 9999, which the rounding test
    // needs. For v = -9600, n is -3004800, q and r start as -300 and -4800 and become -301 and
    // 5200, and the rounding then gives -300.
    if (r < 0) {
        r += 10000;
        --q;
    }
    // Integers keep the half test exact. For v = 5000 the quotient is 156 with remainder 5000, and
    // 156 is even, so it stays; for v = 15000 it is 469 with remainder 5000, so it becomes 470.
    if (2 * r > 10000 || (2 * r == 10000 && (q & 1))) ++q;
    return static_cast<int32_t>(q);
}

// These maps have one point wherever the player stands on them, so callers must ask here before
// they scale a position.
std::optional<UiPoint> WmFixedPoint(int32_t map) {
    switch (map) {
        case 9353: return UiPoint{1426, -521};
        case 9354: return UiPoint{581, 860};
        case 9355: return UiPoint{-372, 61};
        default: return std::nullopt;
    }
}

// The group table, then the exact table over it.
std::optional<UiPoint> WmTables(int32_t map, bool ownCopy, bool byGroup = true) {
    // Integer division gives the hundred group, so maps 1700 to 1799 all share key 17.
    const int32_t g = map / 100;
    std::optional<UiPoint> p;
    if (byGroup) {
        p = WmLookUp(WmSharedGroups, g);
        // Searched after the shared groups, so a group listed in both would take its point from
        // here. For map 1750 the own marker gets (7, 110) and the other two kinds get (16, 129).
        if (auto q = WmLookUp(ownCopy ? WmOwnGroups : WmOtherGroups, g)) p = q;
    }
    // Exact rows apply even when byGroup is false. A map that matches neither table leaves the
    // result empty.
    if (auto q = WmLookUp(WmExactMaps, map)) p = q;
    return p;
}

// The world map's own offset pages have the last word for every kind of marker (a world point: no view
// offset taken off here, the drawing takes it off).
std::optional<UiPoint> WmOverridden(int32_t map, std::optional<UiPoint> p) {
    // q is read only when GetMapOffset returns true. The override replaces an empty result and
    // HiddenPoint as well as an ordinary point.
    if (UiPoint q; TVosk_MapForm::GetMapOffset(map, 0, 0, q)) return q;
    return p;
}

bool WmIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// An unlisted map gets the same origin as map 6000, so the result does not tell whether the map
// was found.
UiPoint RegionOrigin(int32_t map) {
    for (const WmOrigin& o : WmOrigins)
        if (o.map == map) return {o.x, o.y};
    return {0, 0};
}

// The sums are widened before the addition so that they cannot overflow 32 bits. On map 1000 at
// (100, 200), x is 12916, which scales to 404 and gives 398; y scales to 6 and gives 0.
UiPoint ScaledPoint(int32_t map, int32_t x, int32_t y) {
    const UiPoint o = RegionOrigin(map);
    return {WmScale(int64_t(o.x) + x) - 6, WmScale(int64_t(o.y) + y) - 6};
}

std::optional<UiPoint> OwnMarkerPoint(uint8_t sceneKind, int32_t map, int32_t x, int32_t y) {
    const int32_t g = map / 100;
    if (sceneKind == 0) {
        // Groups 93 and 98 are taken out of the 9000 range here and scaled like the other large
        // maps, except for the maps that have a fixed point.
        if (map / 1000 != 9 || g == 93 || g == 98) {
            if (auto fixed = WmFixedPoint(map)) return fixed;
            return ScaledPoint(map, x, y);
        }
        // The other maps 9000..9999: islands, caves and the sea's edges.
        std::optional<UiPoint> p;
        // From here on the tests are not exclusive: each may overwrite p, so broad groups must
        // come before the narrower ranges inside them. Map 9112 first gets the point of group 91
        // and then (8, 254).
        if (map == 9000 || map == 9151) p = ScaledPoint(map, x, y);
        if (WmIn(map, 9001, 9020)) p = UiPoint{345, 444};
        // Map 9151 belongs to group 91 but must keep the scaled point it was just given.
        if (map != 9151) {
            if (g == 91) p = UiPoint{271, 209};
            if (g == 92) p = UiPoint{360, 32};
        }
        if (WmIn(map, 9125, 9129)) p = UiPoint{748, 800};
        if (WmIn(map, 9130, 9133)) p = UiPoint{410, 866};
        if (WmIn(map, 9111, 9114)) p = UiPoint{8, 254};
        // A hidden marker still has a point, unlike a map that no test matches, such as 9400,
        // which returns an empty result.
        if (map == 9122 || map == 9123 || map == 9140 || map == 9141) p = HiddenPoint;
        if (map == 9135) p = UiPoint{464, -286};
        return p;
    }
    std::optional<UiPoint> p = WmTables(map, true);
    // Only the match counts here; the zeros in the matched row are not used as a point.
    if (WmLookUp(WmOwnHidden, map)) p = HiddenPoint;
    return WmOverridden(map, p);
}

std::optional<UiPoint> ServerMarkPoint(int32_t map, int32_t x, int32_t y) {
    std::optional<UiPoint> p;
    // These are the maps whose marks follow x and y, apart from those with a fixed point. For
    // every other map the position is ignored and the tables decide.
    if (map % 1000 == 0 || map == 9151 || WmIn(map, 9350, 9355)) {
        p = WmFixedPoint(map);
        if (!p) p = ScaledPoint(map, x, y);
    } else {
        p = WmTables(map, false);
    }
    return WmOverridden(map, p);
}

std::optional<UiPoint> SearchedPlayerPoint(int32_t map, int32_t x, int32_t y) {
    std::optional<UiPoint> p;
    if (map % 1000 == 0 || map == 9151) p = ScaledPoint(map, x, y);
    // Multiples of 1000 from 21000 to 24000 are scaled above and then looked up as well. Map 21000
    // ends at (618, 92), while 22000 has no row and keeps its scaled point. Map 9151 skips the
    // group table, since group 91 would replace its scaled point.
    if (map % 1000 != 0 || WmIn(map, 21000, 24998))
        if (auto q = WmTables(map, false, map != 9151)) p = q;
    // Only x is forced off screen when a point is already known: map 9122 has the point of group
    // 91 and becomes (-2000, 209).
    if (WmLookUp(WmSearchedHidden, map)) p = UiPoint{-2000, p ? p->y : -2000};
    if (WmIn(map, 16061, 16080)) p = UiPoint{1228, -551};
    return WmOverridden(map, p);
}

// ---------------------------------------------------------------------------------------------------
// Following the player: which page shows the own region.

namespace {

// The marker value must fit in int8_t and must differ from every real row; the tables use rows -2
// to 1.
constexpr int32_t WmAnyRow = 99;  // a rule that names the column only

// Bounds are inclusive, as in the point tables. Columns and rows may be negative.
struct WmPageRule {
    int32_t first, last;
    int8_t column, row;
};
using WmPageRules = std::initializer_list<WmPageRule>;

// The pointer refers to an element of the list's backing array. The tables have static storage, so
// it stays valid; a pointer into a temporary braced list would not outlive the call expression.
const WmPageRule* WmFind(WmPageRules rules, int32_t key) {
    for (const WmPageRule& r : rules)
        if (key >= r.first && key <= r.last) return &r;
    return nullptr;
}

// A null rule leaves the page untouched, so the result of a failed search can be passed straight
// in.
void WmApply(const WmPageRule* r, Page& p) {
    if (!r) return;
    p.column = r->column;
    if (r->row != WmAnyRow) p.row = r->row;
}

constexpr int8_t A = WmAnyRow;

// The world scene, after the island rules.
constexpr WmPageRules WmWorldByMap = {
    {1000, 1000, 1, A}, {2000, 2000, 1, A}, {3000, 3000, 1, A}, {4000, 4000, 1, A}, {5000, 5000, 2, A},
    {6000, 6000, 0, A}, {7000, 7000, 2, 0}, {8000, 8000, 2, 1}, {9350, 9350, 2, -2}, {9353, 9353, 2, -2},
    {9351, 9351, 0, 1}, {9354, 9354, 0, 1}, {9352, 9352, -1, A}, {9355, 9355, -1, A}, {9802, 9803, 3, 0},
    {9804, 9804, 3, 1}, {9851, 9854, 3, 1},
};

// The other scenes: pass 1 by hundred group.
constexpr WmPageRules WmPassGroups = {
    {11, 13, 0, A},  {17, 17, 0, A},  {19, 19, 0, A},  {35, 35, 0, A},  {37, 37, 0, A},  {51, 51, 0, A},
    {61, 64, 0, A},  {140, 140, 0, A}, {144, 146, 0, A},
    {14, 16, 1, A},  {18, 18, 1, A},  {21, 22, 1, A},  {27, 27, 1, A},  {31, 32, 1, A},  {34, 34, 1, A},
    {36, 36, 1, A},
    {24, 26, 2, A},  {41, 47, 2, A},  {52, 52, 2, A},  {71, 71, 2, A},
    {28, 28, 3, A},
    {33, 33, 0, 1},  {38, 38, 0, 1},  {49, 49, 0, 1},
    {81, 81, 2, 1},
};

// Pass 2 by map number.
constexpr WmPageRules WmPassMaps2 = {
    {8, 8, 2, A}, {14, 14, 2, A}, {19, 19, 2, A}, {24, 24, 2, A}, {33, 34, 2, A}, {44, 45, 2, A}, {54, 55, 2, A},
    {60, 60, 2, A}, {142, 143, 2, A}, {1275, 1277, 2, A}, {1347, 1347, 2, A}, {1870, 1889, 2, A},
    {9605, 9605, 2, A}, {9610, 9611, 2, A}, {9705, 9705, 2, A}, {9711, 9711, 2, A},
    {15, 17, 1, A}, {20, 20, 1, A}, {22, 22, 1, A}, {25, 26, 1, A}, {29, 30, 1, A}, {36, 37, 1, A},
    {40, 41, 1, A}, {46, 47, 1, A}, {50, 51, 1, A}, {56, 59, 1, A}, {68, 68, 1, A}, {111, 111, 1, A},
    {120, 120, 1, A}, {145, 146, 1, A}, {2221, 2221, 1, A}, {4203, 4204, 1, A}, {4211, 4211, 1, A},
    {9601, 9604, 1, A}, {9606, 9609, 1, A}, {9612, 9613, 1, A}, {9701, 9704, 1, A}, {9712, 9713, 1, A},
    {1504, 1504, 0, A}, {3501, 3501, 0, A}, {9111, 9114, 0, A}, {9301, 9302, 0, A},
    {66, 66, 3, 1}, {103, 105, 3, 1}, {9802, 9804, 3, 1}, {9851, 9854, 3, 1}, {10611, 10643, 3, 1},
    {9122, 9124, 2, 1}, {9140, 9141, 2, 1},
    {14101, 14142, -1, A}, {16081, 16100, -1, A},
    {14144, 14176, 2, -2}, {15596, 15597, 2, -2}, {16061, 16080, 2, -2},
    {14177, 14219, 0, 1},
};

// Pass 3 by map number: the housing villages, towns and their houses.
constexpr WmPageRules WmPassMaps3 = {
    {156, 156, 0, -1}, {21009, 21009, 0, -1}, {23901, 23946, 0, -1},
    {13166, 13185, 2, -1}, {22006, 22006, 2, -1}, {24601, 24644, 2, -1},
    {15935, 15950, 0, A}, {21005, 21005, 0, A}, {22002, 22002, 0, A}, {23501, 23546, 0, A}, {24201, 24244, 0, A},
    {21000, 21001, 1, A}, {21003, 21003, 1, A}, {23001, 23046, 1, A}, {23101, 23146, 1, A}, {23301, 23346, 1, A},
    {21002, 21002, 1, A}, {23201, 23246, 1, A}, {24001, 24044, 1, A},
    {22000, 22000, 0, 1},
    {21004, 21004, 2, A}, {22001, 22001, 2, A}, {23401, 23446, 2, A}, {24101, 24144, 2, A},
    {21006, 21006, 2, 0}, {21008, 21008, 2, 0}, {23601, 23646, 2, 0}, {23801, 23846, 2, 0},
    {21007, 21007, 2, 1}, {22003, 22003, 2, 1}, {23701, 23746, 2, 1}, {24301, 24344, 2, 1},
};

// Pass 4: each names the whole page and ends the lookup.
constexpr WmPageRules WmPassMaps4 = {
    {15, 15, 1, 0}, {17, 17, 1, 0}, {108, 108, 1, 0}, {112, 112, 1, 0}, {131, 131, 1, 0}, {134, 135, 1, 0},
    {145, 146, 1, 0}, {1356, 1356, 1, 0}, {1405, 1412, 1, 0}, {1513, 1515, 1, 0}, {1517, 1517, 1, 0},
    {1618, 1639, 1, 0}, {1911, 1914, 1, 0}, {1920, 1920, 1, 0}, {2220, 2220, 1, 0}, {2224, 2227, 1, 0},
    {2244, 2249, 1, 0}, {2308, 2308, 1, 0}, {2469, 2472, 1, 0}, {2480, 2480, 1, 0}, {2900, 2901, 1, 0},
    {2950, 2953, 1, 0}, {3215, 3216, 1, 0}, {4111, 4114, 1, 0}, {8185, 8185, 1, 0}, {10112, 10113, 1, 0},
    {10250, 10250, 1, 0}, {10515, 10517, 1, 0}, {13000, 13079, 1, 0}, {13160, 13165, 1, 0},
    {17364, 17368, 1, 0},
    {101, 101, 2, 0}, {110, 110, 2, 0}, {118, 118, 2, 0}, {1354, 1355, 2, 0}, {3651, 3661, 2, 0},
    {4115, 4116, 2, 0}, {5301, 5306, 2, 0}, {7201, 7202, 2, 0}, {11200, 11225, 2, 0}, {13080, 13099, 2, 0},
    {13120, 13139, 2, 0},
    {164, 164, -1, 0}, {14220, 14272, -1, 0}, {16001, 16020, -1, 0}, {16041, 16060, -1, 0},
    {1368, 1368, 0, 0}, {1640, 1640, 0, 0}, {3822, 3822, 0, 0}, {5104, 5105, 0, 0}, {13100, 13119, 0, 0},
    {2887, 2889, 3, 0}, {17369, 17369, 3, 0}, {17390, 17396, 3, 0},
    {71, 72, 2, 1}, {102, 107, 2, 1}, {117, 117, 2, 1}, {130, 130, 2, 1}, {157, 161, 2, 1},
    {1253, 1269, 2, 1}, {1271, 1272, 2, 1}, {1351, 1353, 2, 1}, {4751, 4772, 2, 1}, {8149, 8151, 2, 1},
    {8174, 8183, 2, 1}, {8204, 8208, 2, 1}, {13140, 13159, 2, 1},
    {163, 163, 0, 1}, {166, 166, 0, 1}, {9360, 9363, 0, 1}, {15934, 15934, 0, 1}, {15951, 15951, 0, 1},
    {16021, 16040, 0, 1},
    {6450, 6452, 0, -1}, {6460, 6463, 0, -1},
    {15186, 15193, 2, -2}, {15298, 15325, 2, -2},
    {17397, 17401, 2, 0},
    {1270, 1270, 3, A}, {2484, 2484, 3, A},
};

}  // namespace

// The current page comes in by value and is changed step by step, so whatever no rule names
// carries over from the caller's page.
Page FollowPage(uint8_t sceneKind, int32_t map, Page p) {
    const int32_t g = map / 100;
    if (sceneKind == 0) {
        if (WmIn(map, 9125, 9133)) p = {0, 1};
        else if (map == 9000 || map == 9135) p = {0, -1};
        else if (map == 9151) p = {2, -2};
        // The remaining 9000 maps stop here with the page set just above or, for a map such as
        // 9111, with the caller's page.
        if (map / 1000 == 9 && g != 93 && g != 98) return p;
        // Many of these rules set the column only: on map 5000 the page (0, 1) becomes (2, 1).
        WmApply(WmFind(WmWorldByMap, map), p);
        return p;
    }
    // The four passes run from broad to specific, and a match does not stop the later ones. Map
    // 3822 gets (0, 1) from group 38 and then (0, 0) from the last pass; map 103 gets (3, 1) from
    // the second pass and then (2, 1) from the last. Swapping passes would change such maps.
    WmApply(WmFind(WmPassGroups, g), p);
    WmApply(WmFind(WmPassMaps2, map), p);
    WmApply(WmFind(WmPassMaps3, map), p);
    WmApply(WmFind(WmPassMaps4, map), p);
    return p;
}

}  // namespace worldmap
