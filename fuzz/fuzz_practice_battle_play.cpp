// The practice server's play readers and its play over any bytes: a reader never reads past a message and
// takes only its own type, whole; a played battle keeps its lives within 0..their start and never sends
// to anyone outside the battle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_battle_play.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
    PracticeBattleReader reader;
    reader.checkSeed = 0x5A;
    reader.masks = MakeBattleMasks(4711, data[0]);
    reader.cells = static_cast<uint16_t>(data[0] % 3 == 0 ? 0 : data[0]);
    const uint8_t type = message.empty() ? 0 : static_cast<uint8_t>(message[0]);
    if (const auto m = ReadPlayMove(message, reader)) Check(type == 211 && (message.size() == 8 || message.size() == 9));
    if (ReadPlayAction(message, reader)) Check(type == 215 && message.size() == 29);
    if (const auto h = ReadPlayHitList(message, reader))
        Check((type == 216 || type == 223) && message.size() == 11 + 4 * h->hit.size());
    if (const auto o = ReadPlayOutcome(message, reader)) Check((type == 229 || type == 230) && o->result <= 7);

    // The same bytes, sent by the fighter and by a stranger, into a running duel.
    PracticePlay play(std::string(13, '\0'), {{4711, 1, 3, 3, 6, 100}, {100001000, 2, 3, 9, 2, 60}});
    play.Begin();
    for (int32_t from : {4711, 9999}) {
        std::string line;
        for (const PlayOut& o : play.Take(from, message, reader, line)) Check(o.to == 4711);
        Check(!line.empty());
    }
    for (const PlayCombatant& c : play.Roster()) Check(c.life >= 0 && c.life <= 100);
    return 0;
}
