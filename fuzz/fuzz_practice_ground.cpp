// The practice server's pick-up reading over any request: it never reads outside the message, answers
// only a whole [15], and its answers are whole ground messages the client's handlers can read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_ground.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    PracticeGround ground;
    const PracticePickUpAnswer first = ground.PickUp(message);
    const PracticePickUpAnswer second = ground.PickUp(message);
    const bool whole = size >= 10 && data[0] == 15;
    Check(first.toTaker.empty() != whole);
    Check(second.toOthers.empty());
    if (!whole) return 0;
    const bool corpse = (data[3] | (data[4] << 8)) % 2 != 0;
    Check(first.toTaker.size() == (corpse ? 1u : 2u) && second.toTaker.size() == 1u);
    Check(first.toTaker[0].size() == (corpse ? 5u : 10u));
    Check(uint8_t(first.toTaker[0][0]) == (corpse ? 132 : 16));
    Check(uint8_t(second.toTaker[0][0]) == (corpse ? 132 : 168));
    if (!corpse) Check(first.toTaker[1].size() == 7u && uint8_t(first.toTaker[1][0]) == 119);
    Check(first.toOthers.empty() == corpse);
    return 0;
}
