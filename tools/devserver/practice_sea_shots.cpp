/*
 * Answers snowball requests by checking them against the balls in flight and building the message
 * for everyone. A throw files its number under the thrower in flying_; the landing report must
 * find that entry and removes it, so a ball bursts at most once. A throw or landing that fails a
 * check changes nothing and returns a log line without relays.
 */
#include "devserver/practice_sea_shots.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

std::string PracticeSnowballs::Thrown(int32_t thrower, uint16_t id, uint16_t x, uint16_t y) {
    std::string m{char(184), char(160)};
    bytes::PutI32(m, thrower);
    bytes::PutU16(m, id);
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    return m;
}

std::string PracticeSnowballs::Burst(uint16_t id, int32_t x, int32_t y, int32_t hit) {
    std::string m{char(184), char(161)};
    bytes::PutU16(m, id);
    // The clamp keeps the sum in 16 bits: 35535 + 30000 = 65535, and a negative x goes out as
    // 30000.
    bytes::PutU16(m, static_cast<uint16_t>(std::clamp(x, 0, 35535) + 30000));
    bytes::PutU16(m, static_cast<uint16_t>(std::clamp(y, 0, 35535) + 30000));
    bytes::PutI32(m, hit);
    return m;
}

PracticeSnowballs::Answer PracticeSnowballs::Request(int32_t sender, const std::string& message,
                                                     const std::vector<Character>& characters) {
    Answer a;
    bytes::Cursor in(message);
    if (in.U8() != 152) return a;
    const uint8_t sub = in.U8();
    if (sub == 160) {
        const uint16_t x = in.U16(), y = in.U16();
        if (in.Overrun() || !in.AtEnd()) return {"snowball throw: a cut or long request, ignored", {}};
        // A thrower has one ball in the air per number; numbers wrap past the ones still flying.
        if (flying_.size() >= 1000) return {"snowball throw: too many balls in the air, ignored", {}};
        while (flying_.count(nextId_) || nextId_ == 0) ++nextId_;
        // The limit of 1000 leaves numbers free, so the search above ends; 0 is skipped after the
        // counter wraps from 65535.
        const uint16_t id = nextId_++;
        flying_[id] = sender;
        a.relays.push_back({Thrown(sender, id, x, y), true, {}});
    } else if (sub == 161) {
        const uint16_t id = in.U16(), sx = in.U16(), sy = in.U16();
        const uint8_t check = in.U8();
        const int32_t named = in.I32();
        if (in.Overrun() || !in.AtEnd()) return {"snowball landing: a cut or long report, ignored", {}};
        const auto ball = flying_.find(id);
        if (ball == flying_.end() || ball->second != sender)
            return {"snowball landing: ball " + std::to_string(id) + " is not one this player has in the air, ignored", {}};
        flying_.erase(ball);
        // The report adds check to both coordinates: sx 1205 with check 5 is x 1200. The result
        // may be negative, hence the signed type.
        const int32_t x = sx - check, y = sy - check;
        // Stays 0 for a miss, which still bursts. For a landing at x 1200, the named character's x
        // must lie in 1095..1295.
        int32_t hit = 0;
        for (const Character& c : characters)
            if (named != 0 && c.id == named && c.id != sender && std::abs(c.x + 5 - x) <= HitReach && std::abs(c.y - 40 - y) <= HitReach)
                hit = named;
        a.relays.push_back({Burst(id, x, y, hit), true, {}});
    } else {
        return a;
    }
    for (const PracticeRelay& r : a.relays) a.log += (a.log.empty() ? "snowball sent: " : " | ") + PracticeHexBytes(r.message);
    return a;
}
