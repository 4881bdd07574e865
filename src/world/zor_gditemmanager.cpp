#include "world/zor_gditemmanager.h"

#include "base/global.h"

Tzor_GdItemManager::~Tzor_GdItemManager() {
    forget<Tzor_GdItemManager>(this);
}

std::vector<Tzor_GroundItem> Tzor_GdItemManager::ClearItems() {
    std::vector<Tzor_GroundItem> pending;
    for (const Tzor_GroundItem& g : items_)
        if (g.item != 0 && g.state != Tzor_GroundItem::Lying) pending.push_back(g);
    items_.clear();
    used_ = 0;
    firstFree_ = 0;
    return pending;
}

int32_t Tzor_GdItemManager::AddItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                    int32_t owner) {
    // The first free slot: freed slots lie below firstFree_'s scan, the list only grows at its end.
    int32_t at = firstFree_;
    while (at < static_cast<int32_t>(items_.size()) && items_[static_cast<size_t>(at)].item != 0)
        ++at;
    if (at >= Capacity) return -1;
    if (at == static_cast<int32_t>(items_.size())) items_.emplace_back();
    items_[static_cast<size_t>(at)] = {item, value, uses, x, y, Tzor_GroundItem::Lying, owner};
    firstFree_ = at + 1;
    ++used_;
    return at;
}

int32_t Tzor_GdItemManager::Find(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                 int32_t stateMask) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const Tzor_GroundItem& g = items_[i];
        const int32_t bit = g.state == Tzor_GroundItem::Lying           ? 1
                            : g.state == Tzor_GroundItem::PickUpPending ? 2
                                                                        : 4;
        if (g.item != 0 && (stateMask & bit) && g.Matches(item, value, uses, x, y))
            return static_cast<int32_t>(i);
    }
    return -1;
}

void Tzor_GdItemManager::Free(int32_t at) {
    items_[static_cast<size_t>(at)] = {};
    --used_;
    if (at < firstFree_) firstFree_ = at;
}

int32_t Tzor_GdItemManager::AddOwnedItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                         int32_t owner) {
    const int32_t at = AddItem(item, value, uses, x, y, owner);
    if (at >= 0) items_[static_cast<size_t>(at)].state = Tzor_GroundItem::DropPending;
    return at;
}

void Tzor_GdItemManager::AddDroppedItem(int32_t owner, uint16_t item, uint16_t value, uint8_t uses,
                                        uint16_t x, uint16_t y) {
    if (!Restate(item, value, uses, x, y, 4, Tzor_GroundItem::Lying)) AddItem(item, value, uses, x, y, owner);
}

bool Tzor_GdItemManager::Restate(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                 int32_t fromMask, uint8_t to) {
    const int32_t at = Find(item, value, uses, x, y, fromMask);
    if (at < 0) return false;
    items_[static_cast<size_t>(at)].state = to;
    return true;
}

bool Tzor_GdItemManager::MarkPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
    return Restate(item, value, uses, x, y, 1, Tzor_GroundItem::PickUpPending);
}

bool Tzor_GdItemManager::CancelPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
    return Restate(item, value, uses, x, y, 2, Tzor_GroundItem::Lying);
}

bool Tzor_GdItemManager::ConfirmPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
    const int32_t at = Find(item, value, uses, x, y, 2);
    if (at < 0) return false;
    Free(at);
    return true;
}

int32_t Tzor_GdItemManager::RemoveMatching(uint16_t item, uint16_t value, uint8_t uses, uint16_t x,
                                           uint16_t y) {
    const int32_t at = Find(item, value, uses, x, y, 1 | 2);
    if (at < 0) return -1;
    const int32_t state = items_[static_cast<size_t>(at)].state;
    Free(at);
    return state;
}
