#pragma once
// The data kit's hidden event points (dat\EventNpcPoints.dat): 261 records of map, x, y as little-endian
// i32. The points lie spread over the city maps so that each map holds several.
#include <array>
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace fixtures {

struct EventNpcPoint {
    int32_t map, x, y;
};

inline EventNpcPoint EventNpcPointAt(int32_t i) {
    static constexpr std::array<int32_t, 9> Maps{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9151};
    return {Maps[static_cast<size_t>(i) % Maps.size()], 200 + 20 * (i % 37), 160 + 24 * (i % 29)};
}

inline std::string EventNpcPointsBytes() {
    std::string data;
    for (int32_t i = 0; i < 261; ++i) {
        const EventNpcPoint p = EventNpcPointAt(i);
        bytes::PutI32(data, p.map);
        bytes::PutI32(data, p.x);
        bytes::PutI32(data, p.y);
    }
    return data;
}

}  // namespace fixtures
