#pragma once
// An integer's raw bytes as a short string, least significant first: the form message builders and
// receive handlers append integer fields in.
#include <cstdint>
#include <string>

#include "base/bytes.h"

inline std::string PackRawInt32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

inline std::string PackRawInt16(int16_t v) {
    std::string s;
    bytes::PutU16(s, static_cast<uint16_t>(v));
    return s;
}
