#pragma once
// Item numbers tested against short lists of closed ranges (first..last).
#include <cstdint>
#include <initializer_list>

struct ItemRange {
    uint16_t first, last;
};

inline bool InItemRanges(std::initializer_list<ItemRange> ranges, int32_t v) {
    for (const ItemRange& r : ranges)
        if (v >= r.first && v <= r.last) return true;
    return false;
}
