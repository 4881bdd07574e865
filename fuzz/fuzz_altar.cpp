// The saved headquarters designs file as the toolbar reads it: the raw input as a whole file, then a
// well-formed file with the input laid over it at the offset its first four bytes name, read, written and
// read again (what is read back must be what was kept).
//
// Input: u32 offset (little-endian), then the bytes to lay over the file there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "housing/hq_designs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    (void)HqDesignFile::Parse(raw);
    if (size < 4) return 0;
    // One well-formed file kept across inputs: the patch is laid over it and taken off again, so an input
    // does not pay for copying and allocating the whole 813 KB file.
    static const std::string base = HqDesignFile{}.Serialize();
    static std::string file = base;
    const uint32_t offset = (uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24) %
                            static_cast<uint32_t>(HqDesignFile::FileBytes);
    const std::string_view patch = raw.substr(4, HqDesignFile::FileBytes - offset);
    file.replace(offset, patch.size(), patch);
    auto first = HqDesignFile::Parse(file);
    file.replace(offset, patch.size(), base, offset, patch.size());
    if (!first) std::abort();  // a file of the right size is always read
    auto second = HqDesignFile::Parse(first->Serialize());
    if (!second || second->Repaired() != 0) std::abort();
    for (int32_t g = 0; g < HqDesignFile::Groups; ++g)
        for (int32_t s = 0; s < HqDesignFile::Slots; ++s)
            if (first->Name(g, s) != second->Name(g, s) || first->DesignAt(g, s) != second->DesignAt(g, s)) std::abort();
    return 0;
}
