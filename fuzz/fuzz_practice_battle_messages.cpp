// The practice server's reader of the client's battle messages over any bytes: it never reads past a
// message, takes only the types the client sends, each whole, and a taken message names its type and
// bytes; the transcript of a running battle stays within its cap.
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
    if (size < 1) return 0;
    // The first byte picks the field's size, so cell checks run on and off the field.
    const std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
    PracticeBattleReader reader;
    reader.checkSeed = 0x5A;
    reader.masks = MakeBattleMasks(4711, data[0]);
    reader.cells = static_cast<uint16_t>(data[0] % 3 == 0 ? 0 : data[0]);
    const PracticeBattleRead read = ReadBattleMessage(message, reader);
    if (read.ok) {
        Check(!message.empty());
        const auto type = static_cast<uint8_t>(message[0]);
        Check(type >= 210 && type <= 249 && type != 244 && type != 213);
        Check(read.type == type);
        Check(read.line.find("taken") != std::string::npos);
        if (type == 218) Check(message.size() >= 7 && (message.size() - 7) % 10 == 0);
        if (type == 212) Check(message.size() == 12 || message.size() == 13);
        if (type == 210) Check(read.cells >= 1 && read.cells <= 251);
    }
    PracticeBattle battle;
    NotePracticeBattle(battle, std::string(1, char(209)), 0, 103, 1, 1);
    NoteBattleMessage(battle, message, 0x5A, 4711);
    Check(battle.transcript.size() + battle.refused <= 1);
    return 0;
}
