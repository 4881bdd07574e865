/*
 * Keeps the practice server's gathering areas and garden plots and answers the requests that work
 * them. AnswerGatheringRequest picks the handler by type byte and passes a cursor standing just
 * after it; the handler reads all fields, checks them, changes the state and returns replies with
 * a log line. Area counters and plots are shared by all characters, while skills are kept per
 * character. The state lasts for the life of the process unless ResetPracticeGathering clears it.
 */
#include "devserver/practice_gathering.h"

#include <array>
#include <map>

#include "base/bytes.h"
#include "devserver/practice_work.h"

namespace {

// A seed of 0 means the plot is empty. Sowing and tilling both rely on this, and PgSeed accepts no
// 0.
struct PgPlot {
    int32_t owner = 0;
    uint16_t seed = 0;
    uint8_t stage = 0;
};

struct PgState {
    // Steps taken per (kind, area); an area is exhausted after PracticeAreaSteps.
    std::map<std::pair<uint8_t, uint8_t>, int32_t> taken;
    // The inner pair is level, then experience.
    std::map<int32_t, std::map<uint8_t, std::pair<uint8_t, int32_t>>> skills;  // per character, per kind
    std::array<PgPlot, 20> plots{};
};

PgState& State() {
    static PgState state;
    return state;
}

// The areas each kind has on the client's maps.
int32_t PgAreaCount(uint8_t kind) { return kind == 1 ? 57 : kind == 2 ? 53 : kind == 3 ? 60 : 0; }

// Both ends of a range count, so a range such as 44211 to 44211 stands for a single item.
bool PgSeed(uint16_t item) {
    constexpr std::pair<uint16_t, uint16_t> Seeds[] = {{16121, 16125}, {44201, 44205}, {44211, 44211},
                                                       {44218, 44222}, {44226, 44229}, {44231, 44231},
                                                       {55001, 55003}, {55028, 55048}, {59601, 59630},
                                                       {59634, 59663}, {59667, 59696}};
    for (auto [first, last] : Seeds)
        if (item >= first && item <= last) return true;
    return false;
}

// Takes five bytes off the cursor, so it must be called exactly where the tool stands in the
// request, even though its text is only logged.
std::string PgTool(bytes::Cursor& c) {
    const uint16_t item = c.U16(), value = c.U16();
    const uint8_t uses = c.U8();
    return "tool " + std::to_string(item) + "/" + std::to_string(value) + "/" + std::to_string(uses);
}

// Lists all twenty plots in order at four bytes each, empty ones included, so a plot's number
// follows from its position.
std::string PgPlotList() {
    std::string m{char(108)};
    for (const PgPlot& p : State().plots) {
        bytes::PutU8(m, p.stage);
        bytes::PutU16(m, p.seed);
        bytes::PutU8(m, 0);
    }
    return m;
}

// Result 2 is a refusal; an accepted sowing is told with 1 and then with 3.
std::string PgSown(int32_t owner, uint8_t plot, uint16_t seed, uint8_t result) {
    std::string m{char(102)};
    bytes::PutI32(m, owner);
    bytes::PutU8(m, plot);
    bytes::PutU16(m, seed);
    bytes::PutU8(m, result);
    m.append(4, '\0');
    return m;
}

// Sub-code 1 starts on an area, 2 takes one step and 3 stops. Starting only reports whether
// anything is left; a step is what uses the area up and raises the skill.
PracticeGatheringAnswer PgWork(int32_t ownId, bytes::Cursor& c) {
    PracticeGatheringAnswer a;
    c.U32();  // sequence
    const uint8_t sub = c.U8(), kind = c.U8(), area = c.U8();
    const std::string tool = PgTool(c);
    c.U8();  // check byte
    // Bytes left over are refused just like missing ones, so the length has to fit exactly.
    if (c.Overrun() || !c.AtEnd()) {
        a.log = "gather request malformed";
        return a;
    }
    const std::string fields = "kind " + std::to_string(kind) + " area " + std::to_string(area) + " " + tool;
    if (sub == 3) {
        a.log = "gather stop";
        return a;
    }
    // An unknown kind has no areas, so any area above 0 is too high for it. Area 0 is taken for
    // kind 2 alone.
    if ((sub != 1 && sub != 2) || area > PgAreaCount(kind) || (area == 0 && kind != 2)) {
        a.log = "gather refused: sub " + std::to_string(sub) + " " + fields;
        return a;
    }
    // The lookup creates a missing counter at 0. It comes after the checks, so refused requests
    // add no entries.
    int32_t& taken = State().taken[{kind, area}];
    if (sub == 1) {
        // The kind's areas as the server keeps them: this one holds resources while any are left.
        std::string m{char(109), static_cast<char>(kind), char(1), static_cast<char>(area)};
        m.push_back(taken < PracticeAreaSteps ? char(1) : char(0));
        a.replies.push_back(m);
        a.log = "gather start " + fields;
        return a;
    }
    if (taken >= PracticeAreaSteps) {
        a.log = "gather step refused: area exhausted " + fields;
        return a;
    }
    ++taken;
    // These are references into the stored pair, so the changes below last. A new pair starts at
    // 0/0: the first step makes it level 1 with 5 experience, and the third leaves 15.
    auto& [level, experience] = State().skills[ownId][kind];
    if (level == 0) level = 1;
    experience += 5;
    std::string m{char(100)};
    bytes::PutU16(m, PracticeWorkYield(kind));
    bytes::PutU8(m, 1);
    bytes::PutU8(m, kind);
    bytes::PutU8(m, level);
    bytes::PutI32(m, experience);
    a.replies.push_back(m);
    // Equality holds on the last step alone, since later ones are refused above, so the area is
    // reported gone once.
    if (taken == PracticeAreaSteps) {
        std::string gone{char(101), static_cast<char>(kind), static_cast<char>(area)};
        bytes::PutI32(gone, 0);
        a.replies.push_back(gone);
    }
    a.log = "gather step " + std::to_string(taken) + " " + fields;
    return a;
}

PracticeGatheringAnswer PgSow(int32_t ownId, bytes::Cursor& c) {
    PracticeGatheringAnswer a;
    const uint8_t plot = c.U8();
    const uint16_t seed = c.U16();
    if (c.Overrun() || !c.AtEnd() || plot < 1 || plot > 20) {
        a.log = "sow request malformed";
        return a;
    }
    PgPlot& p = State().plots[plot - 1];
    const std::string fields = "plot " + std::to_string(plot) + " seed " + std::to_string(seed);
    // An occupied plot or an item that is no seed is answered with result 2, while a malformed
    // request gets no reply at all.
    if (p.seed != 0 || !PgSeed(seed)) {
        a.replies.push_back(PgSown(ownId, plot, seed, 2));
        a.log = "sow refused " + fields;
        return a;
    }
    p = {ownId, seed, 1};
    a.replies.push_back(PgSown(ownId, plot, seed, 1));
    a.replies.push_back(PgSown(ownId, plot, seed, 3));
    a.log = "sow " + fields;
    return a;
}

PracticeGatheringAnswer PgTill(int32_t ownId, bytes::Cursor& c) {
    PracticeGatheringAnswer a;
    c.U32();  // sequence
    const uint8_t plot = c.U8(), mode = c.U8();
    const std::string tool = PgTool(c);
    c.U8();  // check byte
    if (c.Overrun() || !c.AtEnd() || plot < 1 || plot > 20) {
        a.log = "till request malformed";
        return a;
    }
    PgPlot& p = State().plots[plot - 1];
    const std::string fields = "plot " + std::to_string(plot) + " mode " + std::to_string(mode) + " " + tool;
    // Only the character who sowed a plot can till it, and an empty plot has nothing to till.
    if (p.seed == 0 || p.owner != ownId || (mode != 1 && mode != 2)) {
        a.log = "till refused " + fields;
        return a;
    }
    // Mode 1 leaves the plot as it is. Mode 2 empties it before the list is built, so the list
    // already shows it free for sowing.
    if (mode == 2) {
        p = {};
        a.replies.push_back(std::string{char(103), static_cast<char>(plot), char(0)});
    }
    a.replies.push_back(PgPlotList());
    a.log = (mode == 1 ? "till start " : "till finished ") + fields;
    return a;
}

}  // namespace

// Assigns a fresh state, which drops area counters, skills and plots together.
void ResetPracticeGathering() { State() = PgState{}; }

PracticeGatheringAnswer AnswerGatheringRequest(int32_t ownId, const std::string& request) {
    if (request.empty()) return {};
    bytes::Cursor c(request, 1);
    switch (static_cast<uint8_t>(request[0])) {
        case 0x5A: return PgWork(ownId, c);
        case 0x5B: return PgSow(ownId, c);
        case 0x5C: return PgTill(ownId, c);
        default: return {};
    }
}
