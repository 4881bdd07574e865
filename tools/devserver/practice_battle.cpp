#include "devserver/practice_battle.h"

#include "base/bytes.h"

#include <utility>

namespace {
constexpr uint16_t PbHall = 103;
constexpr uint16_t PbWolf = 0;
// The wolf's NPC number (the data kit's roaming monster); the battle is numbered after it.
constexpr uint32_t PbWolfNumber = 1000;
}  // namespace

std::vector<std::string> AnswerWolfCatch(int32_t ownId, uint16_t scene, const std::string& message) {
    bytes::Cursor in(message);
    const uint8_t type = in.U8();
    const uint16_t id = in.U16();
    if (in.Overrun() || type != 130 || scene != PbHall || id != PbWolf) return {};
    std::string m(1, char(209));
    bytes::PutU16(m, static_cast<uint16_t>(ownId & 0xFFFF));  // entry code
    bytes::PutU32(m, PbWolfNumber);                           // battle number
    m.push_back(1);  // started by the server
    m.push_back(1);  // own side
    m.push_back(0);  // side byte: the side that fights an NPC
    m.push_back(1);  // mode 1, a battle in an interior
    m.push_back(0);  // camp option
    m.push_back(0);  // participation kind: a fighter
    bytes::PutU32(m, static_cast<uint32_t>(scene) * 100);  // battleground: map number x 100 in an interior
    bytes::PutU32(m, 0);
    bytes::PutU16(m, 0);  // no event object
    bytes::PutU16(m, 0);
    return {m};
}

void NotePracticeBattle(PracticeBattle& battle, const std::string& sent, int64_t now, uint16_t scene, uint16_t x,
                        uint16_t y) {
    if (sent.empty() || static_cast<uint8_t>(sent[0]) != 209) return;
    battle.endsAt = now + PracticeBattleMs;
    battle.scene = scene;
    battle.x = x;
    battle.y = y;
}

std::vector<std::string> EndPracticeBattle(PracticeBattle& battle, int64_t now) {
    if (battle.endsAt < 0 || now < battle.endsAt) return {};
    battle.endsAt = -1;
    std::string entry(1, char(8));
    bytes::PutU16(entry, battle.scene);
    bytes::PutU16(entry, battle.x);
    bytes::PutU16(entry, battle.y);
    bytes::PutU8(entry, 4);  // facing down
    return {entry, std::string(1, char(49))};
}

void SchedulePracticeBattle(PracticeBattle& battle, std::string start, int64_t at) {
    battle.start = std::move(start);
    battle.startsAt = at;
}

std::vector<std::string> DuePracticeBattle(PracticeBattle& battle, int64_t now) {
    if (battle.startsAt < 0 || now < battle.startsAt) return {};
    battle.startsAt = -1;
    return {std::exchange(battle.start, std::string())};
}
