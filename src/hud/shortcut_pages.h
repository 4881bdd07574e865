#pragma once
// The shortcut pages the options keep: up to 50 pages of eight entries of ShortcutSlot::Bytes bytes each,
// whose first field is the item number (0 = empty).
#include <cstdint>
#include <vector>

// Direction 1: the first page (1-based) holding any entry; 2: the last such page. No filled page, or
// another direction: 1. Pages past the count or past the bytes held are never read.
int32_t FindShortcutPage(int32_t direction, const std::vector<uint8_t>& pages, int32_t pageCount);
