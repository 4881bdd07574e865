// Any byte string unpacked: the client's decoder stays inside its buffers and agrees byte for byte with
// the plain ring decoder, whatever output capacity it is given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/lzss.h"
#include "support/lzss_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1u << 20)) return 0;
    // The first two bytes choose the capacity; the rest is the block.
    int32_t capacity = data[0] | (data[1] << 8);
    const uint8_t* block = data + 2;
    auto length = static_cast<int32_t>(size - 2);
    std::vector<uint8_t> ours(static_cast<size_t>(capacity)), ref(static_cast<size_t>(capacity));
    int32_t a = LzssDecode(length, block, ours.data(), capacity);
    int32_t b = fixtures::ReferenceLzssDecode(length, block, ref.data(), capacity);
    if (a != b || a < 0 || a > capacity || (a > 0 && std::memcmp(ours.data(), ref.data(), static_cast<size_t>(a)) != 0))
        __builtin_trap();
    std::string out;
    UnpackLzss(std::string_view(reinterpret_cast<const char*>(block), static_cast<size_t>(length)), out);
    return 0;
}
