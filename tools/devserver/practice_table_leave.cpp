/*
 * Recognises two four-byte reports and returns a log line for either, judging each message alone,
 * so the order of the two is not checked.
 */
#include "devserver/practice_table_leave.h"

#include <cstdint>
#include <cstdio>

std::optional<std::string> ReadTableLeave(const std::string& message) {
    if (message.size() != 4 || static_cast<uint8_t>(message[0]) != 152) return std::nullopt;
    const uint8_t sub = static_cast<uint8_t>(message[1]), a = static_cast<uint8_t>(message[2]),
                  b = static_cast<uint8_t>(message[3]);
    // Here the third byte is the table number, and any value passes.
    const bool leave = sub == 190 && b == 3;
    const bool stand = sub == 22 && a == 5 && b == 0;
    if (!leave && !stand) return std::nullopt;
    char line[64];
    std::snprintf(line, sizeof line, "table leave read: %02x %02x %02x %02x", 152, sub, a, b);
    return std::string(line);
}
