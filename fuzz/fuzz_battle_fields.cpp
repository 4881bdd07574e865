// A received battle message field as the handler reads it: every reader on any bytes, the empty field's
// range error the only failure, and packing what was read gives the leading bytes back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "battle/field_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view field(reinterpret_cast<const char*>(data), size);
    try {
        const bool flag = BattleReadBool(field);
        if (size == 0 || flag != (data[0] == 1)) __builtin_trap();
    } catch (const RangeError&) {
        if (size != 0) __builtin_trap();
    }
    const uint16_t word = BattleReadWord(field);
    if (size >= 2 ? BattlePackWord(word) != field.substr(0, 2) : word != 0) __builtin_trap();
    const int32_t value = BattleReadInt32(field);
    if (size >= 4 ? BattlePackInt32(value) != field.substr(0, 4) : value != 0) __builtin_trap();
    // A status byte or word of a fighter, tested for every type the handler walks and a few beyond.
    for (uint32_t type = 0; type <= 30; ++type)
        if (BattleIsStatusSet(type, word) && (type == 0 || type == 15 || (type >= 17 && type <= 20) || type > 27))
            __builtin_trap();
    return 0;
}
