/*
 * Keeps sects in memory and answers type 161 requests about them with type 191 news. Relay records
 * the request, finds the sender's sect, serves the four queries to any member and lets only the
 * master go on to the changes. A change is checked whole before it is stored, so a refused one
 * leaves the sect as it was. Script adds a sect, and Chat uses it for a speaker who has none.
 */
#include "devserver/practice_sect_rules.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "text/gbbig5.h"

namespace {

constexpr uint8_t PsrRequest = 161, PsrNewsType = 191, PsrFactionRecord = 67;
constexpr uint16_t PsrChatSectBase = 900;

std::string PsrNews(uint8_t sub) { return std::string{char(PsrNewsType), static_cast<char>(sub)}; }

// A short string in a field of 1 + capacity bytes.
void PsrPutShort(std::string& out, std::string_view text, size_t capacity) {
    // The length byte counts the bytes kept and zeros fill the rest, so the field takes capacity +
    // 1 bytes whatever the text: "abc" in a field of 8 is 3, the three letters and five zeros.
    const size_t n = std::min(text.size(), capacity);
    bytes::PutU8(out, static_cast<uint8_t>(n));
    out.append(text.substr(0, n));
    out.append(capacity - n, '\0');
}

// Conditions 1, 4 and 5 work on a range from low to high; for the others both bounds must be 0.
bool PsrRanged(int c) { return c == 1 || c == 4 || c == 5; }

bool PsrPunishmentIsSound(int c, const PracticeSectRules::Punishment& p) {
    // An entry with enabled 0 is refused here; a punishment is switched off through request 4,
    // which resets its slot.
    if (p.enabled == 0 || p.kind < 1 || p.kind > 3) return false;
    // The longest time depends on the kind: 10 minutes for kind 1, 120 for kinds 2 and 3.
    if (p.minutes < 1 || p.minutes > (p.kind == 1 ? 10 : 120)) return false;
    if (!PsrRanged(c)) return p.low == 0 && p.high == 0;
    if (p.low >= p.high) return false;
    if (c == 1) return p.low >= 0 && p.high <= 250;
    if (c == 4) return p.low >= 0 && p.high <= 1'000'000;
    // Only condition 5 gets this far, and its range may start below zero.
    return p.low >= -1000 && p.high <= 1000;
}

}  // namespace

// Searches every member list and returns the first match, or null. The pointer leads into the
// sects vector, so adding a sect can invalidate it.
const PracticeSectRules::Sect* PracticeSectRules::SectOf(int32_t playerId) const {
    for (const Sect& s : sects)
        for (const Member& m : s.members)
            if (m.id == playerId) return &s;
    return nullptr;
}

PracticeSectRules::Sect* PracticeSectRules::MutableSectOf(int32_t playerId) {
    // Reuses the const search; the cast stays inside this non-const private method.
    return const_cast<Sect*>(SectOf(playerId));
}

std::vector<PracticeRelay> PracticeSectRules::Script(Sect sect) {
    std::string record{char(PsrFactionRecord)};
    bytes::PutU16(record, 1);
    bytes::PutI32(record, sect.master);
    bytes::PutU16(record, sect.id);
    PsrPutShort(record, sect.name, 8);
    for (int32_t id : sect.duties) bytes::PutI32(record, id);
    std::vector<PracticeRelay> out{{record, true, {}}};
    for (const Member& m : sect.members) {
        std::string joined = PsrNews(10);
        bytes::PutI32(joined, m.id);
        bytes::PutU16(joined, sect.id);
        out.push_back({joined, true, {}});
    }
    // Comes last because the record and the member news above still read sect, which is moved from
    // here.
    sects.push_back(std::move(sect));
    return out;
}

std::vector<PracticeRelay> PracticeSectRules::Chat(int32_t speaker, const std::string& speakerName,
                                                  std::string_view chatRequest) {
    const uint8_t type = bytes::At(chatRequest, 0);
    // Only request types 2 to 4 are looked at, and the command may stand anywhere in the text.
    if (type < 2 || type > 4 || chatRequest.find("/practicesect") == std::string_view::npos) return {};
    std::vector<PracticeRelay> out;
    if (!SectOf(speaker)) {
        Sect sect;
        // Above the founding road's ids, so the two kinds of practice sect never share one.
        sect.id = static_cast<uint16_t>(PsrChatSectBase + sects.size());
        sect.name = "练习派"_gbk;
        sect.master = speaker;
        // The name is cut to the 16 bytes that StatusBody has room for. The 1 makes the speaker a
        // formal member, which holding a duty requires.
        sect.members.push_back({speaker, speakerName.substr(0, 16), 1, {}});
        sect.rules[0] = GbToBig5("同门相亲"_gbk);  // rule texts travel in Big5, as the rule editor reads them
        sect.money = 100000;
        out = Script(std::move(sect));
    }
    // The sect is looked up again because Script has moved a new one into the vector.
    out.push_back({PsrNews(7) + StatusBody(*SectOf(speaker)), false, {speaker}});
    return out;
}

// The size is fixed: 15 rules of 101 bytes and 5 punishments of 11 make 1570 bytes.
std::string PracticeSectRules::RulesBlock(const Sect& s) const {
    std::string out;
    for (const std::string& rule : s.rules) PsrPutShort(out, rule, 100);
    for (const Punishment& p : s.punishments) {
        bytes::PutU8(out, p.enabled);
        bytes::PutI32(out, p.low);
        bytes::PutI32(out, p.high);
        bytes::PutU8(out, p.kind);
        bytes::PutU8(out, p.minutes);
    }
    return out;
}

std::string PracticeSectRules::StatusBody(const Sect& s) const {
    // An id that matches no member gives an empty name, so a vacant duty becomes a field of zeros.
    const auto nameOf = [&](int32_t id) {
        for (const Member& m : s.members)
            if (m.id == id) return m.name;
        return std::string();
    };
    std::string r(4, '\0');
    PsrPutShort(r, nameOf(s.master), 16);
    PsrPutShort(r, nameOf(s.master), 16);
    r.append(2, '\0');
    PsrPutShort(r, s.name, 8);
    bytes::PutU32(r, s.money);
    bytes::PutU32(r, 0);                       // expense
    bytes::PutU32(r, 34560 + 2880 * 2 + 96);  // pay day
    bytes::PutU32(r, 34560);                   // founded
    bytes::PutU16(r, static_cast<uint16_t>(s.members.size()));
    bytes::PutU8(r, s.pool);
    bytes::PutU8(r, 0);
    bytes::PutU32(r, 0);
    for (int16_t v : s.features) bytes::PutU16(r, static_cast<uint16_t>(v));
    // The head is 93 bytes long at this point and is padded to 104, where the duty names begin.
    // Fields added above must stay within these 11 spare bytes, or the unsigned subtraction wraps.
    r.append(104 - r.size(), '\0');
    for (int32_t id : s.duties) PsrPutShort(r, nameOf(id), 16);
    bytes::PutU16(r, static_cast<uint16_t>(s.members.size()));
    for (const Member& m : s.members) {
        // Each member row takes 17 + 9 + 1 = 27 bytes.
        PsrPutShort(r, m.name, 16);
        PsrPutShort(r, m.title, 8);
        bytes::PutU8(r, m.formal);
    }
    return r;
}

std::string PracticeSectRules::NotesBlock(const Sect& s) const {
    std::string out;
    for (const std::string& note : s.notes) PsrPutShort(out, note, 116);
    return out;
}

PracticeSectRules::Outcome PracticeSectRules::Relay(int32_t senderId, std::string_view request) {
    Outcome o;
    bytes::Cursor in(request);
    if (in.U8() != PsrRequest) return o;
    const uint8_t sub = in.U8();
    if (in.Overrun()) return o;
    // Other sub-codes return with read still false and are not recorded. A new case below also
    // needs its number in this list.
    static constexpr uint8_t Ours[] = {2, 3, 4, 7, 8, 9, 20, 22, 24, 25};
    if (std::find(std::begin(Ours), std::end(Ours), sub) == std::end(Ours)) return o;
    o.read = true;
    // Recorded before the checks, so refused requests are kept too.
    requestsRead.emplace_back(request);
    Sect* sect = MutableSectOf(senderId);
    // Notes the reason and returns the outcome without a relay, so the sender is told nothing.
    const auto refuse = [&](const char* why) {
        o.refused = true;
        refusals.emplace_back(why);
        return o;
    };
    if (!sect) return refuse("not in a sect");
    const auto reply = [&](uint8_t news, const std::string& body) { o.relays.push_back({PsrNews(news) + body, false, {senderId}}); };
    const bool master = sect->master == senderId;
    // The queries return from this switch; the changes leave it through default and meet the
    // master check.
    switch (sub) {
        case 8: reply(6, RulesBlock(*sect)); return o;
        case 9: reply(7, StatusBody(*sect)); return o;
        case 24: reply(27, NotesBlock(*sect)); return o;
        case 22: {
            std::string body;
            bytes::PutU8(body, sect->pool);
            for (int16_t v : sect->features) bytes::PutU16(body, static_cast<uint16_t>(v));
            reply(20, body);
            return o;
        }
        default: break;
    }
    if (!master) return refuse("not the master");
    switch (sub) {
        case 2: {
            // Edits go to a copy, so a bad third entry does not leave the first two stored.
            std::array<std::string, 15> rules = sect->rules;
            if (in.Remaining() == 0) return refuse("no rule");
            while (in.Remaining() > 0) {
                const uint8_t n = in.U8();
                const uint8_t length = in.U8();
                const std::string_view text = in.Bytes(length);
                if (in.Overrun() || n < 1 || n > 15 || length > 100) return refuse("malformed rule");
                // Numbers start at 1 and slots at 0. A repeated number keeps its last text, and
                // length 0 clears the rule.
                rules[n - 1] = std::string(text);
            }
            sect->rules = rules;
            reply(6, RulesBlock(*sect));
            return o;
        }
        case 3: {
            std::array<Punishment, 5> punishments = sect->punishments;
            if (in.Remaining() == 0) return refuse("no punishment");
            while (in.Remaining() > 0) {
                const uint8_t c = in.U8();
                Punishment p;
                p.enabled = in.U8();
                p.low = in.I32();
                p.high = in.I32();
                p.kind = in.U8();
                p.minutes = in.U8();
                // The range test on c comes before the punishment check, which relies on c being 1
                // to 5.
                if (in.Overrun() || c < 1 || c > 5 || !PsrPunishmentIsSound(c, p)) return refuse("malformed punishment");
                punishments[c - 1] = p;
            }
            sect->punishments = punishments;
            reply(6, RulesBlock(*sect));
            return o;
        }
        case 4: {
            const uint8_t c = in.U8();
            if (in.Overrun() || in.Remaining() != 0 || c < 1 || c > 5) return refuse("malformed condition");
            sect->punishments[c - 1] = Punishment{};
            reply(6, RulesBlock(*sect));
            return o;
        }
        case 7: {
            std::array<int32_t, 8> duties{};
            // Exactly eight ids of 4 bytes are expected, 32 in all; 0 leaves a place empty.
            for (int32_t& id : duties) id = in.I32();
            if (in.Overrun() || in.Remaining() != 0) return refuse("malformed duties");
            for (size_t k = 0; k < duties.size(); ++k) {
                const int32_t id = duties[k];
                if (id == 0) continue;
                const auto m = std::find_if(sect->members.begin(), sect->members.end(), [&](const Member& x) { return x.id == id; });
                if (m == sect->members.end() || m->formal != 1) return refuse("duty holder not a formal member");
                // Places pair up as 0/1, 2/3, 4/5 and 6/7, and k ^ 1 gives the partner: 4 leads to
                // 5 and 5 to 4.
                if (duties[k ^ 1] == id) return refuse("one holder for both places of a duty");
                if (std::count(duties.begin(), duties.end(), id) > 3) return refuse("more than three duties");
            }
            sect->duties = duties;
            std::string told = PsrNews(46);
            for (int32_t id : duties) bytes::PutI32(told, id);
            std::vector<int32_t> members;
            for (const Member& m : sect->members) members.push_back(m.id);
            o.relays.push_back({told, false, members});
            return o;
        }
        case 20: {
            const uint8_t pool = in.U8();
            std::array<int16_t, 10> values{};
            for (int16_t& v : values) v = in.I16();
            if (in.Overrun() || in.Remaining() != 0) return refuse("malformed features");
            int32_t spent = 0;
            bool sound = true;
            for (size_t k = 0; k < values.size(); ++k) {
                // Values may only rise; what they gain is paid from the pool.
                if (values[k] < sect->features[k]) sound = false;
                spent += values[k] - sect->features[k];
            }
            // The request names the pool left over. With 10 in the pool, raising one value from 3
            // to 5 and another from 0 to 1 spends 3, so it must say 7.
            sound = sound && pool + spent == sect->pool;
            if (sound) {
                sect->pool = pool;
                sect->features = values;
            }
            // Sent on success and failure alike, so unlike with refuse the master hears of a bad
            // distribution.
            reply(18, std::string(1, sound ? '\1' : '\0'));
            if (!sound) o.refused = true, refusals.emplace_back("features beyond the pool");
            return o;
        }
        case 25: {
            std::array<std::string, 15> notes = sect->notes;
            if (in.Remaining() == 0) return refuse("no note");
            while (in.Remaining() > 0) {
                const uint8_t n = in.U8();
                const uint8_t length = in.U8();
                const std::string_view text = in.Bytes(length);
                if (in.Overrun() || n < 1 || n > 15 || length > 116) return refuse("malformed note");
                notes[n - 1] = std::string(text);
            }
            // No reply follows; request 24 reads the notes back.
            sect->notes = notes;
            return o;
        }
        default: return o;
    }
}
