#include "world/map_drawlist.h"

#include <algorithm>

namespace {
bool Before(const MapDrawItem& a, const MapDrawItem& b) {
    return a.primaryKey < b.primaryKey || (a.primaryKey == b.primaryKey && a.secondaryKey < b.secondaryKey);
}
} // namespace

// The order the map has always drawn in, from inserting each entry into the sorted list by bisection: an
// entry equal to others goes before them, except when they lead the list, where it goes right after the
// first of them. So equal entries lie newest first, save that the first of a group that led the list
// when later ones came sits before the last of those. The tie key says the same for one sort at the end.
bool MapDrawList::Add(MapDrawKind kind, Tzor_Man* man, int32_t value, int32_t secondaryKey,
                      int32_t primaryKey) {
    if (count_ >= Capacity) {
        ++dropped_;
        return false;
    }
    const int32_t at = count_;
    MapDrawItem& e = items_[static_cast<size_t>(at)];
    e = MapDrawItem{secondaryKey, primaryKey, kind, -2 * at, man, value};
    if (at == 0 || Before(e, items_[static_cast<size_t>(first_)])) {
        first_ = at;
    } else if (!Before(items_[static_cast<size_t>(first_)], e)) {
        // Equal to the leading group: the group's first entry goes just before this one.
        items_[static_cast<size_t>(first_)].tie = -2 * at - 1;
    }
    ++count_;
    sorted_ = false;
    return true;
}

void MapDrawList::Sort() const {
    // A read in the middle of a build moves the entries: the leading group's first entry is found again
    // by its tie key, which no other entry shares.
    const int32_t leadTie = count_ > 0 ? items_[static_cast<size_t>(first_)].tie : 0;
    std::sort(items_.begin(), items_.begin() + count_, [](const MapDrawItem& a, const MapDrawItem& b) {
        if (a.primaryKey != b.primaryKey) return a.primaryKey < b.primaryKey;
        if (a.secondaryKey != b.secondaryKey) return a.secondaryKey < b.secondaryKey;
        return a.tie < b.tie;
    });
    for (int32_t i = 0; i < count_; ++i)
        if (items_[static_cast<size_t>(i)].tie == leadTie) first_ = i;
    sorted_ = true;
}
