/*
 * Runs the founding of sects and the life of organisations, turning requests into relays and
 * keeping all state in memory. A sect takes three steps in order: 31 opens a vote, 32 from another
 * player settles it, and 1 with a name founds the sect if the vote was won. Organisations are
 * founded directly, then grow by an invitation (78) and its answer (79), and shrink by expulsion
 * (80). Seats give officers their rank, and that rank decides who may recruit, expel or set rules.
 */
#include "devserver/practice_sects.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "base/gbk.h"
#include "text/gbbig5.h"

namespace {

constexpr uint8_t SectRequest = 161;
constexpr uint8_t SectNews = 191;
constexpr size_t NameLimit = 8;

std::string PsNews(uint8_t sub) { return std::string{char(SectNews), static_cast<char>(sub)}; }

}  // namespace

std::string PracticeSectBytes(std::string_view bytes) {
    std::string out;
    char hex[4];
    // The unsigned type keeps bytes from 0x80 up from being sign-extended, which would print more
    // than two digits. The buffer holds two digits, the space and the end mark.
    for (unsigned char c : bytes) {
        std::snprintf(hex, sizeof hex, "%02x ", c);
        out += hex;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

std::vector<PracticeRelay> PracticeSects::Relay(int32_t senderId, std::string_view request,
                                                const std::vector<int32_t>& others) {
    bytes::Cursor c(request);
    if (c.U8() != SectRequest) return {};
    const uint8_t sub = c.U8();
    if (c.Overrun()) return {};
    if (sub == 31) {
        // A player whose vote is open, or won and not yet used, cannot start another.
        if (c.Remaining() != 0 || voting.count(senderId)) return {};
        requestsRead.emplace_back(request);
        // In voting, no entry means no application, false a vote still open and true a vote won.
        voting[senderId] = false;
        // emplace leaves an existing entry alone, so the starting sum is given once and later
        // calls read what is left.
        const uint32_t held = money.emplace(senderId, StartingMoney).first->second;
        std::string told{char(82)};
        bytes::PutU32(told, held);
        bytes::PutI64(told, 0);
        std::string ask = PsNews(38);
        bytes::PutI32(ask, senderId);
        return {{told, false, {senderId}}, {ask, false, others}};
    }
    if (sub == 32) {
        const int32_t founder = c.I32();
        const uint8_t answer = c.U8();
        if (c.Overrun() || c.Remaining() != 0 || answer > 1 || founder == senderId) return {};
        const auto it = voting.find(founder);
        // Once the vote is won, further ballots are ignored.
        if (it == voting.end() || it->second) return {};
        requestsRead.emplace_back(request);
        // One real ballot settles the vote, since the scripted voters are added to it at once.
        const uint16_t votes = static_cast<uint16_t>(answer + ScriptedVoters);
        it->second = votes >= VotesNeeded;
        // A lost vote removes the entry, so the founder can apply again with request 31.
        if (!it->second) voting.erase(it);
        std::string vote = PsNews(41);
        bytes::PutI32(vote, senderId);
        bytes::PutU8(vote, answer);
        // This message carries the real ballot alone, 0 or 1; the two below carry the total with
        // the scripted votes.
        bytes::PutU16(vote, answer);
        std::string count = PsNews(40);
        bytes::PutI32(count, senderId);
        bytes::PutU16(count, votes);
        std::string result = PsNews(39);
        bytes::PutU16(result, votes);
        return {{vote, false, {founder}}, {count, false, {founder}}, {result, false, {founder}}};
    }
    if (sub == 1) {
        const std::string_view name = c.Rest();
        const auto it = voting.find(senderId);
        // Needs a won vote and a name of 1 to 8 bytes. On failure the won vote stays, so the
        // founder can send another name.
        if (it == voting.end() || !it->second || name.empty() || name.size() > NameLimit) return {};
        requestsRead.emplace_back(request);
        voting.erase(it);
        uint32_t& held = money.emplace(senderId, StartingMoney).first->second;
        // Stops at 0, because the unsigned subtraction would wrap when less than the price is
        // held.
        held = held < FoundingPrice ? 0 : held - FoundingPrice;
        const Sect sect{nextSect_++, senderId, std::string(name)};
        sects.push_back(sect);
        std::string founded = PsNews(1);
        bytes::PutI32(founded, senderId);
        bytes::PutU16(founded, sect.id);
        bytes::PutU8(founded, 1);
        founded += sect.name;
        return {{founded, true, {}}};
    }
    return {};
}

// ---- organisations ----

namespace {

constexpr size_t OrgSheetBytes = 1807, OrgNameLimit = 16, OrgRuleLimit = 100;

// The length travels in one byte, so text must not exceed 255 bytes; the callers stay within 16
// for names and 100 for rules.
void PutText8(std::string& out, std::string_view text) {
    out += static_cast<char>(text.size());
    out += text;
}

// A text inside a fixed field of 1 + capacity bytes.
void PutField(std::string& sheet, size_t offset, std::string_view text, size_t capacity) {
    // Overwrites n bytes with n bytes, so the sheet keeps its size and later offsets hold. The
    // sheet must already be full length and zeroed.
    const size_t n = std::min(text.size(), capacity);
    sheet[offset] = static_cast<char>(n);
    sheet.replace(offset + 1, n, text.substr(0, n));
}

}  // namespace

// The pointer leads into the orgs vector and may dangle after a push_back.
PracticeOrgs::Org* PracticeOrgs::OrgOf(int32_t player) {
    for (Org& o : orgs)
        if (std::find(o.members.begin(), o.members.end(), player) != o.members.end()) return &o;
    return nullptr;
}

std::vector<std::string> PracticeOrgs::Greeting(int32_t player, std::string_view account) {
    // Searching backwards from position 0 tests for a prefix: "orgleader2" passes, "myorgleader"
    // does not.
    if (account.rfind("orgleader", 0) != 0) return {};
    Org* own = OrgOf(player);
    if (!own) {
        Org o;
        o.id = nextOrg_++;
        o.name = "\xc1\xb7\xcf\xb0\xb0\xef";  // 练习帮
        // The founder takes seat 0 with rank 1 and is listed in members as well, because OrgOf
        // searches only that list.
        o.seats[0] = player;
        o.ranks[0] = 1;
        o.members.push_back(player);
        // Rule texts travel in Big5: the client's rule editor converts them to GB in the simplified
        // display and back before sending, so they are held in Big5 as well.
        o.rules[0] = GbToBig5("守信"_gbk);
        o.rules[1] = GbToBig5("助人"_gbk);
        orgs.push_back(std::move(o));
        own = &orgs.back();
    }
    // A player who already belongs to an organisation without holding seat 0 gets no greeting.
    if (own->seats[0] != player) return {};
    std::string founded{char(79)};
    bytes::PutI32(founded, player);
    bytes::PutU16(founded, own->id);
    founded += own->name;
    return {founded};
}

// Gives 0 without an organisation, the seat's rank for an officer and 5 for a member without a
// seat.
uint8_t PracticeOrgs::RankOf(int32_t player) {
    Org* o = OrgOf(player);
    if (!o) return 0;
    for (size_t s = 0; s < o->seats.size(); ++s)
        if (o->seats[s] == player) return o->ranks[s];
    return 5;
}

std::vector<PracticeRelay> PracticeOrgs::Relay(int32_t senderId, std::string_view request,
                                               const std::map<int32_t, std::string>& names) {
    bytes::Cursor c(request);
    const uint8_t type = c.U8();
    if (c.Overrun()) return {};
    // Keeps the request in refused and returns no relay, so the sender is not told.
    auto refuse = [&]() -> std::vector<PracticeRelay> {
        refused.emplace_back(request);
        return {};
    };
    auto nameOf = [&names](int32_t id) {
        const auto it = names.find(id);
        return it == names.end() ? std::string() : it->second;
    };
    Org* own = OrgOf(senderId);
    switch (type) {
        case 69: {  // founding: the name as the rest
            const std::string_view name = c.Rest();
            if (own || name.empty() || name.size() > 20) return refuse();
            requestsRead.emplace_back(request);
            Org o;
            o.id = nextOrg_++;
            o.name = std::string(name);
            o.seats[0] = senderId;
            o.ranks[0] = 1;
            o.members.push_back(senderId);
            orgs.push_back(std::move(o));
            std::string founded{char(79)};
            bytes::PutI32(founded, senderId);
            // The id is read from the stored copy, as o has been moved from.
            bytes::PutU16(founded, orgs.back().id);
            founded += name;
            return {{founded, true, {}}};
        }
        case 78: {  // recruiting: the recruit's id
            const int32_t recruit = c.I32();
            if (c.Overrun() || c.Remaining() != 0 || !own) return refuse();
            const uint8_t rank = RankOf(senderId);
            // Ranks 1 to 4 may recruit. The recruit must appear in names and belong to no
            // organisation.
            if (rank < 1 || rank > 4 || !names.count(recruit) || OrgOf(recruit)) return refuse();
            requestsRead.emplace_back(request);
            // A newer invitation replaces the older one, so only the last inviter's id is accepted
            // in the answer.
            invitedBy[recruit] = senderId;
            std::string sheet(OrgSheetBytes, '\0');
            PutField(sheet, 0, own->name, 20);
            // The sheet's layout is fixed: the name takes bytes 0 to 20, 15 seats of 17 bytes
            // reach 276, the figures take 16 bytes up to 292, and 15 rules of 101 bytes end at
            // 1807.
            for (size_t s = 0; s < 15; ++s) PutField(sheet, 21 + 17 * s, nameOf(own->seats[s]), OrgNameLimit);
            std::string figures;
            bytes::PutI32(figures, static_cast<int32_t>(own->members.size()));
            bytes::PutI32(figures, static_cast<int32_t>(own->id));
            bytes::PutI64(figures, 0);
            sheet.replace(276, figures.size(), figures);
            for (size_t r = 0; r < 15; ++r) PutField(sheet, 292 + 101 * r, own->rules[r], OrgRuleLimit);
            std::string invitation{char(84)};
            bytes::PutI32(invitation, senderId);
            return {{invitation + sheet, false, {recruit}}};
        }
        case 79: {  // the answer: 1 yes or 0 no, the inviter's id; or 7 alone, the list of all members
            const uint8_t answer = c.U8();
            if (answer == 7 && c.Remaining() == 0) {
                // Officers only, as the command panel and the expel window ask it; the list's reply
                // message is not one this server knows, so the request is only read.
                const uint8_t rank = RankOf(senderId);
                if (!own || rank < 1 || rank > 4) return refuse();
                requestsRead.emplace_back(request);
                return {};
            }
            const int32_t inviter = c.I32();
            const auto it = invitedBy.find(senderId);
            if (c.Overrun() || c.Remaining() != 0 || answer > 1 || it == invitedBy.end() || it->second != inviter)
                return refuse();
            // The invitation is used up before the next check, so an answer refused there cannot
            // be repeated.
            invitedBy.erase(it);
            // The inviter may have been expelled since inviting, which leaves no organisation to
            // join.
            Org* theirs = OrgOf(inviter);
            if (!theirs || own) return refuse();
            requestsRead.emplace_back(request);
            // A refusal (0) adds no member but is announced to everyone all the same.
            if (answer == 1) theirs->members.push_back(senderId);
            std::string told{char(85)};
            bytes::PutI32(told, senderId);
            bytes::PutU8(told, answer);
            bytes::PutU16(told, theirs->id);
            return {{told, true, {}}};
        }
        case 80: {  // expelling: an id, or 0 and the name as the rest
            int32_t expelled = c.I32();
            const std::string_view name = c.Rest();
            if (c.Overrun() || !own) return refuse();
            const uint8_t rank = RankOf(senderId);
            if (rank < 1 || rank > 4) return refuse();
            if (expelled == 0) {
                // The search does not stop at a match, so of two members with the same name the
                // later one is chosen.
                for (int32_t m : own->members)
                    if (!name.empty() && nameOf(m) == name) expelled = m;
            } else if (!name.empty()) {
                return refuse();
            }
            // Only members of rank 5 can be expelled, so a seat holder has to stay. This also
            // guarantees that the find below succeeds.
            if (expelled == 0 || expelled == senderId || OrgOf(expelled) != own || RankOf(expelled) != 5) return refuse();
            requestsRead.emplace_back(request);
            own->members.erase(std::find(own->members.begin(), own->members.end(), expelled));
            std::string told{char(86)};
            bytes::PutI32(told, senderId);
            bytes::PutI32(told, expelled);
            return {{told, true, {}}};
        }
        case 81: {  // 2 the rank view, 3 the rules, 4 the members on line
            const uint8_t code = c.U8();
            if (c.Overrun() || c.Remaining() != 0 || !own || code < 2 || code > 4) return refuse();
            requestsRead.emplace_back(request);
            std::string answer;
            if (code == 2) {
                answer = std::string{char(88)};
                // This counts all members, not the rows below, which cover occupied seats only.
                bytes::PutU16(answer, static_cast<uint16_t>(own->members.size()));
                bytes::PutI64(answer, 0);
                bytes::PutU16(answer, own->id);
                for (size_t s = 0; s < 15; ++s) {
                    if (own->seats[s] == 0) continue;
                    PutText8(answer, nameOf(own->seats[s]).substr(0, OrgNameLimit));
                    bytes::PutU8(answer, own->ranks[s]);
                    PutText8(answer, "");
                }
            } else if (code == 3) {
                answer = std::string{char(89)};
                for (size_t r = 0; r < 15; ++r) {
                    if (own->rules[r].empty()) continue;
                    // The number goes with the text because empty rules are skipped: with rules 1
                    // and 3 set, the answer holds 1, its text, 3, its text.
                    bytes::PutU8(answer, static_cast<uint8_t>(r + 1));
                    PutText8(answer, own->rules[r]);
                }
            } else {
                answer = std::string{char(92)};
                for (int32_t m : own->members) {
                    // Members absent from names are left out of the list.
                    if (!names.count(m)) continue;
                    PutText8(answer, nameOf(m).substr(0, OrgNameLimit));
                    bytes::PutU8(answer, RankOf(m));
                    PutText8(answer, "");
                }
            }
            return {{answer, false, {senderId}}};
        }
        case 70: {  // the rules: 15 entries of number, length and text
            if (!own || RankOf(senderId) != 1) return refuse();
            std::array<std::string, 15> rules;
            for (uint8_t n = 1; n <= 15; ++n) {
                const uint8_t number = c.U8();
                const std::string_view text = c.Text8();
                // All 15 entries must come in order from 1, and an empty text clears its rule.
                // They gather in a local array, so a fault in entry 9 leaves the old rules in
                // place.
                if (c.Overrun() || number != n || text.size() > OrgRuleLimit) return refuse();
                rules[n - 1] = std::string(text);
            }
            if (c.Remaining() != 0) return refuse();
            requestsRead.emplace_back(request);
            own->rules = rules;
            // No reply is sent; request 81 with code 3 reads the rules back.
            return {};
        }
        default: return {};
    }
}
