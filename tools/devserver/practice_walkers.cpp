#include "devserver/practice_walkers.h"

#include <cmath>

#include "base/bytes.h"
#include "devserver/practice_followers.h"
#include "devserver/practice_world.h"
#include "devserver/wire_devserver.h"
#include "platform/codepage.h"

namespace {

// One 12-byte entry of the move message.
void PutMove(std::string& out, int32_t id, std::pair<uint16_t, uint16_t> from, std::pair<uint16_t, uint16_t> to) {
    bytes::PutI32(out, id);
    bytes::PutU16(out, from.first);
    bytes::PutU16(out, from.second);
    bytes::PutU16(out, to.first);
    bytes::PutU16(out, to.second);
}

}  // namespace

std::string ViewEntryBytes(uint16_t x, uint16_t y, uint8_t direction, const std::string& gbkName, uint8_t figure,
                           uint8_t speedLevel) {
    std::string e;
    bytes::PutU16(e, x);
    bytes::PutU16(e, y);
    bytes::PutU8(e, direction);
    PutFixedText(e, gbkName, 16);
    PutFixedText(e, "", 16);           // nickname
    bytes::PutU16(e, 0);          // sect
    bytes::PutU16(e, 0);          // organisation
    bytes::PutU16(e, 0);          // team
    bytes::PutU8(e, figure);      // face
    bytes::PutU8(e, figure);
    e.append(6, '\0');            // worn items
    bytes::PutU16(e, 2000 + 100); // standing
    e.append(5, '\0');            // red name, status flags, sect role, title
    bytes::PutU16(e, 0);          // cargo
    bytes::PutU8(e, 0);           // glow
    bytes::PutU16(e, 0);          // companion
    PutFixedText(e, "", 10);
    bytes::PutU16(e, 0);          // pet
    PutFixedText(e, "", 10);
    bytes::PutU8(e, speedLevel);
    return e;
}

PracticeWalkers::PracticeWalkers() {
    // Laid out on the open country 1000: open ground west of the mountain wall (x 1440..1487) and the
    // road through its passage (y 1008..1199); the start scene shows them on the same routes.
    walkers_ = {
        {20001, "游侠", 1, {{600, 600}, {1200, 600}, {1200, 900}, {600, 900}}},
        {20002, "书生", 2, {{800, 1100}, {1700, 1100}}},
        {20003, "剑客", 3, {{400, 1300}, {1300, 800}}},
    };
}

int64_t PracticeWalkers::LegMs(const PracticeWalker& w) const {
    const auto [ax, ay] = w.route[w.leg];
    const auto [bx, by] = w.route[(w.leg + 1) % w.route.size()];
    const double d = std::hypot(double(bx) - ax, double(by) - ay);
    // A little rest at every point, and time to spare so the client's copy arrives first.
    return static_cast<int64_t>(d * 2000.0 / PixelsPer2000Ms) + 1500;
}

std::pair<uint16_t, uint16_t> PracticeWalkers::Position(const PracticeWalker& w, int64_t nowMs) const {
    const auto [ax, ay] = w.route[w.leg];
    const auto [bx, by] = w.route[(w.leg + 1) % w.route.size()];
    const double d = std::hypot(double(bx) - ax, double(by) - ay);
    const double walked = double(nowMs - w.legStart) * PixelsPer2000Ms / 2000.0;
    if (d <= 0 || walked >= d) return {bx, by};
    if (walked <= 0) return {ax, ay};
    return {static_cast<uint16_t>(ax + (bx - ax) * walked / d), static_cast<uint16_t>(ay + (by - ay) * walked / d)};
}

std::string PracticeWalkers::InViewMessage(uint16_t map, int64_t nowMs) const {
    std::string m(1, char(48));
    for (const PracticeWalker& w : walkers_) {
        const auto [x, y] = Position(w, nowMs);
        bytes::PutI32(m, w.id);
        bytes::PutU16(m, map);
        std::string entry = ViewEntryBytes(x, y, 4, platform::Utf8ToGbk(w.name), w.figure, SpeedLevel);
        PutWalkerFollowers(entry, PracticeWalkerFollowers(w.id));
        m += entry;
    }
    return m;
}

std::string PracticeWalkers::CurrentMoves(int64_t nowMs) const {
    std::string m(1, char(6));
    for (const PracticeWalker& w : walkers_) {
        PutMove(m, w.id, Position(w, nowMs), w.route[(w.leg + 1) % w.route.size()]);
    }
    return m;
}

std::string PracticeWalkers::Step(int64_t nowMs) {
    std::string m(1, char(6));
    for (PracticeWalker& w : walkers_) {
        if (nowMs - w.legStart < LegMs(w)) continue;
        w.leg = (w.leg + 1) % w.route.size();
        w.legStart = nowMs;
        PutMove(m, w.id, w.route[w.leg], w.route[(w.leg + 1) % w.route.size()]);
    }
    return m.size() > 1 ? m : std::string();
}

// The server's side: only clients standing in the start scene or the open country see the walkers.

namespace {
bool InStartScene(uint16_t scene) { return scene == 0 || scene == ThePracticeWorld().scene || scene == 1000; }
}  // namespace

void DevServer::ShowWalkers(Session& s) {
    if (!s.inWorld || !InStartScene(s.scene)) return;
    Send(s, s.codec.Encode(walkers_.InViewMessage(s.scene != 0 ? s.scene : ThePracticeWorld().scene, now_)));
    Send(s, s.codec.Encode(walkers_.CurrentMoves(now_)));
}

void DevServer::StepWalkers() {
    const std::string moves = walkers_.Step(now_);
    if (moves.empty()) return;
    for (auto& s : sessions_)
        if (!s->closed && s->inWorld && InStartScene(s->scene)) Send(*s, s->codec.Encode(moves));
}
