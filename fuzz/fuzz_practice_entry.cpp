// The practice server's reading of a battle request that names no scene object, over any message: it
// never reads outside the message, takes only a whole 48 whose check byte holds, and describes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_entry.h"
#include "devserver/practice_events.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    for (uint32_t seed : {0u, 0x5Au}) {
        const auto entry = ReadPracticeEntryRequest(message, seed);
        if (!entry) continue;
        Check(size == 28 && data[0] == 48);
        Check(data[27] == PracticeCheckByte(message.substr(0, 27), seed));
        Check(!DescribePracticeEntryRequest(*entry).empty());
    }
    return 0;
}
