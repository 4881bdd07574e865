// The flash-picture definitions file: whatever the count says, only whole records are read, every text
// stays within its field, and an id from the server maps to a slot of the table or to none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/flash_pics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto defs = ReadFlashDefinitions(bytes);
    if (defs.size() > (size / FlashDefinition::RecordBytes) + 1) __builtin_trap();
    for (const FlashDefinition& d : defs) {
        if (d.archive.size() > 50 || d.entry.size() > 50 || d.displayName.size() > 128) __builtin_trap();
        const int32_t slot = FlashSlotOf(d.id, defs.size());
        if (slot >= static_cast<int32_t>(defs.size())) __builtin_trap();
        if (auto layout = FlashFrameLayout(d.dx, d.dy, d.frameWidth, d.frameHeight))
            if (layout->frameCount <= 0) __builtin_trap();
        (void)FlashRemainingText(false, d.dx);
    }
    return 0;
}
