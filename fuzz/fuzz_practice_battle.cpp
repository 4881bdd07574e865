// The practice server's battle readers over any message: the opening reader reads only whole openings of
// the five types and never past the message; a monster's catch answers only the scripted monsters, each
// with a whole start, host flag and roster.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_battle.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    if (const auto o = ReadBattleOpening(message)) {
        Check(size >= 2);
        Check(o->type == 210 || o->type == 217 || o->type == 218 || o->type == 219 || o->type == 238);
        if (o->type == 218) Check(size == 7 + size_t(o->units) * 9 || size == 7 + size_t(o->units) * 10);
        if (o->type == 217) Check((size - 4) % 2 == 0 && o->cells == (size - 4) / 2);
    }
    PracticeBattle battle;
    NotePracticeBattle(battle, std::string(1, char(209)), 0, 103, 1, 1);
    NoteBattleOpening(battle, message);
    Check(battle.openings.size() <= 1);
    for (uint16_t scene : {uint16_t(103), uint16_t(104)}) {
        const auto start = AnswerWolfCatch(7, scene, message);
        if (start.empty()) continue;
        Check(size >= 3 && data[0] == 130);
        // A start (209), a host flag (235) and a roster (220), after the players it names are shown (48)
        // and before a duel's pace list (213).
        size_t starts = 0, flags = 0, rosters = 0;
        for (const std::string& m : start) {
            Check(!m.empty());
            const uint8_t type = static_cast<uint8_t>(m[0]);
            Check(type == 48 || type == 209 || type == 235 || type == 220 || type == 213);
            if (type == 209) starts += m.size() == 25;
            if (type == 235) flags += m.size() == 2;
            if (type == 220) rosters += m.size() >= 3 && (m.size() - 3) % 20 == 0;
        }
        Check(starts == 1 && flags == 1 && rosters == 1);
    }
    return 0;
}
