#pragma once
// A count-based check of a mahjong hand, written apart from the client's depth-first split: whether the
// tiles make sets of three (pungs, or chows inside one suit) and, for 3n + 2 tiles, one pair. The lowest
// tile left decides: three or more of it are a pung (three chows from it equal three pungs), fewer must
// each start a chow.
#include <array>
#include <cstddef>
#include <cstdint>

namespace mahjong_oracle {

inline bool SetsOnly(std::array<int8_t, 48>& c) {
    for (size_t t = 1; t < c.size(); ++t) {
        if (c[t] == 0) continue;
        if (c[t] >= 3) c[t] = static_cast<int8_t>(c[t] - 3);
        if (c[t] == 0) continue;
        // Chows need the two next tiles of the same suit.
        if (t >= 30 || t % 10 > 7 || t + 2 >= c.size() || c[t + 1] < c[t] || c[t + 2] < c[t]) return false;
        c[t + 1] = static_cast<int8_t>(c[t + 1] - c[t]);
        c[t + 2] = static_cast<int8_t>(c[t + 2] - c[t]);
        c[t] = 0;
    }
    return true;
}

// Tiles are codes 1..37 (no flowers); any count.
inline bool Wins(const uint8_t* tiles, size_t n) {
    std::array<int8_t, 48> counts{};
    for (size_t i = 0; i < n; ++i) {
        if (tiles[i] == 0 || tiles[i] >= 40) return false;
        ++counts[tiles[i]];
    }
    if (n % 3 == 0) return SetsOnly(counts);
    if (n % 3 != 2) return false;
    for (size_t p = 1; p < counts.size(); ++p) {
        if (counts[p] < 2) continue;
        std::array<int8_t, 48> rest = counts;
        rest[p] = static_cast<int8_t>(rest[p] - 2);
        if (SetsOnly(rest)) return true;
    }
    return false;
}

}  // namespace mahjong_oracle
