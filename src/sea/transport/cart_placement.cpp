// Where a reported vehicle stands on the current map: at its station, on the path of the map it crosses
// by the timetable and the game clock, or at the point where it enters the map.
#include <cmath>

#include "base/errors.h"
#include "base/frametick.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_placement_tables.h"

namespace {

// Station entry k (1..30) of a line's timetable; null when the line record has fewer.
const cartfile::StopEntry* CartStopEntry(const cartfile::CartTables& t, int32_t line, int32_t k) {
    // An index outside the permitted range throws, while a permitted index that this line does not
    // use gives null. Callers read that null as a zero code or minute.
    if (k < 1 || k > cartfile::MaxStops) throw RangeError();
    const cartfile::LineRecord* r = t.Line(line);
    if (!r || size_t(k) > r->stops.size()) return nullptr;
    return &r->stops[size_t(k - 1)];
}

// Maps both states of a stop to its 1-based position: 5 (standing) and 6 (travelling on from it)
// both give 3. State 0 gives 0, which CartStopEntry rejects by throwing.
int32_t CartHalfUp(int32_t state) { return (state + 1) / 2; }

}  // namespace

// For a travelling state this is the stop last left, not the one ahead. A missing entry or a code
// without a station record falls back to code 1.
int32_t TDask_CartManager::StationOfState(int32_t state, int32_t line) const {
    const cartfile::StopEntry* e = CartStopEntry(tables_, line, CartHalfUp(state));
    const int32_t code = e ? e->code : 0;
    return tables_.StationIndex(code) == -1 ? 1 : code;
}

// Goes the other way from StationOfState but only yields the odd, standing state: the third stop
// gives 5. A code that is not on the line, or a line without a record, gives 0.
int32_t TDask_CartManager::StateOfStation(int32_t code, int32_t line, int32_t mapEntryIndex) const {
    const cartfile::LineRecord* r = tables_.Line(line);
    if (!r) return 0;
    // The first and last stations of a line carry the same code: the map-entry index tells a vehicle at
    // the start (entry 1) from one at the end.
    for (size_t i = 0; i < r->stops.size(); ++i) {
        // Index 2 still counts as the start. Above that the first stop is passed over, so on a
        // line of ten stops the shared code matches the tenth and gives 19.
        if (i == 0 && mapEntryIndex > 2) continue;
        if (r->stops[i].code == code) return 2 * static_cast<int32_t>(i + 1) - 1;
    }
    return 0;
}

// Counts the map entries already reached when the vehicle departs from a stop, which relies on the
// minutes being in ascending order. With entries at 5, 10 and 25 and a departure at 12 the result
// is 2; a departure before minute 5 gives 0.
int32_t TDask_CartManager::MapEntryIndexOf(int32_t line, int32_t state, int32_t position) const {
    // The state wins over the position; the position is used only when the state is 0, and with
    // both 0 the first stop is taken.
    const int32_t k = state != 0 ? CartHalfUp(state) : position != 0 ? position : 1;
    const cartfile::StopEntry* e = CartStopEntry(tables_, line, k);
    const int32_t depart = e ? e->depart : 0;
    const cartfile::LineRecord* r = tables_.Line(line);
    if (!r) return 0;
    for (size_t i = 0; i < r->maps.size(); ++i)
        if (r->maps[i].minute > depart) return static_cast<int32_t>(i);
    return static_cast<int32_t>(r->maps.size());
}

// Odd states stand at a stop and even states are on the way to the next one, so the two need
// different placement.
void TDask_CartManager::PlaceAtState(int32_t slot, int32_t state) {
    TDask_Cart& c = At(slot);
    if (state % 2 != 0) {
        const int32_t code = StationOfState(state, c.line);
        const int32_t idx = tables_.StationIndex(code);
        if (idx == -1) return;
        ParkAtStation(slot, idx, state / 2 + 1);
        // Start and target are made equal to the position so that Move sees a finished step and
        // asks for a path point as soon as moving becomes 1.
        c.targetX = c.startX = c.x;
        c.targetY = c.startY = c.y;
        c.moving = 0;
        c.station = uint8_t(code);
        c.boardable = 1;
        c.stepStart = FrameTick;
    } else {
        c.station = uint8_t(StationOfState(state, c.line));
        c.boardable = 0;
        // The position comes from the clock, and PlaceOnMapPath sets moving once it finds a path.
        // When it finds none, the old position and moving flag remain.
        PlaceByTimetable(c.line, slot, state);
    }
}

void TDask_CartManager::ParkAtStation(int32_t slot, int32_t stationIndex, int32_t position) {
    TDask_Cart& c = At(slot);
    const cartfile::StationRecord* s = tables_.Station(stationIndex);
    if (!s) throw RangeError();
    int32_t x = 0, y = 0;
    switch (c.line) {
        case 1: case 5: x = s->stopA.x; y = s->stopA.y; break;
        case 2: case 6: x = s->stopB.x; y = s->stopB.y; break;
        default:
            if (!cartroute::WestStopPoint(c.line, position, x, y)) throw RangeError();
            break;
    }
    // Assigned only after the lookup has succeeded, so a throw above leaves the vehicle where it
    // was.
    c.x = x;
    c.y = y;
    if (const cartroute::Leave* leave = cartroute::StopRow(c.line, position)) {
        c.fromNode = leave->segment.from;
        c.toNode = leave->segment.to;
        c.direction = leave->direction;
    }
}

void TDask_CartManager::ParkOnArrival(int32_t slot, int32_t code) {
    TDask_Cart& c = At(slot);
    const int32_t idx = tables_.StationIndex(code);
    if (idx == -1) throw RangeError();
    // Must be read before mapEntryIndex is overwritten below, since the old index tells the two
    // ends of the line apart. State 19 gives position 10; state 0, for a code not on the line,
    // gives position 1.
    const int32_t s = StateOfStation(code, c.line, c.mapEntryIndex);
    const int32_t p = s / 2 + 1;
    ParkAtStation(slot, idx, p);
    c.targetX = c.startX = c.x;
    c.targetY = c.startY = c.y;
    c.moving = 0;
    c.pointIndex = 0;
    c.station = uint8_t(code);
    c.boardable = 1;
    c.mapEntryIndex = uint8_t(MapEntryIndexOf(c.line, 0, p));
    // Both ends share the home code, so a non-zero entry index is what marks the end of the trip
    // here. Clearing notTerminal also removes the departure countdown from the label.
    if (code == cartroute::HomeStation(c.line) && c.mapEntryIndex != 0) c.notTerminal = 0;
}

void TDask_CartManager::EnterAtMapEntry(int32_t slot) {
    TDask_Cart& c = At(slot);
    const cartfile::LineRecord* r = tables_.Line(c.line);
    if (!r) return;
    const int32_t map = CurrentMap();
    // Searches forward from the current entry only, because a trip can meet the same map more than
    // once and an earlier entry would put the vehicle on the wrong segment. Index 0 begins at
    // entry 1.
    for (int32_t i = std::max<int32_t>(c.mapEntryIndex, 1); i <= static_cast<int32_t>(r->maps.size()); ++i) {
        const cartfile::MapEntry& e = r->maps[size_t(i - 1)];
        if (e.map != map) continue;
        c.x = c.targetX = c.startX = e.x;
        c.y = c.targetY = c.startY = e.y;
        c.moving = 1;
        if (const cartroute::Leave* row = cartroute::MapEntryRow(c.line, i)) {
            c.fromNode = row->segment.from;
            c.toNode = row->segment.to;
            c.direction = row->direction;
        }
        // The new segment's path is walked from its first point.
        c.pointIndex = 0;
        c.mapEntryIndex = uint8_t(c.mapEntryIndex + 1);
        c.stepStart = FrameTick;
        return;
    }
}

// Turns the game minutes left before the timetable point into pixels. Timetable 100, offset 240,
// clock 330 and speed 46 leave 10 minutes, so 10 * 5 * 46 / 2.3 = 1000 pixels. The result is
// negative once that minute has passed.
float TDask_CartManager::RemainingDistance(int32_t timetable, int32_t runOffset, int32_t gameMinute, int32_t speed) {
    const int64_t pixels = (int64_t(timetable) + runOffset - gameMinute) * 5 * speed;
    return static_cast<float>(static_cast<double>(pixels) / 2.3);
}

void TDask_CartManager::PlaceByTimetable(int32_t line, int32_t slot, int32_t state) {
    TDask_Cart& c = At(slot);
    // Stays 0 when the trip does not cross the current map; PlaceOnMapPath then finds no crossing
    // either and leaves the vehicle alone.
    int32_t b = 0;
    if (const cartroute::Crossing* x = cartroute::CrossingOf(CurrentMap(), line, state)) {
        const cartfile::LineRecord* r = tables_.Line(line);
        if (x->station) {
            const cartfile::StopEntry* e = CartStopEntry(tables_, line, x->index);
            if (e && (e->arrive < 0 || e->arrive > 65535)) throw RangeError();
            b = e ? e->arrive : 0;
        } else if (r && x->index >= 1 && size_t(x->index) <= r->maps.size()) {
            b = r->maps[size_t(x->index - 1)].minute;
        }
    }
    const float remaining = RemainingDistance(b, cartroute::RunOffset(line, c.number), GameMinute(), c.speed);
    PlaceOnMapPath(slot, state, remaining);
}

void TDask_CartManager::PlaceOnMapPath(int32_t slot, int32_t state, float remaining) {
    TDask_Cart& c = At(slot);
    // PointAtDistance adds to this member without clearing it, so it has to start from 0 for every
    // placement.
    distance_ = 0;
    const cartroute::Crossing* x = cartroute::CrossingOf(CurrentMap(), c.line, state);
    if (!x) return;
    const cartfile::Path* path = tables_.PathOf(c.line, cartroute::PathNumberOf(c.line, x->segment.from, x->segment.to));
    // Without the path's points there is nothing to stand on: the vehicle stays where it was.
    if (!path || path->empty()) return;
    const int32_t k = PointAtDistance(*path, remaining);
    StartOnPath(slot, *path, k, x->segment.from, x->segment.to);
}

// Walks back from the end of the path, adding up segment lengths until they cover the remaining
// distance. For points at x 0, 100, 200 and 300 and 150 remaining, the sum reaches 200 at index 2,
// so the vehicle stands at 200, the end of that segment nearer the goal.
int32_t TDask_CartManager::PointAtDistance(const cartfile::Path& path, float remaining) {
    const int32_t last = static_cast<int32_t>(path.size()) - 1;
    // Used when the whole path is shorter than the remaining distance: four points give index 1. A
    // single-point path gives 0.
    int32_t result = last / 2;
    for (int32_t i = last; i >= 1; --i) {
        const double dx = cartfile::PointX(path[size_t(i)]) - cartfile::PointX(path[size_t(i - 1)]);
        const double dy = cartfile::PointY(path[size_t(i)]) - cartfile::PointY(path[size_t(i - 1)]);
        distance_ += static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // A zero or negative distance is met on the first pass, so an overdue vehicle stands at
        // the last point.
        if (std::nearbyint(distance_) >= remaining) {
            result = i;
            break;
        }
    }
    return result;
}

void TDask_CartManager::StartOnPath(int32_t slot, const cartfile::Path& path, int32_t k, int32_t from, int32_t to) {
    if (k < 0 || size_t(k) >= path.size()) throw RangeError();
    TDask_Cart& c = At(slot);
    c.x = c.targetX = c.startX = cartfile::PointX(path[size_t(k)]);
    c.y = c.targetY = c.startY = cartfile::PointY(path[size_t(k)]);
    c.moving = 1;
    c.fromNode = uint8_t(from);
    c.toNode = uint8_t(to);
    // NextWaypoint increments this and then subtracts one to index the path, so k + 1 makes it
    // fetch point k + 1 next. From the last point it finds none and ends the segment.
    c.pointIndex = int8_t(k + 1);
    c.stepStart = FrameTick;
}
