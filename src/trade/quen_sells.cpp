/*
 * Manages the lot the player prepares for auction and the bag marks that go with it. A pick stores
 * item, value and uses but no slot number, so releasing one searches the bag for an equal slot in
 * state Offered. FreePick undoes that mark, while TakeLot empties the picks and leaves the marks
 * standing. selectedCount follows the records in use.
 */
#include "trade/quen_sells.h"

#include "base/errors.h"
#include "base/global.h"
#include "player/zor_role.h"

namespace {

// Items of the third page that never go to auction.
bool QsNeverAuctioned(uint16_t item) {
    return (item >= 47037 && item <= 47072) || (item >= 47085 && item <= 47090) || (item >= 47115 && item <= 47138) ||
           (item >= 47147 && item <= 47160);
}

}  // namespace

TQuen_SellsHandle::~TQuen_SellsHandle() { ReleaseSelection(); }

AuctionChannel& TQuen_SellsHandle::Channel(uint8_t number) {
    // Numbers here start at 1, while BidHighEnough takes an index from 0.
    if (number < 1 || number > Channels.size()) throw RangeError();
    return Channels[number - 1u];
}

bool TQuen_SellsHandle::ReleaseItem(uint16_t item, uint16_t value, uint8_t uses) {
    auto* role = find<Tzor_Role>();
    const int32_t page = role && item != 0 ? role->PageOfItem(item) : 0;
    if (page == 0) return false;
    BagPage& p = role->Page(page);
    for (int32_t i = 0; i < p.length && i < BagPage::Slots; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        // Equal units are interchangeable, so any matching slot will do. One call releases one
        // slot; three equal picks need three calls.
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == Offered) {
            s.state = 0;
            return true;
        }
    }
    return false;
}

bool TQuen_SellsHandle::IsSlotListable(const Tzor_Role& role, int32_t page, int32_t slot) {
    if (page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return false;
    const InventorySlot& s = role.Page(page).slots[static_cast<size_t>(slot)];
    if (s.item == 0 || s.Code() >= 16) return false;
    return page != 3 || !QsNeverAuctioned(s.item);
}

bool TQuen_SellsHandle::BidHighEnough(int32_t c, int64_t amount) const {
    if (c < 0 || c >= static_cast<int32_t>(Channels.size())) return false;
    // With a counter of 50, a bid of 150 fails and 151 passes.
    return amount > int64_t{Channels[static_cast<size_t>(c)].Counter} + BidMargin;
}

// An empty selection accepts any unit, so the first pick decides the batch.
bool TQuen_SellsHandle::IsSameAsBatch(uint16_t item, uint16_t value, uint8_t uses) const {
    for (const AuctionPick& p : selection)
        if (p.item != 0 && (p.item != item || p.value != value || p.uses != uses)) return false;
    return true;
}

bool TQuen_SellsHandle::AddSelection(uint16_t item, uint16_t value, uint8_t uses) {
    // The bag slot is not touched here. It must be put in state Offered separately, or FreePick
    // finds nothing to release.
    if (selectedCount >= Picks || item == 0) return false;
    for (AuctionPick& p : selection)
        if (p.item == 0) {
            p = {item, value, uses};
            ++selectedCount;
            return true;
        }
    return false;
}

void TQuen_SellsHandle::FreePick(int32_t index) {
    if (index < 0 || index >= Picks) return;
    AuctionPick& p = selection[static_cast<size_t>(index)];
    if (p.item == 0) return;
    if (selectedCount > 0) --selectedCount;
    // The release reads the pick's fields, so it has to come before the record is emptied.
    ReleasePendingSlot(p.item, p.value, p.uses);
    p = {};
}

void TQuen_SellsHandle::ReleaseSelection() {
    for (int32_t i = 0; i < Picks; ++i) FreePick(i);
    selectedCount = 0;
}

// Since the picks are emptied without a release, the destructor later finds nothing to give back.
// The last pick can stand for the whole lot only if IsSameAsBatch was respected when adding.
AuctionLot TQuen_SellsHandle::TakeLot() {
    AuctionLot lot;
    for (AuctionPick& p : selection) {
        if (p.item == 0) continue;
        lot.item = p;
        ++lot.count;
        p = {};
    }
    selectedCount = 0;
    return lot;
}

// The flag lives outside the controller and so survives its destruction.
bool& AuctionClosedByFight() {
    static bool closed = false;
    return closed;
}
