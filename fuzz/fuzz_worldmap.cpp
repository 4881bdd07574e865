// A world-map data entry as the map archives hold it (packed, with the pack header), or when the first
// byte is 0xFF the unpacked entry after it: whatever the loader accepts has every size within the grid
// and every list within its room, and nothing it refuses leaves data behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/lzss.h"
#include "world/vosk_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 21)) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string unpacked;
    if (!bytes.empty() && static_cast<uint8_t>(bytes[0]) == 0xFF) {
        unpacked = bytes.substr(1);
    } else if (!UnpackLzss(bytes, unpacked)) {
        return 0;
    }
    WorldMapData map;
    std::string reason;
    if (!TVosk_Draw::ParseMapData(unpacked, map, reason)) {
        if (reason.empty() || map.Width != 0 || !map.Cells.empty() || !map.WalkMask.empty()) __builtin_trap();
        for (const auto& list : map.Lists)
            if (!list.empty()) __builtin_trap();
        return 0;
    }
    if (map.Width > TVosk_Draw::MaxColumns || map.Height > TVosk_Draw::MaxRows) __builtin_trap();
    if (map.Cells.size() != static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height) * TVosk_Draw::CellLayers)
        __builtin_trap();
    if (map.WalkMask.size() != static_cast<size_t>(TVosk_Draw::WalkMaskBytes)) __builtin_trap();
    for (const auto& list : map.Lists)
        if (list.size() > static_cast<size_t>(TVosk_Draw::ListCapacity)) __builtin_trap();
    return 0;
}
