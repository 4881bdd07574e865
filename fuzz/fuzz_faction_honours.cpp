// The sect honour groups of the sect message, then the titles they give.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "world/zor_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tzor_FactionManager factions;
    try {
        factions.ReadHonours(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ClientError&) {
    }
    for (const auto& row : factions.honours)
        for (int32_t id : row)
            if (id > 0) {
                (void)factions.GetHonourTitle(id, 0x80);
                (void)factions.GetHonourTitle(id, 0);
            }
    return 0;
}
