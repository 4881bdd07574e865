// Any bytes as a scene's object entry and as the server's NPC message: each record is taken or the
// entry refused, nothing is written outside the 3200 slots, and the lists built from what was taken
// stay inside their capacity.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "world/scene_events/vosk_event.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!find<TVosk_EventPack>()) make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
    if (!find<TVosk_objArray>()) make<TVosk_objArray>(TVosk_objArray::NoArchives{});
    auto& objects = the<TVosk_objArray>();
    auto& pack = the<TVosk_EventPack>();
    objects.ClearAll();
    objects.ReadObjects(bytes);
    pack.BuildNpcLists();
    std::vector<int32_t> hits;
    pack.FindObjects(100, 100, hits, 100, 100);
    try {
        if (!bytes.empty()) pack.ReadServerNpc(uint8_t(bytes[0]), bytes.substr(1));
    } catch (const RangeError&) {
        // A short message is abandoned by its guard.
    }
    return 0;
}
