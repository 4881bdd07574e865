#include "devserver/practice_battle_script.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/bytes.h"
#include "devserver/practice_battle_bodies.h"
#include "devserver/practice_scene.h"

namespace {

// The other fighters of the scripted battles (players the scene does not show) and the unit that fights
// beside them: units-table slot 10, the data kit's roaming monster (NPC 1000).
constexpr int32_t PsRival = 900011, PsJoinShort = 900012, PsJoinLongA = 900013, PsJoinLongB = 900014,
                  PsLongRoster = 900015;
constexpr int32_t PsUnit = 100000000 + 10 * 100000 + 1000;
constexpr uint32_t PsGuardianNumber = 1002, PsPortalNumber = 1003;
constexpr uint16_t PsGuardianItem = 40421;

const auto PsMessage = &PracticeBody;
const auto PsByte = &PracticePutByte;
const auto PsSceneEntry = &PracticeSceneEntry;
const auto PsBattleStart = &PracticeServerBattleStart;
// 235: the other clients compute the NPC units.
std::string PsHost() { return PracticeHostFlag(false); }

using PsPlaced = PracticePlaced;
const auto PsRoster = &PracticeRoster;

// 219, players join: records of 12 bytes (8-bit status mask) or 13 (16-bit).
std::string PsJoin(const std::vector<PsPlaced>& entries, bool longForm) {
    std::string m = PsMessage(219);
    PsByte(m, static_cast<uint32_t>(entries.size()));
    for (const PsPlaced& e : entries) {
        bytes::PutI32(m, e.id);
        PsByte(m, e.camp);
        bytes::PutI32(m, e.life);
        bytes::PutU16(m, e.label);
        if (longForm) bytes::PutU16(m, e.statuses);
        else PsByte(m, e.statuses);
    }
    return m;
}

// 211 (a fighter) and 212 (a unit) walk to a cell; the move style only when given.
std::string PsWalk(uint8_t type, int32_t id, uint8_t row, uint8_t column, int style = -1) {
    std::string m = PsMessage(type);
    bytes::PutI32(m, id);
    PsByte(m, row);
    PsByte(m, column);
    if (style >= 0) PsByte(m, static_cast<uint32_t>(style));
    return m;
}

// 227: a combatant put on a cell, facing.
std::string PsPlace(int32_t id, uint8_t row, uint8_t column, uint8_t facing) {
    std::string m = PsMessage(227);
    bytes::PutI32(m, id);
    PsByte(m, row);
    PsByte(m, column);
    PsByte(m, facing);
    return m;
}

// Count-free record lists: each record an id and a value of `width` bytes (or more fields).
const auto PsIdBytes = &PracticeIdBytes;

std::string PsIdValues(uint8_t type, const std::vector<std::pair<int32_t, int32_t>>& records) {
    std::string m = PsMessage(type);
    for (const auto& [id, value] : records) {
        bytes::PutI32(m, id);
        bytes::PutI32(m, value);
    }
    return m;
}

// 213: the pace list (interval, move range per combatant).
std::string PsPace(const std::vector<std::array<int32_t, 3>>& records) {
    std::string m = PsMessage(213);
    bytes::PutU16(m, static_cast<uint16_t>(records.size()));
    for (const auto& r : records) {
        bytes::PutI32(m, r[0]);
        PsByte(m, static_cast<uint32_t>(r[1]));
        PsByte(m, static_cast<uint32_t>(r[2]));
    }
    return m;
}

// 215: a combatant starts an action aimed at a cell.
std::string PsAction(int32_t id, uint8_t kind, int32_t skill, uint8_t row, uint8_t column, uint8_t facing) {
    std::string m = PsMessage(215);
    bytes::PutI32(m, id);
    PsByte(m, kind);
    PsByte(m, 0);  // action byte
    bytes::PutI32(m, skill);
    PsByte(m, 1);  // skill area
    PsByte(m, row);
    PsByte(m, column);
    PsByte(m, 0);  // no second cell
    PsByte(m, 0);
    PsByte(m, facing);
    return m;
}

// 225: statuses, each value sent 30,000 up.
std::string PsStatuses(const std::vector<std::array<int32_t, 3>>& records) {
    std::string m = PsMessage(225);
    for (const auto& r : records) {
        bytes::PutI32(m, r[0]);
        PsByte(m, static_cast<uint32_t>(r[1]));
        bytes::PutU16(m, static_cast<uint16_t>(r[2] + 30000));
    }
    return m;
}

// 228: an item lying on a cell.
std::string PsCellItem(uint8_t row, uint8_t column, uint16_t item) {
    std::string m = PsMessage(228);
    PsByte(m, row);
    PsByte(m, column);
    bytes::PutU16(m, item);
    return m;
}

// 123: the own money (attribute 60), flagged unsigned.
std::string PsMoney(uint32_t money) {
    std::string m = PsMessage(123);
    PsByte(m, 60);
    PsByte(m, 1);
    bytes::PutU32(m, money);
    return m;
}

}  // namespace

PracticeStream PracticeScriptedStream(int32_t ownId, uint16_t scene, uint16_t x, uint16_t y) {
    PracticeStream s;
    const auto at = [&s](uint32_t frame, std::vector<std::string> messages) {
        s.push_back({frame, std::move(messages)});
    };
    // 1. The escape line of battle 9601 (mode 13): camp 1 leaves on row 85, columns 61 to 70.
    at(0, {PsBattleStart(ownId, 13, PracticeScriptNumber, scene), PsHost(),
           PsRoster({{ownId, 1, 6, 4, 6, 100}, {PsRival, 2, 6, 9, 2, 100}}, false)});
    at(5, {PsPlace(ownId, 85, 65, 4)});
    at(8, {PsWalk(211, PsRival, 7, 9)});
    at(20, PsSceneEntry(PracticeSupplyField, 100, 100));

    // 2. The guardian of mode 11: its item on a cell, the own fighter put on it, another fighter's walk.
    at(30, {PsBattleStart(ownId, 11, PsGuardianNumber, PracticeSupplyField), PsHost(),
            PsRoster({{ownId, 1, 6, 4, 6, 100}, {PsRival, 2, 6, 9, 2, 100}}, false)});
    at(33, {PsCellItem(8, 4, PsGuardianItem)});
    at(35, {PsPlace(ownId, 8, 4, 4)});
    at(38, {PsWalk(211, PsRival, 6, 8)});
    at(50, PsSceneEntry(PracticeSupplyField, 100, 100));

    // 3. The supply-field portal of camp 2 (row 38, column 67), after every other message of the list.
    at(60, {PsBattleStart(ownId, 1, PsPortalNumber, PracticeSupplyField), PsHost(),
            PsRoster({{ownId, 2, 6, 4, 6, 100}, {PsRival, 1, 6, 9, 2, 100}, {PsUnit, 1, 8, 9, 2, 60}}, false)});
    at(62, {PsPace({{ownId, 20, 4}, {PsRival, 30, 3}, {PsUnit, 40, 2}})});
    at(64, {PsJoin({{PsJoinShort, 1, 0, 0, 0, 80, 7, 0x01}}, false)});
    at(66, {PsJoin({{PsJoinLongA, 2, 0, 0, 0, 90, 0, 0x0102}, {PsJoinLongB, 1, 0, 0, 0, 70, 3, 0}}, true)});
    at(68, {PsRoster({{PsLongRoster, 1, 9, 9, 2, 120, 0, 0x0004, 150}}, true)});
    at(70, {PsMessage(198)});
    at(72, {PsWalk(211, PsRival, 7, 8, 1)});
    at(74, {PsWalk(212, PsUnit, 8, 7)});
    at(76, {PsAction(PsRival, 2, 100101, 6, 4, 6)});
    // The money rises by 250 taels during the battle; the life values after it carry the notice.
    std::string life = PsMessage(216);
    PsByte(life, 0);  // a byte the client does not read
    for (const auto& [id, value] : std::vector<std::pair<int32_t, int32_t>>{{ownId, 90}, {PsRival, 50}, {PsUnit, 30}}) {
        bytes::PutI32(life, id);
        bytes::PutI32(life, value);
    }
    const auto& attrs = ThePracticeRole().attrs;
    const auto money = attrs.find(60);
    at(78, {PsMoney(static_cast<uint32_t>(money == attrs.end() ? 0 : money->second) + 250), life});
    at(80, {PsIdBytes(222, {{PsRival, 2}})});
    at(81, {PsMessage(223)});
    at(82, {PsIdValues(224, {{ownId, 10}, {PsRival, 20}})});
    at(83, {PsStatuses({{PsRival, 3, 1}, {ownId, 10, 0}})});
    at(84, {PsIdBytes(214, {{PsJoinShort, 2}, {PsUnit, 2}})});
    at(86, {PsPlace(ownId, 38, 67, 2)});
    at(88, {PsIdBytes(231, {{ownId, 3}, {PsRival, 5}})});
    at(90, {PsWalk(211, PsRival, 6, 9)});
    at(92, {PsWalk(211, PsLongRoster, 9, 8)});
    at(110, PsSceneEntry(scene, x, y));
    return s;
}

std::string PracticeReplayFile(const PracticeStream& frames) {
    std::string out(PracticeReplayMagic);
    uint32_t count = 0;
    for (const PracticeStreamFrame& f : frames) count += f.messages.empty() ? 0 : 1;
    bytes::PutU32(out, count);
    for (const PracticeStreamFrame& f : frames) {
        if (f.messages.empty()) continue;
        bytes::PutU32(out, f.frame);
        // A frame or message beyond the format's 16-bit counts is cut at them (the server sends none).
        const size_t n = std::min<size_t>(f.messages.size(), 0xFFFF);
        bytes::PutU16(out, static_cast<uint16_t>(n));
        for (size_t i = 0; i < n; ++i) {
            const std::string& m = f.messages[i];
            const size_t length = std::min<size_t>(m.size(), 0xFFFF);
            bytes::PutU16(out, static_cast<uint16_t>(length));
            out.append(m, 0, length);
        }
    }
    return out;
}

bool WritePracticeReplayFile(const std::string& path, const PracticeStream& frames) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    const std::string bytes = PracticeReplayFile(frames);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
