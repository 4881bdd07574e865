// The own character's stall stock and the price requests waiting on the server.
#include <algorithm>

#include "base/gbk.h"
#include "base/notices.h"
#include "player/role_stalls.h"

// The hooks are built on the first call, so any file may wire or read them at any time during
// startup. Later calls return the same object.
StallStockHooks& TheStallStockHooks() {
    static StallStockHooks hooks;
    return hooks;
}

namespace {

void RefreshPortableLine(const StallEntry& entry, int32_t mode, bool onlyVisible) {
    if (auto& refresh = TheStallStockHooks().refreshPortableEntry) refresh(entry, mode, onlyVisible);
}

}  // namespace

int32_t RoleStallStock::FindStallItem(uint16_t item, uint16_t value) const {
    for (size_t i = 0; i < stock.size(); ++i) {
        const StallEntry& e = stock[i];
        // The test for 0 keeps a search for item 0 from matching a free entry. One item with two
        // values takes two entries.
        if (e.item != 0 && e.item == item && e.value == value) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t RoleStallStock::FindFreeStallSlot() const {
    for (size_t i = 0; i < stock.size(); ++i)
        if (stock[i].item == 0) return static_cast<int32_t>(i);
    return -1;
}

void RoleStallStock::AddStallItem(const StallEntry& entry, int64_t count) {
    if (entry.item == 0 || count <= 0) return;
    constexpr int64_t Most = MostOfOneKind;
    StallEntry* target = nullptr;
    int64_t total = count;
    if (const int32_t at = FindStallItem(entry.item, entry.value); at >= 0) {
        target = &stock[static_cast<size_t>(at)];
        // Only an entry already held adds its old count. A new one starts from `count`, whatever
        // count came inside `entry`.
        total += target->count;
    } else if (const int32_t free = FindFreeStallSlot(); free >= 0) {
        target = &stock[static_cast<size_t>(free)];
        *target = entry;
    } else {
        return notices::Notice("随身摊内的物品种类已达上限"_gbk, 0);
    }
    // With 990 held and 20 added, 1010 is cut to 1000 and the other 10 are lost after the notice.
    // The cap also makes the cast to 16 bits below exact.
    if (total > Most) {
        total = Most;
        notices::Notice("再也放不下这样物品"_gbk, 0);
    }
    target->count = static_cast<uint16_t>(total);
    RefreshPortableLine(*target, 1, true);
}

void RoleStallStock::TakeStallItems(uint16_t item, uint16_t value, int32_t mode, int32_t count, uint8_t) {
    const int32_t at = FindStallItem(item, value);
    if (at < 0 || count <= 0) return;
    StallEntry& e = stock[static_cast<size_t>(at)];
    e.count = static_cast<uint16_t>(std::max<int32_t>(0, e.count - count));
    // The refresh must run before the entry is cleared, so that the window still gets the item and
    // value, with count 0.
    RefreshPortableLine(e, mode, false);
    if (e.count == 0) e = StallEntry{};
}

void RoleStallStock::SetStallItemPrice(const StallEntry& entry) {
    const int32_t at = FindStallItem(entry.item, entry.value);
    if (at < 0) return notices::Notice("随身摊内无此样物品"_gbk, 0);
    StallEntry& e = stock[static_cast<size_t>(at)];
    e.barterItem = entry.barterItem;
    e.barterCount = entry.barterCount;
    e.money = entry.money;
}

// The pointer leads into the waiting list, so recording or dropping a price in the same set can
// invalidate it.
const StallPrice* RoleStallStock::FindPendingStallPrice(StallSet set, uint16_t item, uint16_t value) const {
    const std::vector<StallPrice>& list = Pending(set);
    for (const StallPrice& p : list)
        if (p.item == item && p.value == value) return &p;
    return nullptr;
}

// The request stays in its list afterwards. Apply before dropping: both take the first match, so
// the other order would apply the next queued price or none.
void RoleStallStock::ApplyPendingStallPrice(StallSet set, uint16_t item, uint16_t value) {
    const StallPrice* p = FindPendingStallPrice(set, item, value);
    const int32_t at = FindStallItem(item, value);
    if (!p || at < 0) return;
    StallEntry& e = stock[static_cast<size_t>(at)];
    e.barterItem = p->barterItem;
    e.barterCount = p->barterCount;
    e.money = p->money;
}

void RoleStallStock::DropPendingStallPrice(StallSet set, uint16_t item, uint16_t value) {
    std::vector<StallPrice>& list = Pending(set);
    // Only the first match goes. Later portable requests for the same item and value keep their
    // order for the answers to come.
    const auto it = std::find_if(list.begin(), list.end(), [&](const StallPrice& p) { return p.item == item && p.value == value; });
    if (it != list.end()) list.erase(it);
}

void RoleStallStock::RecordPendingStallPrice(StallSet set, const StallPrice& price) {
    if (set == StallSet::Street) DropPendingStallPrice(set, price.item, price.value);
    Pending(set).push_back(price);
}
