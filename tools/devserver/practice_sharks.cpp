/*
 * Runs the shark race room and its tables, turning requests of type 159 into messages of type 172.
 * A player moves through stages, each checked against shared state: owning a shark (owners),
 * entering the room (inRoom), sitting at a table (tables), then racing (races, one for each
 * table). Relay handles these steps, while ReadGameReport takes the training and feeding reports,
 * which touch only the progress counters. Due has to be called regularly: it stores the clock that
 * Relay starts races with, passes on race messages and frees a table once its race ends.
 */
#include "devserver/practice_sharks.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

constexpr uint8_t HorseAndShark = 172;
constexpr uint32_t MoneyCeiling = 6'000'000, CoinCeiling = 6000;

std::string SharkNews(uint8_t sub) { return std::string{char(HorseAndShark), static_cast<char>(sub)}; }

std::string SharkRecordBytes() {
    // The record has a fixed size with fixed offsets, and bytes not set below stay zero. The name
    // is a length byte followed by the text, and has to end before offset 17, where the shark id
    // sits.
    std::string r(74, '\0');
    const std::string name = "Finn";
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    r[17] = 1;                       // shark id
    for (size_t at = 21; at <= 24; ++at) r[at] = 40;  // strength, speed, stamina, burst
    r[25] = 60;                      // satiety
    r[26] = 1;                       // picture kind
    r[29] = 5;                       // free points
    return SharkNews(14) + r;
}

}  // namespace

int32_t PracticeSharks::TableOf(int32_t player) const {
    for (int32_t room = 1; room <= Rooms; ++room) {
        // Tables are numbered from 1, which leaves 0 to mean no table. Opening and joining both
        // refuse a player who already sits somewhere, so the first match is the only one.
        const auto& m = tables[static_cast<size_t>(room)].members;
        if (std::find(m.begin(), m.end(), player) != m.end()) return room;
    }
    return 0;
}

std::string PracticeSharks::RoomRecord(uint16_t room) const {
    const Table& t = tables[room];
    // Fourteen bytes in this order. The room list, the room's table update and the head of the
    // table block all use this same record, so a change here alters three messages.
    std::string r;
    bytes::PutU16(r, room);
    bytes::PutU8(r, t.running ? 1 : 0);
    bytes::PutI32(r, t.owner);
    bytes::PutU8(r, static_cast<uint8_t>(t.members.size()));
    bytes::PutU8(r, t.limit);
    bytes::PutU8(r, t.stakeKind);
    bytes::PutU32(r, t.stake);
    return r;
}

std::string PracticeSharks::TableBlock(uint16_t room) const {
    const Table& t = tables[room];
    std::string b = RoomRecord(room);
    // Five slots of 26 bytes are written whatever the number of members, and empty seats stay
    // zero; with the record in front the block has 144 bytes.
    for (size_t i = 0; i < 5; ++i) {
        std::string m(26, '\0');
        if (i < t.members.size()) {
            const int32_t id = t.members[i];
            std::string idBytes;
            bytes::PutI32(idBytes, id);
            m.replace(0, 4, idBytes);
            // The length of the name on the next line; the two have to change together.
            m[4] = 4;
            m.replace(5, 4, "Finn");
            m[21] = 1;  // one win
            // The host's flag stays 0, because a readiness request from the table's owner is
            // refused.
            m[25] = t.ready.count(id) ? 1 : 0;
        }
        b += m;
    }
    return b;
}

void PracticeSharks::TableChanged(uint16_t room, std::vector<PracticeRelay>& out) const {
    const Table& t = tables[room];
    // Two audiences get two views: the members the full block, everyone in the room the short
    // record. A table that has just closed has no members left, so only the room hears that it is
    // free.
    if (!t.members.empty()) out.push_back({SharkNews(29) + TableBlock(room), false, t.members});
    std::vector<int32_t> watchers(inRoom.begin(), inRoom.end());
    if (!watchers.empty()) out.push_back({SharkNews(25) + RoomRecord(room), false, watchers});
}

void PracticeSharks::Leave(int32_t player, std::vector<PracticeRelay>& out) {
    const int32_t room = TableOf(player);
    if (room == 0) return;
    Table& t = tables[static_cast<size_t>(room)];
    if (t.owner == player) {
        // The host's leaving closes the table for everybody else.
        std::vector<int32_t> others;
        // Collected before the reset below, which empties the member list.
        for (int32_t id : t.members)
            if (id != player) others.push_back(id);
        t = Table{};
        if (!others.empty()) out.push_back({SharkNews(30), false, others});
    } else {
        t.members.erase(std::remove(t.members.begin(), t.members.end(), player), t.members.end());
        t.ready.erase(player);
    }
    TableChanged(static_cast<uint16_t>(room), out);
}

std::vector<PracticeRelay> PracticeSharks::Gone(int32_t playerId) {
    std::vector<PracticeRelay> out;
    // Leave goes first, so the others at the table hear of it. Ownership is dropped as well, so
    // the player has to ask for the shark again before entering the room, while the training
    // progress is kept.
    Leave(playerId, out);
    inRoom.erase(playerId);
    owners.erase(playerId);
    return out;
}

std::vector<PracticeRelay> PracticeSharks::Relay(int32_t sender, std::string_view request) {
    bytes::Cursor c(request);
    if (c.U8() != 159) return {};
    const uint8_t sub = c.U8();
    std::vector<PracticeRelay> out;
    // Records the request and answers nothing. The checks run before any change to the tables, so
    // a refused request leaves them as they were. Requests of another type or sub-code return
    // empty without being recorded.
    const auto refuse = [&] {
        refused.emplace_back(request);
        return std::vector<PracticeRelay>{};
    };
    switch (sub) {
        case 8:
            // The shark is handed out once; a second request while the player still owns it is
            // refused.
            if (c.Remaining() != 0 || owners.count(sender)) return refuse();
            owners.insert(sender);
            return {{SharkRecordBytes(), false, {sender}}};
        case 19: {
            if (c.Remaining() != 0 || !owners.count(sender)) return refuse();
            inRoom.insert(sender);
            std::string list = SharkNews(23);
            std::string rooms;
            uint16_t count = 0;
            for (uint16_t room = 1; room <= Rooms; ++room)
                if (tables[room].owner != 0) rooms += RoomRecord(room), ++count;
            // The count stands in front of the records but is known only after the loop, so the
            // records are gathered in a string of their own first.
            bytes::PutU16(list, count);
            return {{list + rooms, false, {sender}}};
        }
        case 20:
            if (c.Remaining() != 0) return refuse();
            Leave(sender, out);
            inRoom.erase(sender);
            return out;
        default: break;
    }
    // Sub-codes outside the table range, among them the reports that ReadGameReport takes, and
    // requests from players not in the room are passed over silently, not refused.
    if (sub < 21 || sub > 27 || !inRoom.count(sender)) return {};
    // Handled before the room number is read, because this request carries none; the table is
    // found from the sender.
    if (sub == 26) {
        if (c.Remaining() != 0 || TableOf(sender) == 0) return refuse();
        requestsRead.emplace_back(request);
        Leave(sender, out);
        return out;
    }
    const uint16_t room = c.U16();
    // Must come before the table is indexed, since the number is the client's own.
    if (c.Overrun() || room < 1 || room > Rooms) return refuse();
    Table& t = tables[room];
    switch (sub) {
        case 21: {
            const uint8_t limit = c.U8(), kind = c.U8();
            const uint32_t stake = c.U32();
            // Kind 1 stakes money and kind 2 coins, each held to its ceiling and its purse; any
            // other kind yields false and is refused. A money stake of 7,000,000 fails on the
            // ceiling of 6,000,000 whatever the purse holds.
            const bool purseHolds = kind == 1 ? stake <= MoneyCeiling && stake <= Purse
                                              : kind == 2 && stake <= CoinCeiling && stake <= CoinPurse;
            if (c.Overrun() || c.Remaining() != 0 || t.owner != 0 || TableOf(sender) != 0 || limit < 2 ||
                limit > Rooms || !purseHolds)
                return refuse();
            // The host is the first member and stays first: joiners are appended, and removing the
            // host resets the whole table. The race relies on this order, giving the first lane
            // and the highest speed to the first member.
            t = Table{sender, limit, kind, stake, false, {sender}, {}};
            requestsRead.emplace_back(request);
            std::string opened = SharkNews(34);
            bytes::PutU16(opened, room);
            out.push_back({opened, false, {sender}});
            TableChanged(room, out);
            return out;
        }
        case 22:
            if (c.Remaining() != 0 || t.owner != sender) return refuse();
            requestsRead.emplace_back(request);
            Leave(sender, out);
            return out;
        case 23: {
            const uint8_t ready = c.U8();
            if (c.Overrun() || c.Remaining() != 0 || TableOf(sender) != room || t.owner == sender || t.running ||
                (ready != 1 && ready != 2))
                return refuse();
            requestsRead.emplace_back(request);
            if (ready == 1) t.ready.insert(sender);
            else t.ready.erase(sender);
            TableChanged(room, out);
            return out;
        }
        case 24: {
            const bool allReady = std::all_of(t.members.begin() + 1, t.members.end(),
                                              [&](int32_t id) { return t.ready.count(id) != 0; });
            if (c.Remaining() != 0 || t.owner != sender || t.members.size() < 2 || !allReady || t.running)
                return refuse();
            requestsRead.emplace_back(request);
            // From here until Due resets the table, joining, changing readiness and starting again
            // are refused.
            t.running = true;
            // The start time is the one Due last stored, not a fresh reading. If that was 10,000,
            // the first step falls due at 15,000.
            out.push_back({races[room].Start(t.members, now), false, t.members});
            TableChanged(room, out);
            return out;
        }
        case 25: {
            const bool purseHolds = t.stakeKind == 1 ? t.stake <= Purse : t.stake <= CoinPurse;
            if (c.Remaining() != 0 || t.owner == 0 || t.running || TableOf(sender) != 0 ||
                t.members.size() >= t.limit || !purseHolds)
                return refuse();
            requestsRead.emplace_back(request);
            // The joining order decides the lane, and with it the speed.
            t.members.push_back(sender);
            TableChanged(room, out);
            return out;
        }
        case 27: {
            const int32_t member = c.I32();
            if (c.Overrun() || c.Remaining() != 0 || t.owner != sender || member == sender || TableOf(member) != room)
                return refuse();
            requestsRead.emplace_back(request);
            t.members.erase(std::remove(t.members.begin(), t.members.end(), member), t.members.end());
            t.ready.erase(member);
            std::string kicked = SharkNews(35);
            bytes::PutU16(kicked, room);
            // The removed player is no longer a member and would miss the table block, so this
            // message tells them directly.
            out.push_back({kicked, false, {member}});
            TableChanged(room, out);
            return out;
        }
        default: return {};
    }
}

std::vector<PracticeRelay> PracticeSharks::Due(int64_t nowMs) {
    // Stored even when no race runs, because Relay takes the start time of the next race from it.
    now = nowMs;
    std::vector<PracticeRelay> out;
    for (uint16_t room = 1; room <= Rooms; ++room) {
        PracticeSharkRace& race = races[room];
        if (!race.Running()) continue;
        for (std::string& m : race.Due(nowMs)) out.push_back({std::move(m), false, race.Members()});
        // Asked again on purpose: the call above clears the running state once it has produced the
        // results, and only then is the table freed.
        if (race.Running()) continue;
        // The race is over: its players are back in the world, the table is free again.
        for (int32_t id : race.Members()) inRoom.erase(id);
        // The racers left the room set just before this, so the update reaches only those still in
        // the room. A racer has to enter again before opening or joining a table.
        tables[room] = Table{};
        TableChanged(room, out);
    }
    return out;
}

PracticeSharks::GameReport PracticeSharks::ReadGameReport(int32_t sender, std::string_view request) {
    bytes::Cursor c(request);
    if (c.U8() != 159) return {};
    const uint8_t sub = c.U8();
    if (sub < 9 || sub > 15 || sub == 12) return {};
    GameReport r;
    const std::string bytesText = bytes::Hex(request);
    Progress& p = progress[sender];
    // Every report has its one fixed length; anything else is refused as a real server would.
    const size_t body = sub == 11 || sub == 14 || sub == 15 ? 1 : 0;
    if (c.Remaining() != body || !owners.count(sender)) {
        refused.emplace_back(request);
        r.log = "shark game report refused: " + bytesText;
        return r;
    }
    const uint8_t value = body ? c.U8() : 0;
    // Reads the training total at the moment of the call, so the counters have to be updated
    // before the reply is built.
    const auto progressReply = [&](uint8_t code, uint8_t counter) {
        std::string m = SharkNews(code);
        bytes::PutU16(m, p.training);
        bytes::PutU8(m, counter);
        bytes::PutU8(m, 5);
        return m;
    };
    switch (sub) {
        case 9: p.bombs = 0; r.log = "shark training started: " + bytesText; break;
        case 10: ++p.bombs; r.log = "shark training bomb touched: " + bytesText; break;
        case 11:
            p.trained = static_cast<uint8_t>(p.trained + 1);
            // A lower count earns more: 3 adds 7, while 10 or above adds nothing. The casts wrap
            // the counters, so the one-byte trained count goes from 255 back to 0.
            p.training = static_cast<uint16_t>(p.training + (value < 10 ? 10 - value : 0));
            r.log = "shark training count " + std::to_string(value) + " (" + std::to_string(p.bombs) +
                    " bombs reported): " + bytesText;
            r.replies.push_back(progressReply(15, p.trained));
            break;
        case 13: p.eaten = 0; r.log = "shark feeding started: " + bytesText; break;
        case 14:
            // The length was right but the kind is not. Returning here skips the final line, so
            // the report is listed as refused and not also as read.
            if (value < 1 || value > 4) {
                refused.emplace_back(request);
                r.log = "shark game report refused: " + bytesText;
                return r;
            }
            ++p.eaten;
            r.log = "shark feeding ate kind " + std::to_string(value) + ": " + bytesText;
            break;
        case 15:
            p.played = static_cast<uint8_t>(p.played + 1);
            r.log = "shark feeding score " + std::to_string(value) + ": " + bytesText;
            // The score itself is only logged. The reply carries the training total, which feeding
            // does not change, and the number of feeding games played.
            r.replies.push_back(progressReply(19, p.played));
            break;
        default: break;
    }
    requestsRead.emplace_back(request);
    return r;
}
