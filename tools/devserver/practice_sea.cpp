#include "devserver/practice_sea.h"

#include <cmath>
#include <cstdio>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

std::string SeaOf(uint8_t sub) { return std::string{char(186), char(sub)}; }

}  // namespace

std::string PracticeSeaHex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

bool PracticeSea::IsSailor(const std::string& account) { return account.rfind("sailor", 0) == 0; }

std::string PracticeSea::Boarding(int32_t id, uint8_t type, const std::string& name, const std::string& parts) {
    std::string m = SeaOf(30);
    bytes::PutI32(m, id);
    bytes::PutU8(m, type);
    bytes::PutU8(m, static_cast<uint8_t>(name.size()));
    return m + name + parts;
}

std::string PracticeSea::ShipsInView(const std::vector<ShipRecord>& ships) {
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
    bytes::PutU16(m, static_cast<uint16_t>(vx + 30000));
    bytes::PutU16(m, static_cast<uint16_t>(vy + 30000));
    bytes::PutU16(m, 0);
    for (uint16_t v : {x, y, dx, dy}) bytes::PutU16(m, v);
    bytes::PutU8(m, direction);
    return m;
}

std::vector<std::string> PracticeSea::Greeting(int32_t ownId, uint16_t x, uint16_t y) {
    std::vector<ShipRecord> ships{{ownId, OwnType, "青岚号"_gbk, 1500, 1500, x, y},
                                  {OtherShips[0], 1, "海燕"_gbk, 500, 500, static_cast<uint16_t>(x + 300), static_cast<uint16_t>(y + 100)},
                                  {OtherShips[1], 5, "远航"_gbk, 2500, 600, static_cast<uint16_t>(x - 250), static_cast<uint16_t>(y + 200)}};
    return {Boarding(ownId, OwnType, "青岚号"_gbk, std::string()), ShipsInView(ships),
            NpcShips(NpcShip, 1500, static_cast<uint16_t>(x + 200), static_cast<uint16_t>(y - 250), 0)};
}

PracticeSeaAnswer PracticeSea::Request(int32_t ownId, const std::string& message) {
    PracticeSeaAnswer a;
    bytes::Cursor c(message);
    if (c.U8() != 156) return a;
    const uint8_t sub = c.U8();
    if (sub == 16) {
        const uint16_t heading = c.U16(), x = c.U16(), y = c.U16();
        const uint8_t direction = c.U8();
        if (c.Overrun() || !c.AtEnd() || heading > 359 || direction > 7) {
            a.log = "156/16 steering unreadable: " + PracticeSeaHex(message);
            return a;
        }
        // Ten steps of velocity toward the point; the client steps 0.1259 of it every 100 ms.
        const double dx = double(x) - shipX, dy = double(y) - shipY, len = std::hypot(dx, dy);
        const int32_t vx = len > 0 ? static_cast<int32_t>(std::lround(dx / len * 100)) : 0;
        const int32_t vy = len > 0 ? static_cast<int32_t>(std::lround(dy / len * 100)) : 0;
        const std::string move = Move(ownId, vx, vy, shipX, shipY, x, y, direction);
        a.toSender.push_back(move);
        a.log = "156/16 steer heading " + std::to_string(heading) + " to " + std::to_string(x) + "," + std::to_string(y) +
                "; sent " + PracticeSeaHex(move);
        shipX = x;  // where the next move starts from, as the server sees it
        shipY = y;
        return a;
    }
    if (sub == 46) {
        const uint16_t x = c.U16(), y = c.U16();
        a.log = c.Overrun() || !c.AtEnd() ? "156/46 walk unreadable: " + PracticeSeaHex(message)
                                          : "156/46 deck walk to " + std::to_string(x) + "," + std::to_string(y);
        return a;
    }
    a.log = "156/" + std::to_string(sub) + " ship request: " + PracticeSeaHex(message);
    return a;
}
