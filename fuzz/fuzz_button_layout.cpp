// The battle button layout files (own, shared and default), as a data folder holds them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/command_buttons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool check : {false, true}) {
        ButtonPositions p{};
        const LayoutRead r = ReadButtonLayout(bytes, check, 1234, p);
        // A whole file of at most 35 records is the only complete read.
        if (r == LayoutRead::Complete && (size % 8 != 0 || size > 280)) __builtin_trap();
        ApplyButtonDefaults(p, check ? 1234 : 0);
    }
    return 0;
}
