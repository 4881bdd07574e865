/*
 * Turns two data files into route tables and answers where a traveller stands after a given time.
 * Construction loads the line records and the city point groups, then filters the groups into the
 * city routes that the queries walk. A line query splits its code, finds the record, puts its
 * waypoints in travel direction and adds up leg lengths until the elapsed seconds fall inside a
 * leg. City queries do the same over the filtered points. The fixed tables at the end tie maps,
 * journeys and city routes together, and the route city is kept in the scene's lastWorldMap.
 */
#include "world/children/child_route.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "world/children/child_manager.h"
#include "world/zor_scene.h"

namespace {

// A line code split up: the map and line select a record, and the direction decides the order of
// its waypoints.
struct LineCode {
    int32_t map = 0, line = 0, direction = 0;
};

LineCode ParseLineCode(uint16_t code) {
    if (code == 9811 || code == 9812 || code == 9851 || code == 9852) return {9852, code / 10 % 10, code % 10};
    return {code / 100 * 1000, code / 10 % 10, code % 10};
}

// The length of a leg, as the travellers measure it: coordinates read unsigned, the root truncated.
int64_t LegLength(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The squares are taken in 64 bits, because a coordinate difference can reach 65535 and its
    // square does not fit 32 bits.
    const int64_t dx = x1 - x0, dy = y1 - y0;
    return static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// A path that does not resolve is passed over silently; a resolved path that fails to read is
// logged. Both leave present false and return no bytes, so a partial read never reaches a loader.
std::string ReadFileOrEmpty(std::string_view name, bool& present) {
    std::string bytes;
    const auto path = ResolveDataPath(name);
    present = path && platform::ReadWholeFile(*path, bytes);
    if (path && !present) LogError(fmt::format("child routes: {} cannot be read", name));
    return present ? bytes : std::string();
}

}  // namespace

// Byte offsets are fixed: line at 0, homeMap at 1, destMap at 3, waypoint n at 5 + 4n, tail at 85,
// direction at 86. The child's routeLine is read back by these offsets in kid_manager.cpp, so a
// change here must be made there too.
std::string ChildLineResult::Bytes() const {
    std::string out;
    bytes::PutU8(out, record.line);
    bytes::PutU16(out, record.homeMap);
    bytes::PutU16(out, record.destMap);
    for (const ChildWaypoint& p : record.points) {
        bytes::PutU16(out, static_cast<uint16_t>(p.x));
        bytes::PutU16(out, static_cast<uint16_t>(p.y));
    }
    bytes::PutU8(out, record.tail);
    bytes::PutU8(out, direction);
    return out;
}

TChild_Route::TChild_Route() {
    bool present = false;
    const std::string lineFile = ReadFileOrEmpty("dat\\ChildLine.dat", present);
    if (present) LoadLines(lineFile);
    const std::string cityFile = ReadFileOrEmpty("dat\\CityChild.dat", present);
    if (present) LoadCityPoints(cityFile);
    // Runs even when no city file was loaded; the routes are then simply empty.
    BuildCityRoutes();
}

void TChild_Route::LoadLines(std::string_view file) {
    lines_.clear();
    bytes::Cursor in(file);
    const uint16_t count = in.U16();
    // The size is checked before each record, so a record is read whole or not at all.
    for (uint16_t i = 0; i < count && in.Remaining() >= LineRecordSize; ++i) {
        ChildLineRecord r;
        r.line = in.U8();
        r.homeMap = in.U16();
        r.destMap = in.U16();
        for (ChildWaypoint& p : r.points) {
            p.x = in.I16();
            p.y = in.I16();
        }
        r.tail = in.U8();
        lines_.push_back(r);
    }
    if (lines_.size() < count)
        LogError(fmt::format("child routes: ChildLine.dat holds {} of its {} lines; the rest is cut off",
                             lines_.size(), count));
}

void TChild_Route::LoadCityPoints(std::string_view file) {
    cityGroups_.clear();
    bytes::Cursor in(file);
    const uint16_t count = in.U16();
    const int32_t kept = std::min<int32_t>(count, CityRoutes);
    bool cut = false;
    for (int32_t g = 0; g < kept && !cut; ++g) {
        // The group is added before its first record is checked, so a cut file can end in a
        // partial or empty group. With a count of 3 and 250 records, the groups hold 100, 100 and
        // 50.
        std::vector<ChildCityPoint>& group = cityGroups_.emplace_back();
        for (int32_t k = 0; k < CityGroupPoints; ++k) {
            if (in.Remaining() < CityRecordSize) {
                cut = true;
                break;
            }
            ChildCityPoint p;
            p.map = in.I32();
            p.x = in.I16();
            p.y = in.U16();
            group.push_back(p);
        }
    }
    if (count > CityRoutes)
        LogError(fmt::format("child routes: CityChild.dat names {} city groups; only the first {} are used",
                             count, CityRoutes));
    if (cut) LogError("child routes: CityChild.dat is cut short; its whole records are kept");
}

// LoadCityPoints does not call this, so it must run again after a new city file is loaded.
// Clearing first keeps a second run from doubling the points.
void TChild_Route::BuildCityRoutes() {
    for (auto& route : cityRoutes_) route.clear();
    for (size_t g = 0; g < cityGroups_.size() && g < cityRoutes_.size(); ++g)
        for (const ChildCityPoint& p : cityGroups_[g])
            if (!p.Empty()) cityRoutes_[g].push_back(p);
}

// The direction digit plays no part, so 641 and 642 find the same record. The pointer leads into
// lines_ and does not outlive the next LoadLines.
const ChildLineRecord* TChild_Route::FindLine(uint16_t code) const {
    const LineCode c = ParseLineCode(code);
    for (const ChildLineRecord& r : lines_)
        if (r.homeMap == c.map && r.line == c.line) return &r;
    return nullptr;
}

ChildLineResult TChild_Route::GetLine(uint16_t code) const {
    ChildLineResult out;
    const ChildLineRecord* r = FindLine(code);
    if (!r) return out;
    out.record = *r;
    const LineCode c = ParseLineCode(code);
    // The reversed points are read from the stored record, not from the copy being written. For
    // 642, waypoint 0 is the record's waypoint 19; homeMap and destMap are not exchanged.
    if (c.direction != 1)
        for (int32_t i = 0; i < Waypoints; ++i) out.record.points[i] = r->points[Waypoints - 1 - i];
    out.direction = static_cast<uint8_t>(c.direction);
    return out;
}

ChildRoutePoint TChild_Route::LinePointAt(uint16_t code, uint8_t seconds) const {
    const ChildLineResult line = GetLine(code);
    const bool found = FindLine(code) != nullptr;
    if (seconds == 0) return {found, 0};
    int64_t total = 0;
    // The index is the end of the leg under way. With legs of 260 and 390 pixels the limits are 2
    // and 5 seconds: second 1 gives waypoint 1, seconds 2 to 4 give waypoint 2. Past the last
    // limit the answer is waypoint 19.
    for (int32_t i = 0; i + 1 < Waypoints; ++i) {
        const ChildWaypoint& a = line.record.points[i];
        const ChildWaypoint& b = line.record.points[i + 1];
        total += LegLength(static_cast<uint16_t>(a.x), static_cast<uint16_t>(a.y), static_cast<uint16_t>(b.x),
                           static_cast<uint16_t>(b.y));
        if (seconds < total / PixelsPerSecond) return {found, i + 1};
    }
    return {found, Waypoints - 1};
}

// Second 0 has no special case here: a first leg of 130 pixels or more already gives index 1.
ChildRoutePoint TChild_Route::CityRoutePointAt(int32_t route, uint8_t seconds) const {
    if (route < 0 || route >= static_cast<int32_t>(cityGroups_.size()) || route >= CityRoutes) return {};
    const std::vector<ChildCityPoint>& points = cityRoutes_[route];
    if (points.empty()) return {};
    const int32_t n = static_cast<int32_t>(points.size());
    int64_t total = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const ChildCityPoint& a = points[i];
        const ChildCityPoint& b = points[i + 1];
        // Coordinates on different maps cannot be compared, so such a step leaves the total
        // unchanged and can never be the leg that ends the search.
        if (a.map == b.map) total += LegLength(a.x, a.y, b.x, b.y);
        if (seconds < total / PixelsPerSecond) return {true, i + 1};
    }
    return {true, n - 1};
}

void TChild_Route::JourneyLines(int32_t routeCity, uint16_t& first, uint16_t& second, uint16_t& third) {
    struct Row {
        int32_t city;
        uint16_t a, b, c;
    };
    static constexpr Row Rows[] = {
        {1000, 121, 642, 691}, {2000, 241, 521, 551}, {3000, 311, 312, 371}, {4000, 421, 342, 371},
        {5000, 531, 532, 551}, {6000, 631, 632, 691}, {7000, 731, 811, 861}, {8000, 821, 822, 861},
        {9000, 931, 112, 691}, {9151, 531, 532, 551}, {9350, 531, 532, 551}, {9353, 531, 532, 551},
        {9351, 311, 312, 371}, {9352, 631, 632, 691}, {9354, 631, 632, 691}, {9355, 631, 632, 691},
        {9852, 9811, 9812, 9851},
    };
    // The codes stand in travel order. For 1000 they are 121 on map 1000, then 642 and 691 on map
    // 6000.
    for (const Row& r : Rows)
        if (r.city == routeCity) {
            first = r.a;
            second = r.b;
            third = r.c;
            return;
        }
    first = 0;
    second = 0;
}

// Maps are grouped by their hundreds, so 1300 to 1399 give 1000. Unlisted maps fall back to 4000,
// which means the result is never 0, the value SetRouteCity takes as not yet stored.
int32_t TChild_Route::RouteCityOfMap(int32_t map) {
    int32_t city = 4000;
    switch (map / 100) {
        case 13: city = 1000; break;
        case 28: city = 2000; break;
        case 33: city = 3000; break;
        case 81: city = 7000; break;
        case 107: city = 9852; break;
        default: break;
    }
    if (map >= 9801 && map <= 9825) city = 7000;
    return city;
}

// Only a lastWorldMap of 0 is filled in; a value already stored stands.
void TDask_ChildManager::SetRouteCity() {
    auto* scene = find<Tzor_SceneCtrl>();
    if (scene && scene->lastWorldMap == 0) scene->lastWorldMap = TChild_Route::RouteCityOfMap(scene->sceneNumber);
}

int32_t TDask_ChildManager::RouteCity() {
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return 0;
    // Must come before the read below, which would otherwise return 0 for a scene with no stored
    // world map.
    SetRouteCity();
    return scene->lastWorldMap == 9804 ? 7000 : scene->lastWorldMap;
}

// The position in the table is the route number, and so also the group number in CityChild.dat.
// CityRouteOfRegion in kid_manager.cpp repeats this order by region, 10701 being region 107 and
// route 0, so both must change together.
int32_t TChild_Route::CityRouteOfCode(int32_t code) {
    static constexpr int32_t Cities[CityRoutes] = {10701, 1300, 2800, 3300, 8100};
    for (int32_t g = 0; g < CityRoutes; ++g)
        if (Cities[g] == code) return g;
    return -1;
}
