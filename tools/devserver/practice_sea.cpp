/*
 * Sails the sailor's ship and one NPC ship on the server's clock and builds the byte messages that
 * describe them. Request reads one client message and, for a steering order, cuts the course with
 * CourseEnd and hands it to a Track, whose SetCourse stores it and returns the move message. A
 * Track keeps only where and when its course began; At works out the present position from that
 * whenever it is asked. Due must be called as time passes, since it alone announces arrivals and
 * brings a track to rest. Hull and shot numbers carry over from one request to the next.
 */
#include "devserver/practice_sea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <cstdio>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_ship_crew.h"

namespace {

std::string SeaOf(uint8_t sub) { return std::string{char(186), char(sub)}; }

// Ten steps of velocity toward the point; the client steps 0.1259 of it every 100 ms.
std::pair<int32_t, int32_t> PracticeSeaVelocity(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const double dx = double(x1) - x0, dy = double(y1) - y0, len = std::hypot(dx, dy);
    // Without this a course of no length would divide by zero below.
    if (len <= 0) return {0, 0};
    // The velocity has a length of about 100 whatever the distance: a course of 300 right and 400
    // down gives 60 and 80.
    return {static_cast<int32_t>(std::lround(dx / len * 100)), static_cast<int32_t>(std::lround(dy / len * 100))};
}

// The point lies within one 100 ms step of the destination.
bool PracticeSeaWithinStep(int32_t x, int32_t y, int32_t destX, int32_t destY, int32_t vx, int32_t vy) {
    // At full speed one step is about 12.6 px, so anything within about 13.6 px counts as there;
    // the extra 1 allows for positions rounded to whole pixels.
    return std::hypot(double(destX) - x, double(destY) - y) <= std::hypot(double(vx), double(vy)) * 0.1259 + 1;
}

// Positions outside 16 bits are held at the nearest limit instead of wrapping to the far side of
// the map.
uint16_t PracticeSeaWord(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

}  // namespace

bool PracticeSea::IsLand(int32_t x, int32_t y) {
    // Checked before the division, which rounds toward zero: -10 / 48 is 0, so a point just off
    // the map would pass for cell 0.
    if (x < 0 || y < 0) return true;
    const int32_t c = x / 48, r = y / 48;
    // In pixels the island covers x 2400 to 2975 and y 864 to 1343.
    return c >= IslandLeft && c <= IslandRight && r >= IslandTop && r <= IslandBottom;
}

std::pair<int32_t, int32_t> PracticeSea::CourseEnd(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                   const std::pair<int32_t, int32_t>* clearOf) {
    // A ship is some 80 px long ahead of its position: the course ends where its bow would touch land, or
    // where it would run into the other ship's berth.
    auto nearLand = [clearOf](double x, double y) {
        // Both distances must be short for the berth to count as entered: 170 px across but 140 px
        // down is still clear.
        if (clearOf && std::abs(x - clearOf->first) < BerthAcross && std::abs(y - clearOf->second) < BerthDown) return true;
        // Nine points, 80 px apart, are enough because the island is far larger than the gaps
        // between them.
        for (int32_t dx : {-80, 0, 80})
            for (int32_t dy : {-80, 0, 80})
                if (IsLand(static_cast<int32_t>(x) + dx, static_cast<int32_t>(y) + dy)) return true;
        return false;
    };
    const double len = std::hypot(double(x1) - x0, double(y1) - y0);
    // The course is tested about every 8 px. One shorter than 8 px gets no steps and is judged by
    // its end alone.
    const int32_t steps = static_cast<int32_t>(len / 8);
    std::pair<int32_t, int32_t> last{x0, y0};
    for (int32_t i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // Sailing east from 1800,1200 to 2600,1200, the test at x 2320 finds land 80 px ahead in
        // cell 50, so the course ends at 2312,1200. If the very first step is too near, the ship
        // stays where it is.
        if (nearLand(x, y)) return last;
        last = {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    }
    // A longer course has already had its end tested at t = 1; this decides the ones without
    // steps.
    return nearLand(x1, y1) ? last : std::pair<int32_t, int32_t>{x1, y1};
}

std::pair<int32_t, int32_t> PracticeSea::Track::At(int64_t nowMs) const {
    int32_t px = x, py = y;
    // Only whole 100 ms steps count, so 250 ms makes two. A clock earlier than the start of the
    // course makes none.
    const int64_t steps = nowMs > since ? (nowMs - since) / 100 : 0;
    // The cap bounds the work for a course begun long ago; the loop normally breaks off on
    // arrival.
    for (int64_t i = 0; i < steps && i < 100000; ++i) {
        // Testing before moving keeps the ship from stepping past its destination and sailing on.
        if ((vx == 0 && vy == 0) || PracticeSeaWithinStep(px, py, destX, destY, vx, vy)) break;
        // Each step is rounded to a whole pixel before the next, so the steps have to be replayed
        // one by one. At velocity 100 a ship goes from 1800 to 1813 to 1826, while multiplying two
        // steps out at once would give 1825.
        px = static_cast<int32_t>(std::nearbyint(static_cast<float>(px) + static_cast<float>(vx) * 0.1259f));
        py = static_cast<int32_t>(std::nearbyint(static_cast<float>(py) + static_cast<float>(vy) * 0.1259f));
    }
    return {px, py};
}

std::string PracticeSea::Track::SetCourse(int32_t id, int32_t toX, int32_t toY, uint8_t direction, int64_t nowMs) {
    // Must come before any field changes, because At still needs the old course to tell where the
    // ship is now.
    const auto [px, py] = At(nowMs);
    x = px;
    y = py;
    destX = toX;
    destY = toY;
    // Uses the position just stored, so a turn in mid-course aims from the ship's present place. A
    // destination equal to that place gives zero velocity, and the ship is at rest at once.
    std::tie(vx, vy) = PracticeSeaVelocity(x, y, toX, toY);
    since = nowMs;
    this->direction = direction;
    return Move(id, vx, vy, PracticeSeaWord(x), PracticeSeaWord(y), PracticeSeaWord(toX), PracticeSeaWord(toY), direction);
}

bool PracticeSea::Track::Arrived(int64_t nowMs) const {
    // A ship at rest has not arrived, which is what lets Due report each arrival once.
    if (vx == 0 && vy == 0) return false;
    const auto [px, py] = At(nowMs);
    return PracticeSeaWithinStep(px, py, destX, destY, vx, vy);
}

PracticeSeaAnswer PracticeSea::Due(int32_t ownId, int64_t nowMs) {
    PracticeSeaAnswer a;
    auto stop = [&](Track& t, int32_t id) {
        if (!t.Arrived(nowMs)) return;
        // Arrival is noticed up to a step short, so the ship is set exactly on its destination
        // before the message is built.
        t.x = t.destX;
        t.y = t.destY;
        // Zero velocity ends the course; otherwise the next call would announce the same arrival
        // again.
        t.vx = t.vy = 0;
        t.since = nowMs;
        // Position and destination are the same point here, and the ship keeps the direction it
        // was steered with.
        std::string m = Move(id, 0, 0, PracticeSeaWord(t.x), PracticeSeaWord(t.y), PracticeSeaWord(t.x), PracticeSeaWord(t.y), t.direction);
        a.log += (a.log.empty() ? "" : "; ") + ("sea: ship " + std::to_string(id) + " arrived; sent " + PracticeSeaHex(m));
        a.toSender.push_back(std::move(m));
    };
    // Both ships may arrive in one call, the sailor's coming first. When neither does, log and
    // messages stay empty.
    stop(own, ownId);
    stop(npc, NpcShip);
    return a;
}

// A target of 0 means none; Request sends it when the NPC's zone is left.
std::string PracticeSea::NpcTarget(int32_t npc, int32_t target) {
    std::string m = SeaOf(102);
    bytes::PutI32(m, npc);
    bytes::PutI32(m, target);
    return m;
}

// The shot number ties this message to the ShotLanded that follows it.
std::string PracticeSea::ShotFired(int32_t shooter, uint16_t shotId, uint16_t x, uint16_t y, uint8_t mode, uint8_t kind) {
    std::string m = SeaOf(51);
    bytes::PutI32(m, shooter);
    bytes::PutU8(m, 1);  // the gun
    for (uint16_t v : {shotId, x, y}) bytes::PutU16(m, v);
    bytes::PutU8(m, mode);
    bytes::PutU8(m, kind);
    bytes::PutU8(m, 0);
    return m;
}

std::string PracticeSea::ShotLanded(uint16_t shotId, int32_t x, int32_t y, int32_t hitShip, uint8_t shipType) {
    std::string m = SeaOf(52);
    bytes::PutU16(m, shotId);
    // The offset leaves room for negative coordinates: 1800 is written as 31800 and -50 as 29950.
    // Results are clamped to 16 bits after the offset is added.
    bytes::PutU16(m, PracticeSeaWord(x + 30000));
    bytes::PutU16(m, PracticeSeaWord(y + 30000));
    bytes::PutI32(m, hitShip);
    bytes::PutU8(m, shipType);
    bytes::PutU8(m, 0);
    return m;
}

// Carries the hull that remains, not the damage done.
std::string PracticeSea::Hull(int32_t id, uint16_t hull) {
    std::string m = SeaOf(53);
    bytes::PutI32(m, id);
    bytes::PutU16(m, hull);
    return m;
}

std::string PracticeSeaHex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // Taken as unsigned so that bytes from 0x80 up print as two digits; a negative char would
    // widen to eight and be cut off by the small buffer.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    // Drops the space after the last pair; empty input has none to drop.
    if (!out.empty()) out.pop_back();
    return out;
}

// Looking for the last match no later than position 0 tests the prefix alone: "sailor7" passes,
// "mysailor" does not.
bool PracticeSea::IsSailor(const std::string& account) { return account.rfind("sailor", 0) == 0; }

std::string PracticeSea::Boarding(int32_t id, uint8_t type, const std::string& name, const std::string& parts) {
    std::string m = SeaOf(30);
    bytes::PutI32(m, id);
    bytes::PutU8(m, type);
    // The length counts bytes, not characters, and has one byte to itself, so a name must stay
    // within 255 bytes.
    bytes::PutU8(m, static_cast<uint8_t>(name.size()));
    return m + name + parts;
}

std::string PracticeSea::ShipsInView(const std::vector<ShipRecord>& ships) {
    // No count is written: the records simply follow one another to the end of the message, each
    // 14 bytes plus its name.
    std::string m = SeaOf(60);
    for (const ShipRecord& s : ships) {
        bytes::PutI32(m, s.id);
        bytes::PutU8(m, s.type);
        bytes::PutU8(m, static_cast<uint8_t>(s.name.size()));
        m += s.name;
        for (uint16_t v : {s.maxHull, s.hull, s.x, s.y}) bytes::PutU16(m, v);
    }
    return m;
}

std::string PracticeSea::NpcShips(int32_t id, uint16_t hull, uint16_t x, uint16_t y, int32_t target) {
    std::string m = SeaOf(100);
    bytes::PutI32(m, id);
    for (uint16_t v : {hull, x, y}) bytes::PutU16(m, v);
    bytes::PutI32(m, target);
    return m;
}

std::string PracticeSea::Move(int32_t id, int32_t vx, int32_t vy, uint16_t x, uint16_t y, uint16_t dx, uint16_t dy, uint8_t direction) {
    std::string m = SeaOf(27);
    bytes::PutI32(m, id);
    // Velocities can be negative, so they travel with 30000 added: -100 becomes 29900 and a ship
    // at rest sends 30000. The later dx and dy are the destination, not differences.
    bytes::PutU16(m, static_cast<uint16_t>(vx + 30000));
    bytes::PutU16(m, static_cast<uint16_t>(vy + 30000));
    bytes::PutU16(m, 0);
    for (uint16_t v : {x, y, dx, dy}) bytes::PutU16(m, v);
    bytes::PutU8(m, direction);
    return m;
}

std::vector<std::string> PracticeSea::Greeting(int32_t ownId, uint16_t x, uint16_t y) {
    // The places are offsets from the sailor's, so x and y should be at least 250 for the
    // subtractions to stay above zero. From 1800,1500 the others lie at 2100,1600 and 1550,1700.
    std::vector<ShipRecord> ships{{ownId, OwnType, "青岚号"_gbk, 1500, 1500, x, y},
                                  {OtherShips[0], 1, "海燕"_gbk, 500, 500, static_cast<uint16_t>(x + 300), static_cast<uint16_t>(y + 100)},
                                  {OtherShips[1], 5, "远航"_gbk, 2500, 600, static_cast<uint16_t>(x - 250), static_cast<uint16_t>(y + 200)}};
    // The first other ship sails by to the west.
    const uint16_t ox = static_cast<uint16_t>(x + 300), oy = static_cast<uint16_t>(y + 100);
    // The passing ship has no Track, so its one move message is all that is sent for it. The NPC
    // ship's place agrees with the npc track only when x and y are StartX and StartY.
    return {Boarding(ownId, OwnType, "青岚号"_gbk, PracticeShipCrew::Parts()), ShipsInView(ships),
            Move(OtherShips[0], -100, 0, ox, oy, static_cast<uint16_t>(ox > 900 ? ox - 900 : 0), oy, 2),
            NpcShips(NpcShip, 1500, static_cast<uint16_t>(x + 200), static_cast<uint16_t>(y - 250), 0)};
}

PracticeSeaAnswer PracticeSea::Request(int32_t ownId, const std::string& message, int64_t nowMs) {
    PracticeSeaAnswer a;
    bytes::Cursor c(message);
    // The empty log tells the caller that the message belongs to someone else.
    if (c.U8() != 156) return a;
    const uint8_t sub = c.U8();
    // Returns before any ship state is touched, with a log line and no reply.
    auto unreadable = [&](const char* what) {
        a.log = std::string(what) + " unreadable: " + PracticeSeaHex(message);
        return a;
    };
    // Appends to the log, so each branch has to write its own description first.
    auto send = [&](std::string m) {
        a.log += "; sent " + PracticeSeaHex(m);
        a.toSender.push_back(std::move(m));
    };
    if (sub == 16) {
        const uint16_t heading = c.U16(), x = c.U16(), y = c.U16();
        const uint8_t direction = c.U8();
        // Checked once after all reads: the message must have exactly this length, a heading of 0
        // to 359 and a direction of 0 to 7.
        if (c.Overrun() || !c.AtEnd() || heading > 359 || direction > 7) return unreadable("156/16 steering");
        // The course starts from the server's own idea of the position. The heading is only
        // logged; the target point decides the velocity.
        const auto from = own.At(nowMs);
        const auto [ex, ey] = CourseEnd(from.first, from.second, x, y);
        a.log = "156/16 steer heading " + std::to_string(heading) + " to " + std::to_string(x) + "," + std::to_string(y);
        if (ex != x || ey != y) a.log += " (the coast stops it at " + std::to_string(ex) + "," + std::to_string(ey) + ")";
        send(own.SetCourse(ownId, ex, ey, direction, nowMs));
        return a;
    }
    if (sub == 46) {
        const uint16_t x = c.U16(), y = c.U16();
        a.log = c.Overrun() || !c.AtEnd() ? "156/46 walk unreadable: " + PracticeSeaHex(message)
                                          : "156/46 deck walk to " + std::to_string(x) + "," + std::to_string(y);
        return a;
    }
    if (sub == 60) {
        const int32_t id = c.I32();
        const uint16_t heading = c.U16(), x = c.U16(), y = c.U16();
        const uint8_t direction = c.U8();
        if (c.Overrun() || !c.AtEnd() || heading > 359 || direction > 7) return unreadable("156/60 NPC steering");
        a.log = "156/60 NPC " + std::to_string(id) + " steers heading " + std::to_string(heading) + " to " + std::to_string(x) + "," +
                std::to_string(y);
        // Orders for other NPC ids are logged but move nothing.
        if (id != NpcShip) return a;
        const auto from = npc.At(nowMs);
        // The berth is where the sailor is at this moment; if the sailor moves on, only the NPC's
        // next steering order takes account of it.
        const auto sailor = own.At(nowMs);
        const auto [ex, ey] = CourseEnd(from.first, from.second, x, y, &sailor);
        send(npc.SetCourse(NpcShip, ex, ey, direction, nowMs));
        return a;
    }
    if (sub == 62) {
        const int32_t id = c.I32();
        const uint16_t x = c.U16(), y = c.U16();
        const uint8_t elevation = c.U8(), kind = c.U8();
        if (c.Overrun() || !c.AtEnd() || elevation < 5 || elevation > 85) return unreadable("156/62 NPC shot");
        a.log = "156/62 NPC " + std::to_string(id) + " fires at " + std::to_string(x) + "," + std::to_string(y) + " elevation " +
                std::to_string(elevation) + " kind " + std::to_string(kind);
        if (id != NpcShip) return a;
        // The shot lands where it was aimed; it hits the sailor's ship when that lies within 60 px.
        const uint16_t shot = nextShot++;
        // The hit is judged at once, against the position at the time of firing.
        const auto [sx, sy] = own.At(nowMs);
        // The limit is inclusive: aimed at 1836,1548 with the ship at 1800,1500, the distance is
        // exactly 60 and the shot hits.
        const bool hit = std::hypot(double(sx) - x, double(sy) - y) <= 60;
        send(ShotFired(NpcShip, shot, x, y, 1, kind));
        // A miss is reported with ship 0 and type 0.
        send(ShotLanded(shot, x, y, hit ? ownId : 0, hit ? OwnType : 0));
        if (hit) {
            // The hull falls by 100 a hit and stops at 0 rather than wrapping: from 1500 the
            // fifteenth hit empties it.
            ownHull = static_cast<uint16_t>(ownHull > 100 ? ownHull - 100 : 0);
            send(Hull(ownId, ownHull));
        }
        return a;
    }
    if (sub == 63) {
        const int32_t id = c.I32();
        const uint8_t entering = c.U8();
        if (c.Overrun() || !c.AtEnd() || (entering != 1 && entering != 2)) return unreadable("156/63 zone report");
        a.log = "156/63 " + std::string(entering == 1 ? "entered" : "left") + " the zone of NPC " + std::to_string(id);
        if (id == NpcShip) send(NpcTarget(NpcShip, entering == 1 ? ownId : 0));
        return a;
    }
    // A filled log marks the message as a ship request even though it gets no reply.
    a.log = "156/" + std::to_string(sub) + " ship request: " + PracticeSeaHex(message);
    return a;
}
