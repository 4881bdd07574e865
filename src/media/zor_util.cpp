/*
 * Keeps the drawing order in a plain vector, where the position is the depth. Indices are checked
 * before use, and lookups compare pointers, so Remove takes out just the first of several equal
 * entries.
 */
#include "media/zor_util.h"

#include <algorithm>

Tzor_ZOrderList::Element Tzor_ZOrderList::Items(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

int32_t Tzor_ZOrderList::Add(Element e) {
    items_.push_back(e);
    return Count() - 1;
}

int32_t Tzor_ZOrderList::Remove(Element e) {
    const int32_t i = IndexOf(e);
    if (i >= 0) Delete(i);
    return i;
}

void Tzor_ZOrderList::Delete(int32_t index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
}

void Tzor_ZOrderList::BringToTop(int32_t index) {
    if (index < 0 || index >= Count()) return;
    auto it = items_.begin() + index;
    // Rotating the tail by one keeps the others in order: index 1 of A, B, C, D gives A, C, D, B.
    std::rotate(it, it + 1, items_.end());
}

int32_t Tzor_ZOrderList::IndexOf(Element e) const {
    auto it = std::find(items_.begin(), items_.end(), e);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}
