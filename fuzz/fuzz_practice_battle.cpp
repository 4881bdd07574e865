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
        Check(start.size() == 3 && start[0].size() == 25 && start[1].size() == 2);
        Check((start[2].size() - 3) % 20 == 0);
    }
    return 0;
}
