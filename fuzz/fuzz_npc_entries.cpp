// The scene's NPC entries as the event data hands them over: any run of bytes, whole entries or not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/zor_npc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = ReadNpcEntries(bytes);
    if (entries.size() > 801 || entries.size() > size / Tzor_NpcEntry::Size) __builtin_trap();
    Tzor_NpcEntry one;
    if (ReadNpcEntry(bytes, one) && one.name.size() > 20) __builtin_trap();
    return 0;
}
