// The practice server's leap reading over any request: it never reads outside the message, takes only a
// whole [159][7] whose leap lies within the widest range, and relays a whole jump message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "devserver/practice_leap.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    PracticeLeap leap;
    if (!ReadPracticeLeap(message, leap)) return 0;
    Check(size >= 10 && data[0] == 159 && data[1] == 7);
    const int32_t cells = std::abs(leap.toX / 16 - leap.fromX / 16) + std::abs(leap.toY / 16 - leap.fromY / 16);
    Check(cells >= 1 && cells <= 40);
    const auto relays = RelayPracticeLeap(9, leap, {3, 4});
    Check(relays.size() == 1 && relays[0].message.size() == 18 && uint8_t(relays[0].message[0]) == 172);
    Check(relays[0].ids.size() == 3);
    return 0;
}
