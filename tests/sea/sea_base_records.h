#pragma once
// The 9-byte facility record of the sea base's messages and layout, for the sea-base tests.
#include <cstdint>
#include <string>

#include "base/bytes.h"

inline std::string SeaBaseRecord(uint8_t kind, uint16_t x, uint16_t y, int32_t strength) {
    std::string r(1, static_cast<char>(kind));
    bytes::PutU16(r, x);
    bytes::PutU16(r, y);
    bytes::PutI32(r, strength);
    return r;
}
