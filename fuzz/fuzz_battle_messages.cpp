// Any body of any battle message type (198..253) through the battle's message intake, in a battle with a
// few fighters and units and any of the battle modes with rules of their own: a message ends where its
// body or a slot runs out, and nothing is read or written outside the tables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "handlers/battle_messages.h"
#include "handlers/battle_pace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static TKesh_Fight* fight = [] {
        TKesh_Fight& f = make<TKesh_Fight>();
        // A mode-11 hero and a mode-13 class for fighter 2, so the table lookups run on fuzzed bytes too.
        TheBattlePaceSources().mode11Heroes[0] = {2, 7};
        TheBattlePaceSources().mode13Classes[0] = {2, 9, 1};
        TheBattlePaceSources().cartLives[0] = {1, 500};
        return &f;
    }();
    static constexpr uint8_t Modes[] = {0, 3, 5, 11, 13, 14, 15, 24, 29};
    const auto type = static_cast<uint8_t>(198 + data[0] % 56);
    fight->battleKind = Modes[data[1] % sizeof Modes];
    fight->setup.battleNumber = data[1] & 0x80 ? 19002 : 0;
    for (int i = 0; i < 4; ++i) {
        Human& h = fight->fighters[static_cast<size_t>(i)];
        h.inUse = 1;
        h.id = h.kind = i + 1;
        h.roleKind = static_cast<uint8_t>(i % 3);
        Human& u = fight->units[static_cast<size_t>(i * 60)];
        u.inUse = 1;
        u.kind = i == 1 ? 60236 : 58066 + i;
        u.id = 100'000'000 + i * 60 * 100'000 + u.kind;
        u.ownerId = 1;
    }
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    BattleHandleMessage(type, body);
    // The common flags are written first; a handler that adds, moves or hurts someone raises the outcome
    // flag again, so only the merge flag is sure.
    if (fight->mergeNeeded != 1) __builtin_trap();
    return 0;
}
