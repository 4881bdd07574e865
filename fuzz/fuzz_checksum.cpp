// Any data file under the checksum report: each mode's sum matches a plain per-byte reference with the
// position restarting every 8,000 bytes, and no read goes past the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "shell/zor_stagectrl.h"

namespace {
uint32_t Reference(const uint8_t* data, size_t size, int mode) {
    int64_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        const int64_t v = data[i];
        const size_t p = i % 8000 + 1;
        if (mode == 0) sum += v & 0x0F;
        else if (mode == 1) sum += p % 2 == 0 ? v : -2 * (v & 0x7F);
        else if (mode == 2) sum += p % 3 == 0 ? (v & 0x0F) : p % 3 == 1 ? -(v & 0x0F) : 2 * (v & 0x07);
    }
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
    return wrapped < 0 ? 0u - static_cast<uint32_t>(wrapped) : static_cast<uint32_t>(wrapped);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int mode = 0; mode <= 3; ++mode) {
        std::istringstream in(bytes);
        if (Tzor_StageCtrl::StreamChecksum(in, mode) != Reference(data, size, mode)) __builtin_trap();
    }
    return 0;
}
