#pragma once
// The shortcut pages the options keep: up to 50 pages of eight entries of ShortcutSlot::Bytes bytes each,
// whose first field is the item number (0 = empty).
#include <cstdint>
#include <vector>
#include "base/hook.h"

// Direction 1: the first page (1-based) holding any entry; 2: the last such page. No filled page, or
// another direction: 1. Pages past the count or past the bytes held are never read.
int32_t FindShortcutPage(int32_t direction, const std::vector<uint8_t>& pages, int32_t pageCount);

#include <array>
#include <functional>

// The nine command pages of eight stored commands (-1 empty), as the options keep them.
using CommandPageArray = std::array<std::array<int16_t, 8>, 9>;

// Where the pages live: the options, which start-up wires in. Unset, the command pages are not stored
// and the turns only move the page numbers.
struct ShortcutPageStore {
    Hook<CommandPageArray*()> commandPages{"ShortcutPageStore.commandPages"};
    Hook<void(int32_t page)> commandPageChanged{"ShortcutPageStore.commandPageChanged"};
    Hook<void(int32_t page)> itemPageChanged{"ShortcutPageStore.itemPageChanged"};
    // The pointer's picked shortcut entry becomes none after an item page turn.
};
ShortcutPageStore& TheShortcutPageStore();
