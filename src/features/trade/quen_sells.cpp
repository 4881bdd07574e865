/*
 * Gives range-checked access to the auction channels and releases offered bag items.
 */
#include "features/trade/quen_sells.h"

#include "base/errors.h"
#include "base/global.h"
#include "player/zor_role.h"

AuctionChannel& TQuen_SellsHandle::Channel(uint8_t number) {
    if (number < 1 || number > Channels.size()) throw RangeError();
    return Channels[number - 1u];
}

bool TQuen_SellsHandle::ReleaseItem(uint16_t item, uint16_t value, uint8_t uses) {
    auto* role = find<Tzor_Role>();
    // Without a role, or for item 0, the page is 0 and the search ends before any page is read.
    const int32_t page = role && item != 0 ? role->PageOfItem(item) : 0;
    if (page == 0) return false;
    BagPage& p = role->Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        // Of two identical offers, one call releases only the first.
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == Offered) {
            s.state = 0;
            return true;
        }
    }
    return false;
}
