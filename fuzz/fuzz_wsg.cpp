// An interior scene record as the layout archives hold it: whatever the reader accepts fits the
// handler's capacities, and what it refuses comes with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/interior.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 21)) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto scene = ReadWsgScene(bytes, &reason);
    if (!scene) {
        if (reason.empty()) __builtin_trap();
    } else {
        if (scene->rows > TQuen_SceneHandle::MaxRows || scene->columns > TQuen_SceneHandle::MaxColumns) __builtin_trap();
        if (scene->blocked.size() != size_t(scene->rows) * scene->columns) __builtin_trap();
        if (scene->areas.size() > TQuen_SceneHandle::MaxAreas) __builtin_trap();
        for (const auto& layer : scene->layers)
            if (layer.size() > TQuen_SceneHandle::LayerCapacity) __builtin_trap();
        for (const auto& area : scene->areas)
            if (area.size > InteriorArea::MaxSize || area.cells.size() != size_t(area.size) * area.size * 4) __builtin_trap();
        if (scene->backgroundName.size() > 50) __builtin_trap();
    }
    return 0;
}
