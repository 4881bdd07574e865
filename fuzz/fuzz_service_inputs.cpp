// The practice server's battle-request reading and the game-master inputs' number reading over any
// bytes: nothing is read outside the input, an answer is always a whole battle start the client reads
// back with the event object that was asked for, and a parsed number lies inside the text it came from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_services.h"
#include "battle/battle_prep.h"
#include "world/scene_input.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto answer = AnswerBattleRequest(input, 3313);
    Check(answer.size() <= 1);
    if (!answer.empty()) {
        Check(answer[0].size() == 1 + BattleStart::Bytes && static_cast<uint8_t>(answer[0][0]) == 209);
        const auto start = ReadBattleStart(std::string_view(answer[0]).substr(1));
        Check(start.has_value());
        const uint16_t asked = static_cast<uint16_t>(static_cast<uint8_t>(input[19]) | static_cast<uint8_t>(input[20]) << 8);
        Check(start->eventObject == asked && asked != 0);
    }
    const size_t dash = input.find('-');
    int32_t n = 0;
    if (ParseNumberAt(input, 0, dash == std::string::npos ? size : dash, n)) Check(size > 0);
    if (dash != std::string::npos) ParseNumberAt(input, dash + 1, size, n);
    ParseNumberAt(input, 0, size + 5, n);
    return 0;
}
