#pragma once
// Message 176, the attribute pills: the rebirth attribute window's openings and the server's results.
#include <cstdint>
#include <optional>
#include <string>

// The setting kind and the free points an opening sub-code gives; nothing for other sub-codes.
struct RebirthOpening {
    uint8_t kind = 0;
    int32_t freePoints = 0;
};
std::optional<RebirthOpening> RebirthOpeningOf(uint8_t subCode);

// The notice of a result (sub-code, result byte) and whether the window closes after it.
struct RebirthResult {
    std::string notice;  // empty: no notice
    bool closes = false;
};
RebirthResult RebirthResultOf(uint8_t subCode, uint8_t result);

// The body after the type byte: the sub-code, then seven value bytes or one result byte. An opening
// with fewer than seven values, and a result without its byte, is dropped.
void HandleAttributePill(const std::string& body);
