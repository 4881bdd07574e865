/*
 * Keeps a table of sixteen skill records per character id and turns type 160 and 158 requests,
 * chat lines and a craftsman's entry into reply messages. All paths reach the records through
 * PasTables, which lives in process memory until ResetPracticeAdvancedSkill clears it. A request
 * is logged in hex first and then read with a cursor whose Overrun is tested before a record is
 * touched. Work steps and book practice only enrich a record that already exists; the chat command
 * and the craftsman's entry fill free ones and answer with the whole table.
 */
#include "devserver/practice_advanced_skill.h"

#include <array>
#include <map>
#include <sstream>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

// A skillClass of 0 marks a free slot. Records are built with positional braces as tier, class,
// level, experience, so the field order must stay.
struct PasRecord {
    uint8_t tier = 0, skillClass = 0;
    uint16_t level = 0;
    int32_t experience = 0;
};
using PasTable = std::array<PasRecord, 16>;

// Indexing this map creates sixteen free slots for an id not seen before, so even a lookup adds an
// entry.
std::map<int32_t, PasTable>& PasTables() {
    static std::map<int32_t, PasTable> tables;
    return tables;
}

// The pointer leads into the stored table, so a caller's change is kept. It outlives the adding of
// other ids, since map nodes do not move, but not a reset. Class 0 never matches, or a request
// naming class 0, tier 0 would be given a free slot.
PasRecord* PasFind(int32_t ownId, uint8_t skillClass, uint8_t tier) {
    for (PasRecord& r : PasTables()[ownId])
        if (r.skillClass == skillClass && r.tier == tier && r.skillClass != 0) return &r;
    return nullptr;
}

// The skill a work tool serves and the resource one step yields.
struct PasToolWork {
    uint8_t skillClass = 0, tier = 0;
    uint16_t resource = 0;
};
std::optional<PasToolWork> PasToolOf(uint16_t tool) {
    // The row gives the tier and the column the skill: 45259 is row 1, column 0, hence class 6,
    // tier 2, resource 59001 + 33 = 59034. Column 2 ignores the row, so its three tools share tier
    // 0 and resource 59501.
    const uint16_t sets[3][4] = {{45204, 45251, 45211, 45214}, {45259, 45302, 45266, 45269}, {45311, 45354, 45318, 45321}};
    for (int set = 0; set < 3; ++set) {
        if (tool == sets[set][0]) return PasToolWork{6, uint8_t(set + 1), uint16_t(59001 + 33 * set)};
        if (tool == sets[set][1]) return PasToolWork{1, uint8_t(set + 1), uint16_t(59301 + 33 * set)};
        if (tool == sets[set][2]) return PasToolWork{10, 0, 59501};
        if (tool == sets[set][3]) return PasToolWork{9, uint8_t(set + 1), uint16_t(59601 + 33 * set)};
    }
    return std::nullopt;
}

std::string PasResult(uint8_t sub, const std::string& lead, const PasRecord& r) {
    std::string m{char(189), static_cast<char>(sub)};
    m += lead;
    bytes::PutU8(m, r.tier);
    bytes::PutU8(m, r.skillClass);
    // Only the low byte of the level is sent here, while the table sends 16 bits; levels granted
    // in this file stop at 100, so both agree.
    bytes::PutU8(m, static_cast<uint8_t>(r.level));
    bytes::PutI32(m, r.experience);
    return m;
}

}  // namespace

std::string PracticeAdvancedSkillTable(int32_t ownId) {
    std::string m{char(189), char(4)};
    // No count is written: each used slot adds 8 bytes, and a character without skills gets the
    // two header bytes alone.
    for (const PasRecord& r : PasTables()[ownId]) {
        if (r.skillClass == 0) continue;
        bytes::PutU8(m, r.tier);
        bytes::PutU8(m, r.skillClass);
        bytes::PutU16(m, r.level);
        bytes::PutI32(m, r.experience);
    }
    return m;
}

PracticeAdvancedSkillAnswer AnswerAdvancedSkillRequest(int32_t ownId, const std::string& request) {
    PracticeAdvancedSkillAnswer a;
    if (request.size() < 2) return a;
    const uint8_t type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    // Listed pairs without a branch below, such as 160/28, end with the log line alone.
    const bool ours = (type == 160 && (sub == 1 || sub == 3 || sub == 4 || sub == 6 || sub == 11 || sub == 28)) ||
                      (type == 158 && (sub == 48 || sub == 49 || sub == 74 || sub == 80 || sub == 88 || sub == 89));
    if (!ours) return a;
    a.log = "advanced skill " + std::to_string(type) + "/" + std::to_string(sub) + ": " + PracticeHexBytes(request);
    bytes::Cursor in(request, 2);
    if (type == 160 && sub == 4) {
        in.Skip(4);  // the sender's sequence
        const uint8_t action = in.U8(), kind = in.U8();
        const uint16_t object = in.U16(), tool = in.U16();
        in.U16();
        in.U8();
        // One test covers all the reads above and must precede the table access, or a short
        // request would earn experience.
        if (in.Overrun()) return a.log += " (short: no answer)", a;
        a.log += " action " + std::to_string(action) + " kind " + std::to_string(kind) + " object " + std::to_string(object) +
                 " tool " + std::to_string(tool);
        if (action != 1 && action != 2) return a;
        const auto work = PasToolOf(tool);
        // An unknown tool and a known tool whose skill the character lacks both leave r null and
        // share the count 0 answer.
        PasRecord* r = work ? PasFind(ownId, work->skillClass, work->tier) : nullptr;
        std::string lead;
        if (r) {
            r->experience += 10;
            bytes::PutU16(lead, work->resource);
            bytes::PutU8(lead, 1);
            a.replies.push_back(PasResult(6, lead, *r));
        } else {
            bytes::PutU16(lead, 0);
            bytes::PutU8(lead, 0);
            a.replies.push_back(PasResult(6, lead, PasRecord{work ? work->tier : uint8_t(0), work ? work->skillClass : uint8_t(0), 0, 0}));
        }
    } else if (type == 160 && sub == 6) {
        // The message puts the tier before the class, the reverse of PasFind's parameters.
        const uint8_t tier = in.U8(), skillClass = in.U8();
        if (in.Overrun()) return a.log += " (short: no answer)", a;
        if (PasRecord* r = PasFind(ownId, skillClass, tier)) {
            r->experience += 5;
            std::string lead(5, '\0');
            a.replies.push_back(PasResult(19, lead, *r));
        }
    } else if (type == 158 && sub == 74) {
        const uint8_t timer = in.U8(), what = in.U8();
        if (in.Overrun() || timer < 1 || timer > 4 || what != 2) return a.log += " (refused: no answer)", a;
        a.replies.push_back(std::string{char(188), char(91), static_cast<char>(timer), 0});
    }
    return a;
}

std::optional<PracticeAdvancedSkillAnswer> AdvancedSkillChat(int32_t ownId, const std::string& line) {
    // The chat message carries its header before the text; the command is the line's tail.
    const size_t at = line.find("/advskill");
    if (at == std::string::npos) return std::nullopt;
    // The find above also hits "/advskills"; splitting at whitespace yields the whole word, which
    // the comparison then rejects.
    std::istringstream words(line.substr(at));
    std::string command;
    words >> command;
    if (command != "/advskill") return std::nullopt;
    int skillClass = 0, tier = 0, level = 0;
    PracticeAdvancedSkillAnswer a;
    // The ranges are tested on int before the casts to uint8_t, where class 260 would turn into 4.
    if (!(words >> skillClass >> tier >> level) || skillClass < 1 || skillClass > 11 || tier < 0 || tier > 3 || level < 0 ||
        level > 100) {
        a.log = "advskill: expected <class 1..11> <tier 0..3> <level 0..100>";
        return a;
    }
    PasRecord* r = PasFind(ownId, uint8_t(skillClass), uint8_t(tier));
    // A record of the same class and tier is reused before a free slot is sought, so repeating the
    // command changes the level and keeps the experience.
    if (!r)
        for (PasRecord& free : PasTables()[ownId])
            if (free.skillClass == 0) {
                r = &free;
                break;
            }
    if (!r) {
        a.log = "advskill: all 16 records are taken";
        return a;
    }
    *r = {uint8_t(tier), uint8_t(skillClass), uint16_t(level), r->experience};
    a.replies.push_back(PracticeAdvancedSkillTable(ownId));
    a.log = "advskill: class " + std::to_string(skillClass) + " tier " + std::to_string(tier) + " level " +
            std::to_string(level) + " sent: " + PracticeHexBytes(a.replies.back());
    return a;
}

std::vector<std::string> PracticeCraftsmanSkills(int32_t ownId, const std::string& account) {
    if (account.find("craft") == std::string::npos) return {};
    // Sun mining for the prospecting tool, tailoring for the pick-a-player repair tool.
    for (const uint8_t skillClass : {uint8_t(6), uint8_t(4)}) {
        PasRecord* r = PasFind(ownId, skillClass, 1);
        for (PasRecord& free : PasTables()[ownId])
            if (!r && free.skillClass == 0) r = &free;
        // A craftsman who enters again gets level 50 once more with the experience kept; with no
        // free slot the skill is left out.
        if (r) *r = {1, skillClass, 50, r->experience};
    }
    return {PracticeAdvancedSkillTable(ownId)};
}

void ResetPracticeAdvancedSkill() { PasTables().clear(); }
