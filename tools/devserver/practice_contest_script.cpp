/*
 * Builds the contest messages as byte strings and plays the event battle back over time. PcSub
 * opens each type-169 body, and the small writers add the fields. PracticeContestBattle lays the
 * battle out as frames; StartPracticeContest stores them in a PracticeContestRun and returns frame
 * 0, after which PracticeContestDue must be called again and again to release the rest as they
 * fall due. PracticeContestMessages makes the outside-battle set in one go, and
 * PracticeContestRequest tells which of the two a chat line asks for.
 */
#include "devserver/practice_contest_script.h"

#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_battle_bodies.h"
#include "devserver/practice_battle_script.h"
#include "devserver/practice_battle_siege.h"
#include "devserver/practice_emotes.h"

namespace {

// A type-169 body with its sub-code.
std::string PcSub(uint8_t sub) {
    std::string m = PracticeBody(169);
    PracticePutByte(m, sub);
    return m;
}

// Writes an id and one byte per record. No count goes in front, so the number of records shows
// only in the length of the message.
std::string PcIdByte(uint8_t sub, const std::vector<std::pair<int32_t, uint8_t>>& records) {
    std::string m = PcSub(sub);
    for (const auto& [id, b] : records) {
        bytes::PutI32(m, id);
        PracticePutByte(m, b);
    }
    return m;
}

std::string PcU16(uint8_t sub, uint16_t v) {
    std::string m = PcSub(sub);
    bytes::PutU16(m, v);
    return m;
}

// 169/25: the marked cells (column, row as 16-bit values).
std::string PcMarks(const std::vector<PracticeContestCell>& cells) {
    std::string m = PcSub(25);
    // Column goes before row here, the reverse of the struct's member order, so the cell {7, 5}
    // (row 7, column 5) is written as 5, then 7.
    for (const PracticeContestCell c : cells) {
        bytes::PutU16(m, c.column);
        bytes::PutU16(m, c.row);
    }
    return m;
}

// 169/26: one cell's mark put (1) or cleared (0); column before row.
std::string PcMarkOne(uint8_t op, PracticeContestCell c) {
    std::string m = PcSub(26);
    PracticePutByte(m, op);
    bytes::PutU16(m, c.column);
    bytes::PutU16(m, c.row);
    return m;
}

// 169/72: the holder's camp, then (id, life) per building; 169/73: (id, life) per building.
std::string PcBuildings(uint8_t sub, const std::vector<std::pair<size_t, int32_t>>& lives) {
    std::string m = PcSub(sub);
    // Sub-code 72 alone carries the holder byte; with 73 the records start right after the
    // sub-code.
    if (sub == 72) PracticePutByte(m, PracticeSiegeHolder);
    for (const auto& [slot, life] : lives) {
        // Callers name buildings by their slot in the siege layout; the message needs the
        // building's id, so the slot is translated here.
        bytes::PutI32(m, PracticeSiegeId(slot));
        bytes::PutI32(m, life);
    }
    return m;
}

// 228: items lying on cells (row, column, item).
std::string PcCellItems(const std::vector<std::pair<PracticeContestCell, uint16_t>>& items) {
    std::string m = PracticeBody(228);
    for (const auto& [c, item] : items) {
        // Unlike the marks of 169/25, a cell here is row first and one byte per coordinate.
        PracticePutByte(m, c.row);
        PracticePutByte(m, c.column);
        bytes::PutU16(m, item);
    }
    return m;
}

// 213: the pace list (id, interval, move range), which puts the fighters on the field.
std::string PcPace(const std::vector<std::pair<int32_t, uint8_t>>& records) {
    std::string m = PracticeBody(213);
    // This list does have a count in front, 16 bits wide.
    bytes::PutU16(m, static_cast<uint16_t>(records.size()));
    for (const auto& [id, interval] : records) {
        bytes::PutI32(m, id);
        PracticePutByte(m, interval);
        // The move range is the same 3 for every fighter; only the interval varies by record.
        PracticePutByte(m, 3);
    }
    return m;
}

}  // namespace

std::vector<PracticeContestCell> PracticeContestMarks() { return {{5, 5}, {6, 6}, {7, 5}}; }

// Frames must be added in ascending order, because PracticeContestDue stops at the first one that
// is not yet due. The first entry must be frame 0, since StartPracticeContest sends it at once
// without looking at its number.
std::vector<PracticeContestFrame> PracticeContestBattle(int32_t ownId, uint16_t scene) {
    std::vector<PracticeContestFrame> s;
    const auto at = [&](uint32_t frame, std::vector<std::string> messages) { s.push_back({frame, std::move(messages)}); };
    // The other two fighters are shown in the scene first: the roster's players are the scene's.
    at(0, {PracticePlayerInView(PracticeContestMate, scene, 130, 300), PracticePlayerInView(PracticeContestRival, scene, 170, 300),
           PracticeServerBattleStart(ownId, 11, PracticeContestBattleNumber, scene), PracticeHostFlag(false),
           PracticeRoster({{ownId, 1, PracticeContestOwnCell.row, PracticeContestOwnCell.column, 6, 100},
                           {PracticeContestMate, 1, PracticeContestMateCell.row, PracticeContestMateCell.column, 6, 100},
                           {PracticeContestRival, 2, PracticeContestRivalCell.row, PracticeContestRivalCell.column, 2,
                            100}},
                          false)});
    at(1, {PcPace({{ownId, 20}, {PracticeContestMate, 25}, {PracticeContestRival, 30}})});
    at(2, {PcCellItems({{PracticeContestGuardianOneCell, PracticeContestGuardianOne},
                        {PracticeContestGuardianTwoCell, PracticeContestGuardianTwo}})});
    at(3, {PcMarks(PracticeContestMarks())});
    // Follows the full list of frame 3, so the client has one cell added to marks it already
    // holds.
    at(4, {PcMarkOne(1, PracticeContestAddedMark)});
    // Poison captions (31: 28 shows "4"; 43: 20 shows "4"), a phase change and the labels.
    at(5, {PcIdByte(31, {{ownId, 28}, {PracticeContestRival, 29}}), PcIdByte(43, {{PracticeContestMate, 20}}),
           PcIdByte(45, {{PracticeContestRival, 1}})});
    // Each label travels in a message of its own, although the writer could put both records into
    // one.
    at(6, {PcIdByte(191, {{ownId, PracticeContestOwnLabel}}),
           PcIdByte(191, {{PracticeContestRival, PracticeContestRivalLabel}})});
    std::string scores = PcSub(32);
    bytes::PutI32(scores, PracticeContestScoreOwn);
    bytes::PutI32(scores, PracticeContestScoreOther);
    std::string eventBytes = PcSub(130);
    PracticePutByte(eventBytes, PracticeContestEventBytes[0]);
    PracticePutByte(eventBytes, PracticeContestEventBytes[1]);
    at(7, {scores, eventBytes, PcU16(152, PracticeContestKills), PcU16(200, PracticeContestPicks)});
    // Every building of the siege layout starts the list with life 35, whatever the number of
    // pieces.
    std::vector<std::pair<size_t, int32_t>> all;
    for (size_t slot = 0; slot < PracticeSiegePieces().size(); ++slot) all.push_back({slot, 35});
    at(9, {PcBuildings(72, all)});
    // Changes the lives set in frame 9: slot 3 drops from 35 to 0 and falls, while slot 0 goes
    // from 35 to 20 and stands.
    at(11, {PcBuildings(73, {{PracticeContestFallenSlot, 0}, {0, 20}})});
    return s;
}

// The remainder keeps the last eight decimal digits and the format pads shorter ids with zeros, so
// a non-negative id gives exactly ten bytes: 900041 becomes "qm00900041", and 123456789 becomes
// "qm23456789".
std::string PracticeContestAccount(int32_t ownId) {
    char text[16];
    std::snprintf(text, sizeof text, "qm%08d", static_cast<int>(ownId % 100000000));
    return text;
}

// Computed from the id alone, so the same id gives the same password on each call and nothing has
// to be stored.
std::string PracticeContestPassword(int32_t ownId) {
    // Ten letters that differ from character to character; a practice match has nothing to protect.
    std::string p;
    // The multiplication spreads neighbouring ids apart. It is done unsigned because wrapping past
    // 32 bits is intended here and is well defined only for unsigned values.
    uint32_t v = static_cast<uint32_t>(ownId) * 2654435761u;
    // Each step takes a letter from the upper 16 bits, as the low bits of such a generator repeat
    // after short cycles. An upper half of 40000 leaves 12 after division by 26, which is 'm'.
    for (int i = 0; i < 10; ++i, v = v * 1103515245u + 12345u) p.push_back(static_cast<char>('a' + (v >> 16) % 26));
    return p;
}

// Pairs of item and count: two of 40421 and five of 33731.
std::vector<PracticeContestPrize> PracticeContestPrizes() { return {{40421, 2}, {33731, 5}}; }

std::string PracticeContestReward() {
    std::string reward = PcSub(44);
    bytes::PutI32(reward, PracticeContestMoney);
    bytes::PutI32(reward, PracticeContestBank);
    return reward;
}

// The order of the vector is the order of sending. The race depends on it: the lineup (81)
// introduces the runner ids that 84 and 85 refer to.
std::vector<std::string> PracticeContestMessages(int32_t ownId) {
    std::vector<std::string> out;
    std::string signUp = PcSub(1);
    // Account and password are joined with no length or separator, so both must keep their fixed
    // ten bytes or the border between them shifts.
    signUp += PracticeContestAccount(ownId);
    signUp += PracticeContestPassword(ownId);
    out.push_back(signUp);

    out.push_back(PracticeContestReward());
    std::string prizes = PcSub(175);
    // Four bytes per prize, item before count, with no number of prizes in front.
    for (const PracticeContestPrize p : PracticeContestPrizes()) {
        bytes::PutU16(prizes, p.item);
        bytes::PutU16(prizes, p.count);
    }
    out.push_back(prizes);

    std::string flag = PcSub(99);
    PracticePutByte(flag, 1);
    out.push_back(flag);
    std::string city = PcSub(100);
    for (uint8_t b : {PracticeContestCitySide, PracticeContestCityPhase, PracticeContestCityState}) PracticePutByte(city, b);
    out.push_back(city);

    // The race: seven runners (id, speed, lane 1..7), the own one in its lane among the horses.
    std::string lineup = PcSub(81);
    for (uint8_t lane = 1; lane <= 7; ++lane) {
        // Horse ids are the base plus the lane, so lane 1 is 100000002 and lane 7 is 100000008.
        // Lane 3 belongs to the player, which leaves 100000004 unused.
        bytes::PutI32(lineup, lane == PracticeContestLane ? ownId : PracticeContestHorse + lane);
        PracticePutByte(lineup, PracticeContestSpeed);
        PracticePutByte(lineup, lane);
    }
    out.push_back(lineup);
    std::string energy = PcSub(82);
    PracticePutByte(energy, PracticeContestEnergy);
    out.push_back(energy);
    std::string lane = PcSub(83);
    PracticePutByte(lane, PracticeContestLane);
    out.push_back(lane);
    std::string sprint = PcSub(84);
    // The sprint names the runner by id, not by lane, and gives it speed 5 where the lineup gave
    // 2.
    bytes::PutI32(sprint, ownId);
    PracticePutByte(sprint, PracticeContestSprint);
    out.push_back(sprint);
    std::string leaders = PcSub(85);
    // The two horses are those of lanes 1 and 2, so all three ids occur in the lineup above.
    for (int32_t id : {ownId, PracticeContestHorse + 1, PracticeContestHorse + 2}) bytes::PutI32(leaders, id);
    PracticePutByte(leaders, 1);
    out.push_back(leaders);
    // Another player's runner walks on (nobody the client shows: it moves nothing).
    std::string move = PcSub(86);
    bytes::PutI32(move, PracticeContestMate);
    for (uint16_t v : {100, 200, 400, 200}) bytes::PutU16(move, v);
    out.push_back(move);
    return out;
}

int PracticeContestRequest(std::string_view chatRequest) {
    while (!chatRequest.empty() && chatRequest.back() == '\0') chatRequest.remove_suffix(1);
    // A request made only of zero bytes is empty by now, and the type byte below must not be read
    // from it.
    if (chatRequest.empty()) return 0;
    const auto type = static_cast<uint8_t>(chatRequest[0]);
    if (type < 2 || type > 4) return 0;
    const auto endsWith = [&](std::string_view tail) {
        // The strict comparison demands at least one byte before the command, so the type byte is
        // never matched as part of the text.
        return chatRequest.size() > tail.size() && chatRequest.substr(chatRequest.size() - tail.size()) == tail;
    };
    // Neither command is a suffix of the other ("#contestbattle" does not end in "#contest"), so
    // the order of these two tests does not matter.
    if (endsWith(PracticeContestBattleCommand)) return 2;
    if (endsWith(PracticeContestCommand)) return 1;
    return 0;
}

// Takes exactly five bytes: 155, 26, the character, the side and a closing byte. The first is
// compared as unsigned because 155 would be negative in a signed char.
std::optional<std::string> ReadPracticeDuelChoice(std::string_view m) {
    if (m.size() != 5 || static_cast<uint8_t>(m[0]) != 155 || m[1] != 26) return std::nullopt;
    const auto who = static_cast<uint8_t>(m[2]), side = static_cast<uint8_t>(m[3]), last = static_cast<uint8_t>(m[4]);
    if (who >= 1 && who <= 21 && (side == 1 || side == 2) && last == 1)
        return "duel event choice: character " + std::to_string(who) + " of side " + std::to_string(side);
    // Suitors are numbered on from the 21 characters: 41 is logged as 22 and 42 as 23.
    if ((who == 41 || who == 42) && side == 1 && last == 2) return "duel event choice: suitor " + std::to_string(who - 19);
    return std::nullopt;
}

// Replaces whatever the run held, so starting again during a battle restarts it from the
// beginning. `now` must not be negative, as a negative start time means that no battle is running.
std::vector<std::string> StartPracticeContest(PracticeContestRun& run, int32_t ownId, uint16_t scene, int64_t now) {
    run.frames = PracticeContestBattle(ownId, scene);
    run.startedAt = now;
    // Frame 0 is returned below, so the due frames begin with the second entry.
    run.next = 1;
    return run.frames.front().messages;
}

// Compares times instead of counting calls, so a late call returns all overdue frames together, in
// order. With 20 ms frames, frame 11 is due 220 ms after the start. The product is 64-bit like the
// clock values.
std::vector<std::string> PracticeContestDue(PracticeContestRun& run, int64_t now) {
    std::vector<std::string> out;
    if (run.startedAt < 0) return out;
    while (run.next < run.frames.size() &&
           now >= run.startedAt + int64_t(run.frames[run.next].frame) * PracticeFrameMs) {
        for (const std::string& m : run.frames[run.next].messages) out.push_back(m);
        ++run.next;
    }
    // Once the last frame is out, the reset sets the start time back to -1, and later calls return
    // at the first test.
    if (run.next >= run.frames.size()) run = {};
    return out;
}
