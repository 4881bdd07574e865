// Any bytes as an event entry (packed and unpacked) and as a scene text block: each is either taken or
// refused whole, and every text the index names can be looked up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/settings.h"
#include "world/scene_events/vosk_event.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
    pack.ReadTables(bytes);
    if (pack.eventCount > 0) (void)pack.events[0].effects.size();
    pack.ReadPackedEntry(bytes);
    TVosk_TextBlock block;
    if (block.Load(bytes)) {
        std::string text;
        for (int64_t n = -1; n < 8; ++n) {
            block.Find(n, 0x5C, text);
            block.CopyPlain(n, TheSharedKeys().eventTextKey, text);
        }
    }
    return 0;
}
