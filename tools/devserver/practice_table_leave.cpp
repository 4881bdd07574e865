#include "devserver/practice_table_leave.h"

#include <cstdint>

std::optional<std::string> ReadTableLeave(const std::string& message) {
    if (message.size() != 4 || static_cast<uint8_t>(message[0]) != 152) return std::nullopt;
    const uint8_t sub = static_cast<uint8_t>(message[1]), a = static_cast<uint8_t>(message[2]),
                  b = static_cast<uint8_t>(message[3]);
    if (sub == 190 && b == 3) return "table leave read: table " + std::to_string(a);
    if (sub == 22 && a == 5 && b == 0) return std::string("table closing read");
    return std::nullopt;
}
