#include "world/map_drawlist.h"

#include <algorithm>

namespace {
bool Before(const MapDrawItem& a, const MapDrawItem& b) {
    return a.primaryKey < b.primaryKey || (a.primaryKey == b.primaryKey && a.secondaryKey < b.secondaryKey);
}
} // namespace

bool MapDrawList::Add(MapDrawKind kind, Tzor_Man* man, int32_t value, int32_t secondaryKey,
                      int32_t primaryKey) {
    if (count_ >= Capacity) {
        ++dropped_;
        return false;
    }
    const MapDrawItem e{secondaryKey, primaryKey, kind, man, value};
    int32_t at = 0;
    if (count_ == 0 || Before(e, items_[0])) {
        at = 0;
    } else if (Before(items_[static_cast<size_t>(count_ - 1)], e)) {
        at = count_;
    } else {
        // Bisection as the map has always drawn: an entry equal to others goes before them, except right
        // after entry 0 when entry 0 has the same keys. Scenes depend on that order.
        int32_t lo = 0, hi = count_ - 1;
        while (lo < hi - 1) {
            const int32_t mid = (lo + hi) / 2;
            if (Before(items_[static_cast<size_t>(mid)], e))
                lo = mid;
            else
                hi = mid;
        }
        at = lo + 1;
    }
    std::copy_backward(items_.begin() + at, items_.begin() + count_, items_.begin() + count_ + 1);
    items_[static_cast<size_t>(at)] = e;
    ++count_;
    return true;
}
