#include "hud/shortcut_pages.h"

#include <algorithm>

#include "player/zor_role.h"

namespace {
constexpr int32_t ShortcutPageLimit = 50;
constexpr int32_t ShortcutsPerPage = 8;

bool ShortcutPageFilled(const std::vector<uint8_t>& pages, int32_t page) {
    for (int32_t entry = 0; entry < ShortcutsPerPage; ++entry) {
        const size_t at = (static_cast<size_t>(page) * ShortcutsPerPage + static_cast<size_t>(entry)) * ShortcutSlot::Bytes;
        if (at + 1 >= pages.size()) return false;
        if (pages[at] != 0 || pages[at + 1] != 0) return true;
    }
    return false;
}
}  // namespace

int32_t FindShortcutPage(int32_t direction, const std::vector<uint8_t>& pages, int32_t pageCount) {
    const int32_t count = std::clamp(pageCount, 0, ShortcutPageLimit);
    if (direction == 1) {
        for (int32_t page = 0; page < count; ++page)
            if (ShortcutPageFilled(pages, page)) return page + 1;
    } else if (direction == 2) {
        for (int32_t page = count - 1; page >= 0; --page)
            if (ShortcutPageFilled(pages, page)) return page + 1;
    }
    return 1;
}
