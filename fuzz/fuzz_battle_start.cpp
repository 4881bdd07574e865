// The battle start (209) and the headquarters placement files, as a server or a data folder sends them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/battle_prep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)ReadBattleStart(bytes);
    for (const PlacementRecord& r : ReadPlacementFile(bytes))
        if (r.kind == 0) __builtin_trap();
    return 0;
}
