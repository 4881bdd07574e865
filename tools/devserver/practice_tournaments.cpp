/*
 * Turns one client message into the relays to send back, and keeps the team table, prize box and
 * log that such messages change. Answer branches on the first byte: 2 to 4 are chat lines that may
 * end in the script command, 155 carries queries and hero-role messages, 49 changes teams or
 * prizes. Query replies are built from fixed values and what the client sent, and go to the sender
 * alone, while a team change ends in the whole roster for everyone. A message that fails a check
 * gets an empty list and leaves teams and prizes as they were.
 */
#include "devserver/practice_tournaments.h"

#include <algorithm>
#include <bit>

namespace {

char B(int v) { return static_cast<char>(v); }
// Low byte first, as ReadWord expects it: 11001 (0x2AF9) becomes F9 2A.
std::string Word(uint16_t v) { return {B(v & 0xFF), B(v >> 8)}; }
// The bytes are made unsigned before they are joined, or one of 0x80 and above could sign-extend
// and spoil the other half. The caller must have checked that at + 1 lies inside the message.
uint16_t ReadWord(std::string_view m, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
}
std::string Field(std::string_view s) { return B(static_cast<int>(s.size())) + std::string(s); }
// The eight bytes of the double, lowest first; shifting the bits keeps that order the same on any
// host.
std::string DateField(double d) {
    const auto bits = std::bit_cast<uint64_t>(d);
    std::string s;
    for (int i = 0; i < 8; ++i) s += B(static_cast<int>(bits >> (8 * i) & 0xFF));
    return s;
}
// Always 1 + width bytes: the length byte counts the text after cutting, and zeros fill the rest.
// "abc" at width 8 gives 3, the three letters and five zeros.
std::string Padded(std::string_view s, size_t width) {
    std::string r = Field(s.substr(0, width));
    r.resize(1 + width, '\0');
    return r;
}
PracticeRelay To(int32_t id, std::string m) { return {std::move(m), false, {id}}; }
PracticeRelay ToAll(std::string m) { return {std::move(m), true, {}}; }

}  // namespace

PracticeTournaments& ThePracticeTournaments() {
    static PracticeTournaments t;
    return t;
}

PracticeTournaments::PracticeTournaments() { prizes = {{11001, 3}, {11002, 1}, {12020, 2}}; }

// Free teams and empty member slots are written as well, so a team's place in the message gives
// its number. Each team takes 9 + 10 * 17 = 179 bytes, and the 20 teams with the two type bytes
// make 3582.
std::string PracticeTournaments::Roster() const {
    std::string m{B(169), B(170)};
    for (const PracticeChampionTeam& t : teams) {
        m += Padded(t.password, 8);
        for (const std::string& member : t.members) m += Padded(member, 16);
    }
    return m;
}

// No count is sent; four bytes per prize follow the type bytes, so the three starting prizes make
// 14 bytes.
std::string PracticeTournaments::PrizeList() const {
    std::string m{B(169), B(175)};
    for (const Prize& p : prizes) m += Word(p.item) + Word(p.count);
    return m;
}

std::vector<PracticeRelay> PracticeTournaments::Answer(int32_t id, const std::string& name, std::string_view m) {
    while (!m.empty() && (m[0] == 2 || m[0] == 3 || m[0] == 4) && m.back() == '\0') m.remove_suffix(1);
    // Only chat lines lose their trailing zeros above, because in other messages a final zero can
    // be data, such as the high byte of a prize count.
    if (m.size() < 2) return {};
    const auto type = static_cast<uint8_t>(m[0]);
    const auto sub = static_cast<uint8_t>(m[1]);
    const std::string_view tail = m.substr(2);
    std::vector<PracticeRelay> out;
    if (type >= 2 && type <= 4) {
        const std::string_view cmd = PracticeTournamentCommand;
        // The command has to end the line with at least one byte before it; what stands in front
        // is not looked at.
        if (m.size() <= cmd.size() || m.substr(m.size() - cmd.size()) != cmd) return {};
        log.push_back("tournament script");
        out.push_back(To(id, std::string{B(169), B(1)} + "PRACTICE01" + "KEY0000001"));
        out.push_back(To(id, Roster()));
        out.push_back(To(id, PrizeList()));
        std::string entrants{B(169), B(21)};
        entrants += std::string{B(id & 0xFF), B(id >> 8 & 0xFF), B(id >> 16 & 0xFF), B(id >> 24 & 0xFF), 0};
        out.push_back(To(id, entrants));
        return out;
    }
    if (type == 155) {
        switch (sub) {
            case 3: {  // division, kind, name
                if (tail.size() < 2 || tail[0] < 1 || tail[0] > 3 || tail[1] < 1 || tail[1] > 4) return {};
                const int kind = tail[1];
                const std::string player(tail.substr(2));
                // Kinds 2 and 4 need a name, 1 and 3 must come without one. Comparing the two
                // truths refuses both mismatches: kind 2 with no name gives true == true, kind 1
                // with a name false == false.
                if ((kind == 2 || kind == 4) == player.empty()) return {};
                std::string d;
                if (kind == 1) d = Field("rival") + DateField(PracticeTournamentDate) + DateField(0);
                if (kind == 2) d = Field(player) + DateField(PracticeTournamentDate) + "rival";
                if (kind == 3) d = Field("first") + Field("second");
                if (kind == 4) d = Field(player) + std::string{3, 1, 2, 0};
                log.push_back("individual query " + std::to_string(kind));
                out.push_back(To(id, std::string{B(169), B(5), 0, B(kind)} + d));
                break;
            }
            case 4: {  // edition, optional division
                if (tail.size() != 2 && tail.size() != 3) return {};
                const uint16_t edition = ReadWord(tail, 0);
                // Edition 0 is refused; the division is checked when present but does not alter
                // the answer.
                if (edition == 0 || (tail.size() == 3 && (tail[2] < 1 || tail[2] > 3))) return {};
                log.push_back("edition query " + std::to_string(edition));
                out.push_back(To(id, std::string{B(169), B(6)} + Word(PracticeTournamentHeld) + Word(edition) + Field("champion")));
                break;
            }
            case 7: {  // sect, kind, name
                if (tail.size() < 3 || tail[2] < 1 || tail[2] > 3) return {};
                const uint16_t sect = ReadWord(tail, 0);
                const int kind = tail[2];
                const std::string player(tail.substr(3));
                // Here kind 1 must come without a name, and kinds 2 and 3 need one.
                if ((kind != 1) == player.empty()) return {};
                std::string d = kind == 3 ? Field(player) + std::string{2, 1} : Field(kind == 1 ? "rival" : player) + DateField(PracticeTournamentDate);
                log.push_back("sect query " + std::to_string(sect) + " " + std::to_string(kind));
                out.push_back(To(id, std::string{B(169), B(8)} + Word(sect) + B(kind) + d));
                break;
            }
            case 13: {  // 5: the own team's members; 6 + a name: another team's
                const bool own = tail.size() == 1 && tail[0] == 5;
                const bool other = tail.size() > 1 && tail[0] == 6;
                if (!own && !other) return {};
                log.push_back(own ? "own hero team" : "other hero team");
                out.push_back(To(id, std::string{B(169), B(own ? 18 : 19)} + Field(name) + Field("partner")));
                break;
            }
            case 15: {  // the role taken: every entrant's table follows (22)
                // Read as unsigned, so a byte such as 200 is refused instead of passing the limit
                // as a negative number.
                if (tail.size() != 1 || static_cast<uint8_t>(tail[0]) > 36) return {};
                const auto role = static_cast<uint8_t>(tail[0]);
                rolesChosen.push_back(role);
                log.push_back("hero role " + std::to_string(role));
                out.push_back(To(id, std::string{B(169), B(22), B(id & 0xFF), B(id >> 8 & 0xFF), B(id >> 16 & 0xFF),
                                                 B(id >> 24 & 0xFF), B(role)}));
                break;
            }
            case 19:
                if (!tail.empty()) return {};
                log.push_back("hero role choice ended");
                break;
            default: return {};
        }
        return out;
    }
    if (type != 49) return {};
    const auto listed = [&](const PracticeChampionTeam& t) {
        return std::find(t.members.begin(), t.members.end(), name) != t.members.end();
    };
    // A player may be in one team at a time, so both founding and joining test this first.
    const bool anywhere = std::any_of(teams.begin(), teams.end(), listed);
    switch (sub) {
        case 'f': {
            // The password may be empty; its limit of 8 is the width Roster gives it, so none is
            // cut on the way out.
            if (tail.size() > 8 || anywhere || name.empty()) return {};
            // An empty captain slot is what marks a team as free.
            auto free = std::find_if(teams.begin(), teams.end(), [](const PracticeChampionTeam& t) { return t.members[0].empty(); });
            if (free == teams.end()) return {};
            *free = {std::string(tail), {name}};
            log.push_back("team founded");
            break;
        }
        case 'g': {
            if (tail.empty() || tail.size() > 9 || anywhere || name.empty()) return {};
            const int k = static_cast<uint8_t>(tail[0]);
            if (k < 1 || k > 20) return {};
            PracticeChampionTeam& t = teams[static_cast<size_t>(k - 1)];
            // The client counts teams from 1, the array from 0. The captain test matters because a
            // free team's empty password would otherwise match a join sent without one.
            if (t.members[0].empty() || t.password != tail.substr(1)) {
                log.push_back("join refused");
                return {};
            }
            // The first empty slot is taken, which also fills gaps left by members who went.
            auto slot = std::find(t.members.begin(), t.members.end(), std::string());
            if (slot == t.members.end()) return {};
            *slot = name;
            log.push_back("joined team " + std::to_string(k));
            break;
        }
        case 'h': {
            if (tail.size() != 1) return {};
            const int k = static_cast<uint8_t>(tail[0]);
            if (k < 1 || k > 20 || !listed(teams[static_cast<size_t>(k - 1)])) return {};
            PracticeChampionTeam& t = teams[static_cast<size_t>(k - 1)];
            // A captain who leaves dissolves the team, password included, and so frees its place
            // in the table. Any other member leaves a gap, and the rest keep their slots.
            if (t.members[0] == name) t = {};
            else std::replace(t.members.begin(), t.members.end(), name, std::string());
            log.push_back("left team " + std::to_string(k));
            break;
        }
        case 'j': {
            if (tail.size() != 5 || tail[0] != 1) return {};
            const uint16_t item = ReadWord(tail, 1), count = ReadWord(tail, 3);
            auto p = std::find_if(prizes.begin(), prizes.end(), [&](const Prize& e) { return e.item == item; });
            // Asking for more than is left is refused whole, not cut down to the rest.
            if (p == prizes.end() || count == 0 || count > p->count) return {};
            p->count = static_cast<uint16_t>(p->count - count);
            // A used-up prize leaves the list, so PrizeList never shows a count of 0. The erase
            // invalidates p, which is why the log line below uses item and count.
            if (p->count == 0) prizes.erase(p);
            log.push_back("took out " + std::to_string(count) + " of " + std::to_string(item));
            out.push_back(To(id, prizes.empty() ? std::string{B(169), B(176)} : PrizeList()));
            return out;
        }
        default: return {};
    }
    // Reached only after a team was founded, joined or left; the prize case has already returned
    // its own answer.
    out.push_back(ToAll(Roster()));
    return out;
}
