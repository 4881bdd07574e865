/*
 * Plays a timetable of carriages and one ferry for each player, from the moment the player enters.
 * Enter or EnterFerry stores the rider and sends a pass and the vehicle list; after that, Due must
 * be called repeatedly, as it compares the time with the schedule and sends whatever has fallen
 * due. Request answers boarding and alighting against the same schedule. In both structures, sent
 * counts the steps already told and seat is 0 while the player is not aboard. Due and Request look
 * in ferries_ first, so a ferry entry takes precedence over a carriage entry.
 */
#include "devserver/practice_carts.h"

#include <algorithm>

#include "base/bytes.h"

namespace practicecarts {

// West of where characters start, so the start's own view (and the pictures taken of it) keep clear of it.
// The ferry's berths: 扬州港 off the island's west shore on the sea map, 艋舯港 on the water of the port
// map's lake, where riders step ashore west of it.
Point StopPoint(uint8_t station) {
    // These points must agree with the paths below: LinePath runs from the FromStation point to
    // the ToStation point, FerryOutPath starts at the FerryFrom berth and FerryInPath ends at the
    // FerryTo berth.
    if (station == FromStation) return {500, 760};
    if (station == ToStation) return {200, 1100};
    if (station == FerryFrom) return {2250, 1240};
    if (station == FerryTo) return {1080, 900};
    return {};
}

// Where Request puts a rider who gets off. At the two carriage stations this is the stop with 80
// added to y, so the rider does not stand on the vehicle's own point.
Point AlightPoint(uint8_t station) {
    if (station == FromStation) return {500, 840};
    if (station == ToStation) return {200, 1180};
    if (station == FerryFrom) return {FerryStartX, FerryStartY};
    if (station == FerryTo) return {880, 820};
    return {};
}

std::vector<Point> FerryOutPath() { return {{2250, 1240}, {2000, 1380}, {1650, 1460}, {1250, 1500}}; }

std::vector<Point> FerryInPath() { return {{1400, 960}, {1250, 940}, {1080, 900}}; }

std::vector<Point> LinePath() { return {{500, 760}, {420, 880}, {460, 1000}, {340, 1080}, {200, 1100}}; }

std::vector<Stop> Stops(int32_t line) {
    static const std::vector<uint16_t> codes[6] = {{1, 10, 2, 3, 18, 4, 19, 5, 17, 1},   {1, 17, 5, 19, 4, 18, 3, 2, 10, 1},
                                                   {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4}, {4, 9, 13, 1, 10, 12, 11, 8, 3, 7, 6, 4},
                                                   {14, 16, 14},                             {14, 15, 14}};
    if (line < 1 || line > 6) return {};
    std::vector<Stop> stops;
    // The fifth and sixth rows take their minutes from the constants StateAt uses, so the
    // timetable and the arrival messages agree. The table needs as many rows as the first code
    // list, ten.
    if (line == Line) {
        // Run 0's minutes: the stands at 苗族市集 and 西夏站 are the practice map's.
        const int32_t minutes[10][2] = {{0, 6},     {180, 186}, {360, 366}, {540, 546}, {ArriveFrom, LeaveFrom},
                                        {ArriveTo, LeaveTo}, {700, 706}, {880, 886}, {1040, 1046}, {1160, 1166}};
        for (size_t k = 0; k < 10; ++k) stops.push_back({codes[0][k], minutes[k][0], minutes[k][1]});
        return stops;
    }
    const std::vector<uint16_t>& list = codes[line - 1];
    // The other lines get evenly spaced times: the third stop, k = 2, arrives at minute 200 and
    // leaves at 206.
    for (size_t k = 0; k < list.size(); ++k) stops.push_back({list[k], int32_t(100 * k), int32_t(100 * k + 6)});
    return stops;
}

std::vector<MapCrossing> Crossings(int32_t line) {
    if (line == Line) {
        // In the order the return trip enters them; the carriage comes into map 1000 at the practice path.
        const int16_t maps[18] = {7000, 8000, 7000, 4000, 3000, 9351, 3000, 1000, 6000,
                                  9352, 6000, 1000, 2000, 5000, 9151, 9350, 9151, 5000};
        // Paired with maps by index, so both arrays must keep 18 entries in the same order. The
        // minutes rise throughout; map 1000 is entered at 609 and again at 800.
        const uint16_t minutes[18] = {60, 120, 240, 300, 420, 480, 608, 609, 610, 660, 760, 800, 840, 920, 960, 1000, 1080, 1120};
        std::vector<MapCrossing> out;
        for (size_t i = 0; i < 18; ++i) {
            // Only the practice map has a real path to enter on; entries into other maps get the
            // fixed point 100, 100.
            const Point at = maps[i] == Map ? LinePath().front() : Point{100, 100};
            out.push_back({maps[i], minutes[i], at.x, at.y});
        }
        return out;
    }
    // The ferry enters the port map at the beginning of its way into 艋舯港.
    if (line == FerryLine) return {{9809, 20, 60, 1500}, {9819, 40, 60, 1500}, {int16_t(FerryPortMap), 60, FerryInPath().front().x, FerryInPath().front().y},
                           {9819, 120, 3000, 1500}, {9809, 140, 3000, 1500}, {9804, 160, 3000, 1500}};
    return {};
}

}  // namespace practicecarts

namespace {

using namespace practicecarts;

// The common start of the vehicle messages: type 185, the sub-type, then the vehicle number in 16
// bits. Callers append the station, state or rider that the sub-type needs.
std::string CartHead(uint8_t sub, int32_t vehicle) {
    std::string m{char(185), char(sub)};
    bytes::PutU16(m, uint16_t(vehicle));
    return m;
}

std::string CartRider(int32_t id, uint8_t seat) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU8(s, seat);
    return s;
}

}  // namespace

std::string PracticeCartHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte such as 185 would be negative as a signed char and index
    // outside the digits. Here it gives 11 and 9, written "B9".
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Timetable minutes count from EntryMinute at the player's own entry, so each player has a private
// clock. The division drops part minutes.
int32_t PracticeCarts::Minute(const Rider& r, int64_t nowMs) const {
    return EntryMinute + static_cast<int32_t>((nowMs - r.enteredMs) / MinuteMs);
}

int32_t PracticeCarts::StateAt(const Rider& r, int32_t minute) const {
    // Each later run is 120 minutes behind the one before, so run 2 meets every time 240 minutes
    // after run 0. A boundary minute already belongs to the next state: at ArriveFrom the vehicle
    // is standing, at LeaveFrom it is under way.
    const int32_t offset = 120 * r.run;
    if (minute < ArriveFrom + offset) return 0;
    if (minute < LeaveFrom + offset) return 9;
    if (minute < ArriveTo + offset) return 10;
    if (minute < LeaveTo + offset) return 11;
    return 12;
}

int32_t PracticeCarts::VehicleOf(int32_t ownId) const {
    const auto it = riders_.find(ownId);
    return it == riders_.end() ? 0 : 100 * Line + it->second.run;
}

PracticeCarts::Answer PracticeCarts::Enter(int32_t ownId, int64_t nowMs) {
    Rider r;
    r.enteredMs = nowMs;
    // The first run that has not yet left the map.
    while (LeaveTo + 120 * r.run <= EntryMinute && r.run < 11) ++r.run;
    const int32_t state = StateAt(r, EntryMinute);
    // The list sent below already shows the vehicle in its present state, so the steps before it
    // count as told. Entering while it stands at the first station gives 1, and Due next reports
    // the departure instead of repeating the arrival.
    r.sent = state == 9 ? 1 : state == 10 ? 2 : state == 11 ? 3 : 0;
    // Must be stored before the list is built, because VehicleOf looks the rider up in riders_.
    riders_[ownId] = r;
    Answer a;
    a.handled = true;
    // A rider holds a pass, so the destination window finds what to board with.
    std::string pass(1, char(119));
    bytes::PutU16(pass, PassItem);
    bytes::PutU16(pass, 0);
    bytes::PutU8(pass, 1);
    bytes::PutU8(pass, 1);
    a.replies.push_back(pass);
    a.log.push_back("carts: a pass for the rider " + PracticeCartHex(pass));
    std::string list{char(185), char(1)};
    // Outside states 9 to 11 the vehicle is not on this map, and the list goes out with no
    // entries.
    if (state >= 9 && state <= 11) {
        bytes::PutU16(list, uint16_t(VehicleOf(ownId)));
        bytes::PutU8(list, uint8_t(state));
        bytes::PutU8(list, 0);
    }
    a.replies.push_back(list);
    a.log.push_back("carts: run " + std::to_string(r.run) + " of line 1, list " + PracticeCartHex(list));
    return a;
}

PracticeCarts::Answer PracticeCarts::Due(int32_t ownId, int64_t nowMs) {
    if (ferries_.count(ownId)) return FerryDue(ownId, nowMs);
    Answer a;
    const auto it = riders_.find(ownId);
    if (it == riders_.end()) return a;
    Rider& r = it->second;
    const int32_t vehicle = VehicleOf(ownId);
    const int32_t minute = Minute(r, nowMs);
    const int32_t state = StateAt(r, minute);
    auto tell = [&](const std::string& m) {
        a.replies.push_back(m);
        a.log.push_back("carts: sent " + PracticeCartHex(m));
    };
    // These four steps are separate ifs, not a chain of else: if the time has jumped past several
    // of them, one call sends them all in order. Raising sent after each keeps later calls from
    // repeating it.
    if (r.sent < 1 && state >= 9) {
        std::string m = CartHead(2, vehicle);
        bytes::PutU8(m, FromStation);
        tell(m);
        r.sent = 1;
    }
    if (r.sent < 2 && state >= 10) {
        std::string m = CartHead(3, vehicle);
        bytes::PutU8(m, FromStation);
        tell(m);
        r.sent = 2;
    }
    if (r.sent < 3 && state >= 11) {
        std::string m = CartHead(2, vehicle);
        bytes::PutU8(m, ToStation);
        tell(m);
        r.sent = 3;
    }
    if (r.sent < 4 && state >= 12) {
        std::string m = CartHead(3, vehicle);
        bytes::PutU8(m, ToStation);
        tell(m);
        r.sent = 4;
    }
    // The real time at which the run's LeaveTo minute falls, plus GoneAfterMs. Counting from
    // enteredMs matches Minute, so the vehicle is not removed before its departure was reported.
    const int64_t goneAt = r.enteredMs + int64_t(LeaveTo + 120 * r.run - EntryMinute) * MinuteMs + GoneAfterMs;
    if (r.sent == 4 && nowMs >= goneAt) {
        // A rider still aboard goes on with the vehicle out of this map; here the ride simply ends.
        if (r.seat != 0) {
            // The rider is taken off before the vehicle itself is removed by sub-type 7. With sent
            // at 5 no step matches any more.
            std::string left = CartHead(5, vehicle);
            bytes::PutI32(left, ownId);
            tell(left);
            r.seat = 0;
        }
        tell(CartHead(7, vehicle));
        r.sent = 5;
    }
    return a;
}

PracticeCarts::Answer PracticeCarts::Request(int32_t ownId, const std::string& message, int64_t nowMs) {
    Answer a;
    // Reading starts after the type byte. Sub-types 1 and 3 board, 2 and 4 alight; others return
    // before handled is set.
    bytes::Cursor c(message, 1);
    const uint8_t sub = c.U8();
    if (c.Overrun() || sub < 1 || sub > 4) return a;
    a.handled = true;
    a.log.push_back("carts: request [153] " + PracticeCartHex(message.substr(1)));
    const auto it = riders_.find(ownId);
    const int32_t vehicle = c.U16();
    const uint8_t station = c.U8();
    auto tell = [&](const std::string& m) {
        a.replies.push_back(m);
        a.log.push_back("carts: sent " + PracticeCartHex(m));
    };
    // Both kinds of refusal are a bare two-byte message: code 9 answers a boarding, 10 an
    // alighting. The reason goes only into the log.
    auto refuse = [&](uint8_t code, const std::string& why) {
        a.log.push_back("carts: refused, " + why);
        tell(std::string{char(185), char(code)});
    };
    if (c.Overrun()) {
        refuse(sub == 1 || sub == 3 ? 9 : 10, "request cut short");
        return a;
    }
    if (const auto f = ferries_.find(ownId); f != ferries_.end()) {
        if (vehicle != Ferry) {
            refuse(sub == 1 || sub == 3 ? 9 : 10, "no such vehicle on this map");
            return a;
        }
        // The ferry reader gets only the bytes after the station. They are a temporary string, so
        // FerryRequest may use the view during the call but must not keep it.
        Answer fa = FerryRequest(f->second, ownId, sub, station, message.substr(c.Offset()), nowMs);
        // Puts the request's own log line ahead of the ferry's lines, so the log reads in order.
        fa.log.insert(fa.log.begin(), a.log.begin(), a.log.end());
        return fa;
    }
    // The rider must exist before the iterator is used below, and only the vehicle of the rider's
    // own run is accepted.
    if (it == riders_.end() || vehicle != VehicleOf(ownId)) {
        refuse(sub == 1 || sub == 3 ? 9 : 10, "no such vehicle on this map");
        return a;
    }
    Rider& r = it->second;
    const int32_t state = StateAt(r, Minute(r, nowMs));
    // 0 means between stations or off the map, and then neither boarding nor alighting is
    // possible.
    const uint8_t standingAt = state == 9 ? FromStation : state == 11 ? ToStation : 0;
    if (sub == 1 || sub == 3) {
        const uint16_t ticket = c.U16();
        // Value and uses do not affect the decision, but they are read so that a request ending
        // too early is noticed.
        c.U16();  // the ticket's value
        c.U8();   // its uses
        if (c.Overrun()) return refuse(9, "boarding request cut short"), a;
        const bool fits = ticket == 38000 + Line || (ticket >= 38101 && ticket <= 38105);
        if (standingAt == 0 || station != standingAt) return refuse(9, "the vehicle is not standing there"), a;
        if (!fits) return refuse(9, "ticket " + std::to_string(ticket) + " is not for line 1"), a;
        if (r.seat != 0) return refuse(9, "already aboard"), a;
        r.seat = 1;
        std::string m = CartHead(4, vehicle);
        bytes::PutU8(m, 0);
        tell(m + CartRider(ownId, r.seat));
        return a;
    }
    const uint8_t seat = c.U8();
    if (c.Overrun()) return refuse(10, "alight request cut short"), a;
    // Also refuses seat 0, which would otherwise equal the seat of a player who is not aboard.
    if (r.seat == 0 || seat != r.seat) return refuse(10, "not aboard on that seat"), a;
    if (standingAt == 0 || station != standingAt) return refuse(10, "the vehicle is not standing there"), a;
    // The same sub-type as an arrival, here with the rider appended. It must be built before the
    // seat is cleared, since it names the seat being left.
    std::string m = CartHead(2, vehicle);
    bytes::PutU8(m, station);
    tell(m + CartRider(ownId, r.seat));
    r.seat = 0;
    const Point p = AlightPoint(station);
    // The reply alone does not move the player; the caller gets the new position through these
    // fields.
    a.moved = true;
    a.x = p.x;
    a.y = p.y;
    return a;
}

// --- the ferry of line 5 ---

PracticeCarts::Answer PracticeCarts::EnterFerry(int32_t ownId, int64_t nowMs) {
    FerryRider r;
    r.enteredMs = nowMs;
    // Entering again replaces any earlier ferry state, so the ferry is back at its first berth
    // with a new clock.
    ferries_[ownId] = r;
    Answer a;
    a.handled = true;
    std::string pass(1, char(119));
    bytes::PutU16(pass, PassItem);
    bytes::PutU16(pass, 0);
    bytes::PutU8(pass, 1);
    bytes::PutU8(pass, 1);
    a.replies.push_back(pass);
    a.log.push_back("ferry: a pass for the rider " + PracticeCartHex(pass));
    // State 1: standing at position 1, 扬州港, with nobody aboard.
    std::string list{char(185), char(1)};
    bytes::PutU16(list, uint16_t(Ferry));
    bytes::PutU8(list, 1);
    bytes::PutU8(list, 0);
    a.replies.push_back(list);
    a.log.push_back("ferry: list " + PracticeCartHex(list));
    return a;
}

PracticeCarts::Answer PracticeCarts::FerryDue(int32_t ownId, int64_t nowMs) {
    Answer a;
    const auto it = ferries_.find(ownId);
    if (it == ferries_.end()) return a;
    FerryRider& r = it->second;
    auto tell = [&](const std::string& m) {
        a.replies.push_back(m);
        a.log.push_back("ferry: sent " + PracticeCartHex(m));
    };
    auto depart = [&](uint8_t station) {
        std::string m = CartHead(3, Ferry);
        bytes::PutU8(m, station);
        tell(m);
    };
    // Boarding can only bring the departure forward: the earlier of the normal time and
    // FerryBoardedMs after boarding counts. A negative boardedMs means nobody has boarded. The
    // value is worked out anew on each call, and it holds during the crossing because requests are
    // refused then.
    const int64_t leaveAt = r.boardedMs >= 0 ? std::min<int64_t>(r.enteredMs + FerryLeaveMs, r.boardedMs + FerryBoardedMs)
                                             : r.enteredMs + FerryLeaveMs;
    if (r.sent < 1 && nowMs >= leaveAt) {
        depart(FerryFrom);
        r.sent = 1;
    }
    if (r.sent == 1 && nowMs >= leaveAt + FerryCrossMs) {
        r.sent = 2;
        if (r.seat == 0) {
            // Nobody aboard: it sails on out of this map.
            tell(CartHead(7, Ferry));
            // Skips the landing steps: without a rider there is nobody to take into the port map.
            r.sent = 5;
            return a;
        }
        // The rider goes with the ferry into the port map: the map entry, the scene made ready, and the
        // ferry coming in with its rider (state 2: between positions 1 and 2).
        const Point in = FerryInPath().front();
        std::string entry(1, char(8));
        bytes::PutU16(entry, FerryPortMap);
        bytes::PutU16(entry, in.x);
        bytes::PutU16(entry, in.y);
        bytes::PutU8(entry, 4);
        // The order matters: the map entry comes first, then the scene message, and only then the
        // ferry with its rider, who belongs to the new map.
        tell(entry);
        tell(std::string(1, char(49)));
        std::string enter = CartHead(6, Ferry);
        bytes::PutU8(enter, 2);
        tell(enter + CartRider(ownId, r.seat));
        // The landing is timed from this call, not from the planned crossing, so a late call
        // delays the landing as well. landedMs works the same way for the stay at the port.
        r.crossedMs = nowMs;
        a.moved = true;
        a.map = FerryPortMap;
        a.x = in.x;
        a.y = in.y;
    }
    if (r.sent == 2 && nowMs >= r.crossedMs + FerryLandMs) {
        std::string m = CartHead(2, Ferry);
        bytes::PutU8(m, FerryTo);
        tell(m);
        r.landedMs = nowMs;
        r.sent = 3;
    }
    if (r.sent == 3 && nowMs >= r.landedMs + FerryStandMs) {
        // A rider still aboard sails back with it; here the ride simply ends.
        if (r.seat != 0) {
            std::string left = CartHead(5, Ferry);
            bytes::PutI32(left, ownId);
            tell(left);
            r.seat = 0;
        }
        depart(FerryTo);
        // Sent after the departure and after any remaining rider was taken off. The entry stays in
        // ferries_, but with sent at 5 nothing more falls due and every request is refused.
        tell(CartHead(7, Ferry));
        r.sent = 5;
    }
    return a;
}

PracticeCarts::Answer PracticeCarts::FerryRequest(FerryRider& r, int32_t ownId, uint8_t sub, uint8_t station,
                                                  std::string_view rest, int64_t nowMs) {
    Answer a;
    a.handled = true;
    auto tell = [&](const std::string& m) {
        a.replies.push_back(m);
        a.log.push_back("ferry: sent " + PracticeCartHex(m));
    };
    const bool boarding = sub == 1 || sub == 3;
    // Returns a copy of the answer with the refusal already in it, so each check can return it
    // directly.
    auto refuse = [&](const std::string& why) {
        a.log.push_back("ferry: refused, " + why);
        tell(std::string{char(185), char(boarding ? 9 : 10)});
        return a;
    };
    // Standing at 扬州港 until it leaves, at 艋舯港 from its arrival until it goes.
    const uint8_t standingAt = r.sent == 0 ? FerryFrom : r.sent == 3 ? FerryTo : 0;
    bytes::Cursor c(rest);
    if (boarding) {
        const uint16_t ticket = c.U16();
        c.U16();  // the ticket's value
        c.U8();   // its uses
        if (c.Overrun()) return refuse("boarding request cut short");
        const bool fits = ticket == 38000 + FerryLine || (ticket >= 38101 && ticket <= 38105);
        // Boarding works only at the first berth; at the port the ferry only lets riders off.
        if (standingAt != FerryFrom || station != FerryFrom) return refuse("the ferry does not take riders there now");
        if (!fits) return refuse("ticket " + std::to_string(ticket) + " is not for line 5");
        if (r.seat != 0) return refuse("already aboard");
        r.seat = 1;
        // Starts the shorter wait that FerryDue uses for its departure time.
        r.boardedMs = nowMs;
        std::string m = CartHead(4, Ferry);
        bytes::PutU8(m, 0);
        tell(m + CartRider(ownId, r.seat));
        return a;
    }
    const uint8_t seat = c.U8();
    if (c.Overrun()) return refuse("alight request cut short");
    if (r.seat == 0 || seat != r.seat) return refuse("not aboard on that seat");
    if (standingAt == 0 || station != standingAt) return refuse("the ferry is not standing there");
    std::string m = CartHead(2, Ferry);
    bytes::PutU8(m, station);
    tell(m + CartRider(ownId, r.seat));
    r.seat = 0;
    // Without this the ferry would still leave early for a rider who has got off. After the
    // landing the field no longer matters, as departure there depends on landedMs.
    if (r.sent == 0) r.boardedMs = -1;  // off again at the berth: the ferry stands as an empty one
    const Point p = AlightPoint(station);
    a.moved = true;
    a.x = p.x;
    a.y = p.y;
    return a;
}
