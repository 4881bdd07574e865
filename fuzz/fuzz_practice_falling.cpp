// The practice server's reader of the catch count over any message: it reads only inside the message,
// answers nothing but [152][163], and a count it accepts is one the client could have sent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_falling.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64) return 0;
    const std::string message(reinterpret_cast<const char*>(data), size);
    const auto line = ReadPracticeCatchCount(message, 1001, 0, 0x5A5A);
    const bool ours = size >= 2 && uint8_t(message[0]) == 152 && uint8_t(message[1]) == 163;
    if (line.has_value() != ours) __builtin_trap();
    if (line && line->rfind("catch count read: ", 0) == 0 && size != 5) __builtin_trap();
    return 0;
}
