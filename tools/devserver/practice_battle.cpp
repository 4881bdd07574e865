#include "devserver/practice_battle.h"

#include "base/bytes.h"

#include <utility>

namespace {
constexpr uint16_t PbHall = 103, PbSideRoom = 104;
constexpr uint16_t PbWolf = 0;
// The wolf's NPC number (the data kit's roaming monster); the battle is numbered after it.
constexpr uint32_t PbWolfNumber = 1000;
// The side room's event battle: its number and the event object that names it, and its two NPCs.
constexpr uint32_t PbEventNumber = 1001;
constexpr uint16_t PbEventObject = 1;
// The two fighters the watcher looks on at.
constexpr int32_t PbWatchedA = 900001, PbWatchedB = 900002;
// A unit's id names its units-table slot: 100,000,000 + slot x 100,000 + the NPC number.
constexpr int32_t PbUnitId(int32_t slot, int32_t npc) { return 100000000 + slot * 100000 + npc; }

// One record of the short roster form (20 bytes).
struct PbRosterEntry {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, column = 0, facing = 0;
    int32_t life = 0;
};

std::string PbRoster(const std::vector<PbRosterEntry>& entries) {
    std::string m(1, char(220));
    bytes::PutU16(m, static_cast<uint16_t>(entries.size()));
    for (const PbRosterEntry& e : entries) {
        bytes::PutI32(m, e.id);
        m.push_back(static_cast<char>(e.camp));
        m.push_back(static_cast<char>(e.row));
        m.push_back(static_cast<char>(e.column));
        m.push_back(static_cast<char>(e.facing));
        bytes::PutI32(m, e.life);
        bytes::PutU16(m, 0);  // label number
        m.push_back(0);       // status mask
        m.push_back(0);       // not aboard
        bytes::PutI32(m, 0);  // no owner
    }
    return m;
}

std::string PbStart(uint16_t entryCode, uint32_t number, uint8_t sideByte, uint8_t participation, uint16_t scene,
                    uint16_t eventObject) {
    std::string m(1, char(209));
    bytes::PutU16(m, entryCode);
    bytes::PutU32(m, number);
    m.push_back(1);  // started by the server
    m.push_back(1);  // own side
    m.push_back(static_cast<char>(sideByte));
    m.push_back(1);  // mode 1, a battle in an interior
    m.push_back(0);  // camp option
    m.push_back(static_cast<char>(participation));
    bytes::PutU32(m, static_cast<uint32_t>(scene) * 100);  // battleground: map number x 100 in an interior
    bytes::PutU32(m, 0);
    bytes::PutU16(m, eventObject);
    bytes::PutU16(m, 0);  // no enemy object
    return m;
}

std::string PbHost(bool drives) { return std::string{char(235), char(drives ? 1 : 0)}; }

}  // namespace

std::vector<std::string> PracticeBattleStart(PracticeBattleKind kind, int32_t ownId, uint16_t scene) {
    const auto entryCode = static_cast<uint16_t>(ownId & 0xFFFF);
    switch (kind) {
        case PracticeBattleKind::Computed:
            // The side byte 0 sets the fight against the NPC the battle is numbered after.
            return {PbStart(entryCode, PbWolfNumber, 0, 0, scene, 0), PbHost(true),
                    PbRoster({{ownId, 1, 6, 4, 6, 100}, {PbUnitId(10, PbWolfNumber), 2, 6, 9, 2, 60}})};
        case PracticeBattleKind::Event:
            return {PbStart(entryCode, PbEventNumber, 0, 0, scene, PbEventObject), PbHost(true),
                    PbRoster({{ownId, 1, 7, 3, 6, 100},
                              {PbUnitId(0, PbEventNumber), 2, 5, 9, 2, 40},
                              {PbUnitId(1, PbEventNumber), 2, 9, 9, 2, 40}})};
        case PracticeBattleKind::Watched:
            // A watcher (participation kind 6) is on no side and in no roster; another client computes.
            return {PbStart(entryCode, PbEventNumber + 1, 1, 6, scene, 0), PbHost(false),
                    PbRoster({{PbWatchedA, 1, 6, 4, 6, 100}, {PbWatchedB, 2, 6, 9, 2, 100}})};
    }
    return {};
}

std::vector<std::string> AnswerWolfCatch(int32_t ownId, uint16_t scene, const std::string& message) {
    bytes::Cursor in(message);
    const uint8_t type = in.U8();
    const uint16_t id = in.U16();
    if (in.Overrun() || type != 130) return {};
    if (scene == PbHall && id == PbWolf) return PracticeBattleStart(PracticeBattleKind::Computed, ownId, scene);
    if (scene == PbSideRoom && id == 0) return PracticeBattleStart(PracticeBattleKind::Event, ownId, scene);
    if (scene == PbSideRoom && id == 1) return PracticeBattleStart(PracticeBattleKind::Watched, ownId, scene);
    return {};
}

std::optional<PracticeBattleOpening> ReadBattleOpening(const std::string& message) {
    bytes::Cursor in(message);
    PracticeBattleOpening o;
    o.type = in.U8();
    switch (o.type) {
        case 217: {
            o.entryCode = in.U16();
            in.U8();  // check byte
            if (in.Overrun()) return std::nullopt;
            const size_t cellBytes = message.size() - 4;
            // y and x of each cell: an odd tail or more cells than a battlefield has is no exit list.
            if (cellBytes % 2 != 0 || cellBytes / 2 > 251u * 251u) return std::nullopt;
            o.cells = static_cast<uint16_t>(cellBytes / 2 > 0xFFFF ? 0xFFFF : cellBytes / 2);
            break;
        }
        case 210:
            o.entryCode = in.U32();
            o.cells = in.U8();
            if (in.Overrun() || message.size() != 6) return std::nullopt;
            break;
        case 218: {
            const uint32_t sum = in.U32();
            o.units = in.U8();
            in.U8();  // check byte
            // An entry is id, camp, row, column, tag and the 16-bit entry value: ten bytes, though the
            // layout's total says nine; either whole size is taken.
            const size_t entries = message.size() - 7;
            if (in.Overrun() || (entries != size_t(o.units) * 9 && entries != size_t(o.units) * 10))
                return std::nullopt;
            uint32_t counted = 0;
            for (size_t i = 5; i < message.size(); ++i) counted += static_cast<uint8_t>(message[i]);
            if (counted != sum) return std::nullopt;
            break;
        }
        case 219:
            o.openingByte = in.U8();
            if (in.Overrun() || message.size() != 2) return std::nullopt;
            break;
        case 238:
            in.U8();  // check byte
            if (in.Overrun() || message.size() != 2) return std::nullopt;
            break;
        default: return std::nullopt;
    }
    return o;
}

void NotePracticeBattle(PracticeBattle& battle, const std::string& sent, int64_t now, uint16_t scene, uint16_t x,
                        uint16_t y) {
    if (sent.empty() || static_cast<uint8_t>(sent[0]) != 209) return;
    battle.endsAt = now + PracticeBattleMs;
    battle.scene = scene;
    battle.x = x;
    battle.y = y;
    battle.openings.clear();
}

bool NoteBattleOpening(PracticeBattle& battle, const std::string& message) {
    if (battle.endsAt < 0) return false;
    const std::optional<PracticeBattleOpening> o = ReadBattleOpening(message);
    if (!o) return false;
    // A client that repeats its opening gains nothing: the list stays as short as one opening.
    if (battle.openings.size() < 8) battle.openings.push_back(o->type);
    return true;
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

void SchedulePracticeBattle(PracticeBattle& battle, std::vector<std::string> start, int64_t at) {
    battle.start = std::move(start);
    battle.startsAt = at;
}

std::vector<std::string> DuePracticeBattle(PracticeBattle& battle, int64_t now) {
    if (battle.startsAt < 0 || now < battle.startsAt) return {};
    battle.startsAt = -1;
    return std::exchange(battle.start, {});
}
