/*
 * Runs two dice games over raw requests: single-player bets settled in one step, and a team game
 * that keeps its state between messages. Request sorts by the type byte into Bets, Team and Leave.
 * NoteParty must have seen the join messages first, because a team table takes its players from
 * parties. A team round goes stake, confirmations, then a throw and a report from each player in
 * turn, and the last report settles the money. Balances are changed in place through the reference
 * that moneyOf_ returns.
 */
#include "devserver/practice_dice.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/bytes.h"

namespace {

std::string PdHex(std::string_view bytes) {
    std::string out;
    char b[4];
    // The unsigned loop variable keeps bytes above 127 from being sign-extended into eight hex
    // digits. Three characters and the terminator exactly fill the buffer.
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// The head values are ints because message codes such as 154 do not fit a signed char in a braced
// list; each is cut to one byte, while the second list is written as 32-bit values.
std::string PdMsg(std::initializer_list<int> head, std::initializer_list<int32_t> ints = {}) {
    std::string m;
    for (int b : head) m.push_back(static_cast<char>(b));
    for (int32_t v : ints) bytes::PutI32(m, v);
    return m;
}

// Indexed by the area, which is the sum minus 3: a sum of 10 is area 7 and pays 7 to 1, a sum of
// 18 is area 15 and pays 200 to 1.
constexpr int32_t PdTotalOdds[16] = {200, 60, 30, 20, 12, 8, 7, 7, 7, 7, 8, 12, 20, 30, 60, 200};
constexpr int32_t PdMaxStake = 10'000;

}  // namespace

uint8_t PracticeDice::Die() { return static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 6)(random_)); }

int64_t PracticeDice::AreaPayout(uint8_t area, int32_t stake, const std::array<uint8_t, 3>& d) {
    const int32_t sum = d[0] + d[1] + d[2];
    const bool triple = d[0] == d[1] && d[1] == d[2];
    bool won = false;
    int32_t odds = 1;
    // Areas 0 to 15 bet on an exact sum, and a triple counts here too: 1-1-1 wins both area 0 and
    // area 16.
    if (area < 16) {
        won = sum == area + 3;
        odds = PdTotalOdds[area];
    } else if (area < 22) {
        // Areas 16 to 21 name one triple each, from 16 for three ones to 21 for three sixes.
        won = triple && d[0] == area - 15;
        odds = 200;
    } else if (area == 22) {
        won = !triple && sum >= 4 && sum <= 10;  // small
    } else if (area == 23) {
        won = !triple && sum % 2 == 1;  // odd
    } else if (area == 24) {
        won = !triple && sum >= 11 && sum <= 17;  // big
    } else if (area == 25) {
        won = !triple && sum % 2 == 0;  // even
    }
    // The stake comes back on top of the odds, since the caller has already taken it off: 100 on
    // area 0 returns 20,100, and 100 on area 22 returns 200. The product is 64 bits wide.
    return won ? int64_t{stake} * (odds + 1) : 0;
}

void PracticeDice::NoteParty(const std::vector<PracticeRelay>& relays) {
    for (const PracticeRelay& r : relays) {
        if (r.message.size() < 10 || uint8_t(r.message[0]) != 47 || r.message[1] != 1) continue;
        const int32_t member = bytes::GetI32(r.message, 2), leader = bytes::GetI32(r.message, 6);
        // The entry is created even when nobody is added below, so a party found in the map may
        // still have no members.
        auto& members = parties[leader];
        if (member != leader && std::find(members.begin(), members.end(), member) == members.end() && members.size() < 6)
            members.push_back(member);
    }
}

// Finds the game by any of its players, not just the leader. The pointer goes into the games map
// and holds until that game is erased.
PracticeDice::TeamGame* PracticeDice::GameOf(int32_t id) {
    for (auto& [leader, g] : games)
        if (std::find(g.players.begin(), g.players.end(), id) != g.players.end()) return &g;
    return nullptr;
}

PracticeDice::Answer PracticeDice::Request(int32_t id, std::string_view request) {
    if (request.empty()) return {};
    const uint8_t type = uint8_t(request[0]);
    if (type == 126) return Bets(id, request);
    if (type == 135) return Team(id, request);
    if (type == 41) {
        if (GameOf(id)) return Leave(id, true);
        // A member leaving his party outside a game: the next team game goes without him.
        for (auto& [leader, members] : parties)
            if (auto at = std::find(members.begin(), members.end(), id); at != members.end()) {
                // Returning at once matters, as the erase invalidates the iterators of this member
                // list.
                members.erase(at);
                return {{}, "party left by " + std::to_string(id)};
            }
        return {};
    }
    if (type != 125) return {};
    if (request.size() != 2) return {{}, "dice request refused (length): " + PdHex(request)};
    switch (request[1]) {
    case 0: return Leave(id, false);
    case 1:
        npcTables[id] = true;
        return {{{PdMsg({154, 1}), false, {id}}}, "dice table opened: " + PdHex(request)};
    case 2: {
        const auto party = parties.find(id);
        // A leader who is alone has either no entry or an empty one, so both are tested.
        if (party == parties.end() || party->second.empty() || games.count(id))
            return {{}, "team dice refused (no party led, or a game runs): " + PdHex(request)};
        TeamGame g;
        g.leader = id;
        g.players.push_back(id);
        g.players.insert(g.players.end(), party->second.begin(), party->second.end());
        // The answer is built before the game is moved into the map, because it still reads
        // g.players.
        Answer a{{{PdMsg({154, 3}), false, g.players}}, "team dice opened for " + std::to_string(g.players.size()) + " players"};
        games[id] = std::move(g);
        return a;
    }
    default: return {{}, "dice request refused (code): " + PdHex(request)};
    }
}

PracticeDice::Answer PracticeDice::Bets(int32_t id, std::string_view request) {
    const std::string seen = PdHex(request);
    const size_t n = (request.size() - 1) / 3;
    if (!npcTables.count(id)) return {{}, "dice bets refused (no table): " + seen};
    // Each bet takes three bytes, and 26 is the number of areas, so a longer list would have to
    // repeat one.
    if ((request.size() - 1) % 3 != 0 || n == 0 || n > 26) return {{}, "dice bets refused (length): " + seen};
    std::set<uint8_t> areas;
    int64_t total = 0;
    std::vector<std::pair<uint8_t, int32_t>> bets;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t area = uint8_t(request[1 + 3 * i]);
        const int32_t stake = bytes::GetU16(request, 2 + 3 * i);
        // insert reports false for an area already in the set, which refuses a second bet on it.
        // The whole list is checked before any money moves, so one bad entry cancels all of them.
        if (area > 25 || !areas.insert(area).second || stake < 1 || stake > PdMaxStake)
            return {{}, "dice bets refused (area or stake): " + seen};
        total += stake;
        bets.push_back({area, stake});
    }
    uint32_t& money = moneyOf_(id);
    if (total > money) return {{}, "dice bets refused (money): " + seen};
    // A braced list is evaluated from left to right, so the three throws take the generator's
    // numbers in a fixed order.
    const std::array<uint8_t, 3> dice{Die(), Die(), Die()};
    // Worked in 64 bits and capped before it is stored. With 1,000 in hand, 100 on area 22 and 50
    // on area 0, dice 1-2-3 give 850 + 200 = 1,050.
    int64_t after = int64_t{money} - total;
    for (const auto& [area, stake] : bets) after += AreaPayout(area, stake, dice);
    after = std::min<int64_t>(after, 0xFFFFFFFF);
    money = static_cast<uint32_t>(after);
    std::string m = PdMsg({155, dice[0], dice[1], dice[2]}, {static_cast<int32_t>(static_cast<uint32_t>(after))});
    return {{{m, false, {id}}}, "dice bets " + seen + " -> " + PdHex(m)};
}

PracticeDice::Answer PracticeDice::Team(int32_t id, std::string_view request) {
    const std::string seen = PdHex(request);
    TeamGame* g = GameOf(id);
    if (!g || request.size() < 2) return {{}, "team dice refused (no game): " + seen};
    const uint8_t code = uint8_t(request[1]);
    const bool leader = id == g->leader;
    const auto all = [&](std::string m) { return PracticeRelay{std::move(m), false, g->players}; };
    Answer a{{}, "team dice " + seen};
    if (code == 1 || code == 5) {
        if (request.size() != 6 || !leader) return {{}, "team dice refused (stake): " + seen};
        const int32_t amount = bytes::GetI32(request, 2);
        if (amount <= 0 || uint32_t(amount) > moneyOf_(id)) return {{}, "team dice refused (stake amount): " + seen};
        // The leader's own confirmation is left out, since setting the stake confirms him
        // automatically and would otherwise block every later change.
        const bool anyConfirmed =
            std::any_of(g->confirmed.begin(), g->confirmed.end(), [&](auto& c) { return c.second && c.first != g->leader; });
        if (code == 1) {
            if (g->stake != 0) return {{}, "team dice refused (stake set): " + seen};
            g->stake = amount;
            g->confirmed[id] = true;
            // Only the first stake of a round comes this way; once it is set, the leader has to
            // use code 5.
            a.relays.push_back(all(PdMsg({171, 4}, {amount})));
        } else if (g->stake == 0 || anyConfirmed) {
            // A refused change is told to the leader alone and carries the amount he asked for,
            // not the stake that still stands.
            std::string no = PdMsg({171, 10, 0}, {amount});
            a.relays.push_back({no, false, {id}});
        } else {
            g->stake = amount;
            a.relays.push_back(all(PdMsg({171, 10, 1}, {amount})));
        }
        return a;
    }
    if (request.size() != 2) return {{}, "team dice refused (length): " + seen};
    if (code == 2) {
        // Reading confirmed with operator[] may leave a false entry behind, which is why other
        // places test the value and not just whether the key exists. Once the throwing order
        // exists, nobody can join the round.
        if (leader || g->stake == 0 || g->confirmed[id] || moneyOf_(id) < uint32_t(g->stake) || !g->order.empty())
            return {{}, "team dice refused (confirm): " + seen};
        g->confirmed[id] = true;
        a.relays.push_back(all(PdMsg({171, 1}, {id})));
        return a;
    }
    if (code == 3) {
        if (g->order.empty()) {
            // The leader starts the throwing once somebody has confirmed.
            const auto confirmedCount =
                std::count_if(g->confirmed.begin(), g->confirmed.end(), [](auto& c) { return c.second; });
            // Two confirmations mean the leader and at least one other player.
            if (!leader || confirmedCount < 2) return {{}, "team dice refused (start): " + seen};
            // The order follows players, where the leader comes first, so he has the first turn.
            // His starting request goes on below and is also his throw.
            for (int32_t p : g->players)
                if (g->confirmed[p]) g->order.push_back(p);
            g->turn = 0;
        }
        // A total already present means he has thrown but not yet reported, so he cannot throw
        // twice in one turn.
        if (g->order[g->turn] != id || g->totals.count(id)) return {{}, "team dice refused (not his turn): " + seen};
        const uint8_t d1 = Die(), d2 = Die();
        g->totals[id] = d1 + d2;
        std::string m = PdMsg({171, 3}, {id});
        m.push_back(char(d1));
        m.push_back(char(d2));
        a.relays.push_back(all(m));
        a.log += " -> " + PdHex(m);
        return a;
    }
    if (code == 4) {
        // The report must follow the player's own throw; only here does the turn move on, never in
        // the throw itself.
        if (g->order.empty() || g->order[g->turn] != id || !g->totals.count(id))
            return {{}, "team dice refused (report): " + seen};
        if (++g->turn < g->order.size()) {
            a.relays.push_back(all(PdMsg({171, 8})));
            a.relays.push_back({PdMsg({171, 6}), false, {g->order[g->turn]}});
            return a;
        }
        // Everyone has thrown: the highest total takes the pot; a tie gives every stake back.
        int32_t best = 0;
        for (auto& [p, t] : g->totals) best = std::max(best, t);
        // All holders of the best total are gathered: 9, 7 and 9 give two winners, which counts as
        // a tie and moves no money.
        std::vector<int32_t> winners;
        for (auto& [p, t] : g->totals)
            if (t == best) winners.push_back(p);
        for (int32_t p : g->order) {
            uint32_t& money = moneyOf_(p);
            if (winners.size() == 1) {
                // Stakes are not taken when they are confirmed, so the winner gains only the other
                // players' shares: with a stake of 500 and three throwers he gains 1,000.
                if (p == winners[0]) money += uint32_t(g->stake) * uint32_t(g->order.size() - 1);
                else money -= std::min<uint32_t>(money, uint32_t(g->stake));
            }
            a.relays.push_back({PdMsg({171, 5}, {int32_t(money)}), false, {p}});
        }
        a.relays.push_back(all(PdMsg({171, 9})));
        a.log += winners.size() == 1 ? " -> won by " + std::to_string(winners[0]) : " -> a tie";
        // The table stays open with the same players, but the next round needs a new stake and new
        // confirmations.
        g->stake = 0;
        g->confirmed.clear();
        g->totals.clear();
        g->order.clear();
        g->turn = 0;
        return a;
    }
    return {{}, "team dice refused (code): " + seen};
}

PracticeDice::Answer PracticeDice::Leave(int32_t id, bool teamLeave) {
    // Code 0 closes the single-player table first if there is one; only without it does the
    // request reach the team game. Type 41 leaves that table alone.
    if (!teamLeave && npcTables.erase(id)) return {{}, "dice table left"};
    TeamGame* g = GameOf(id);
    if (!g) return {{}, teamLeave ? "" : "dice leave without a table"};
    std::vector<int32_t> others;
    for (int32_t p : g->players)
        if (p != id) others.push_back(p);
    // Filled in before anything is removed, because g is no longer valid once the leader's game is
    // erased below.
    Answer a{{{PdMsg({171, 2}, {id}), false, others}}, "team dice left by " + std::to_string(id)};
    if (id == g->leader) {
        games.erase(g->leader);
        return a;
    }
    g->players.erase(std::find(g->players.begin(), g->players.end(), id));
    g->confirmed.erase(id);
    g->totals.erase(id);
    // Leaving just the table keeps him in the party, so the next team game includes him again.
    if (teamLeave) {
        auto& members = parties[g->leader];
        members.erase(std::remove(members.begin(), members.end(), id), members.end());
    }
    if (auto at = std::find(g->order.begin(), g->order.end(), id); at != g->order.end()) {
        const size_t index = size_t(at - g->order.begin());
        g->order.erase(at);
        // Removing an earlier thrower shifts the rest down by one. With order A, B, C and C to
        // throw at index 2, A leaving puts C at index 1.
        if (index < g->turn) --g->turn;
        else if (index == g->turn && g->turn < g->order.size()) a.relays.push_back({PdMsg({171, 6}), false, {g->order[g->turn]}});
    }
    return a;
}
