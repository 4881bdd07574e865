// The use request and the marks a bag slot carries while a request about it travels, the shop's sale
// mark, and the tradability tests every trade and storage window asks.
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Sends the request to use a bag item, tracks it in the slot's state byte and answers whether a
// slot may change hands. SendUseItem sets bits in that byte, ClearSlotMark takes them off again,
// and MarkSlotsForSale sets the high bit with a price. The sellable and tradable tests then read
// the same byte: a low part of 16 or more blocks both, and the high bit is needed for a sale.
// Escort cargo is recognised by item number alone.
struct IuRange {
    uint16_t first, last;
};

// Escort cargo carried on page 3 (one range end for every test) and on page 5.
constexpr IuRange IuCargoThird[] = {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}};
constexpr IuRange IuCargoFifth[] = {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}};

// Both ends of a range count, so 47037 and 47072 are both cargo while 47073 is not.
template <size_t N> bool IuIn(const IuRange (&ranges)[N], uint16_t item) {
    for (const IuRange& r : ranges)
        if (item >= r.first && item <= r.last) return true;
    return false;
}

}  // namespace

void Tzor_Role::ShowRoleNotice(const std::string& text) {
    notices::Notice(text);
}

// Knows the page 3 cargo only; a page 5 number such as 51501 gives false here.
bool Tzor_Role::IsEscortCargo(uint16_t item) { return IuIn(IuCargoThird, item); }

// The use kind picks the bag page and the mark. Kinds 3 and 7 send without marking the slot, and
// target goes out with kind 7 only.
void Tzor_Role::SendUseItem(uint8_t useKind, int32_t slot, int32_t target) {
    if (statuses[9] > 30) {
        notices::Notice("昏迷中......"_gbk);
        return;
    }
    int32_t page = 0;
    switch (useKind) {
        case 1: case 5: page = 1; break;
        case 3: case 7: page = 3; break;
        case 4: case 8: page = 4; break;
        // Unknown kinds stop here, before a slot is marked or a request sent.
        default: return;
    }
    if (slot < 0 || slot >= BagPage::Slots) return;
    InventorySlot& s = Slot(page, slot);
    // The OR keeps the high sale bit: 0x80 becomes 0x91, whose low part 17 makes the slot neither
    // sellable nor tradable.
    if (useKind == 1 || useKind == 4) s.state = static_cast<uint8_t>(s.state | 17);
    if (useKind == 5 || useKind == 8) s.state = 255;
    Host().SendUseRequest(s.item, s.value, s.uses, 1, useKind == 7 ? target : 0);
}

// Takes a mark off the first slot that matches in item, value, uses and mark, and returns 1, or 0
// when none does. Later identical slots keep theirs.
int32_t Tzor_Role::ClearSlotMark(uint16_t item, uint16_t value, uint8_t mark, uint8_t uses) {
    const int32_t page = item == 0 ? 0 : PageOfItem(item);
    if (page == 0) return 0;
    BagPage& p = Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == mark) {
            // The low part equals the mark, so the subtraction cannot borrow from the sale bit:
            // 0x91 less 17 leaves 0x80.
            s.state = static_cast<uint8_t>(s.state - mark);
            return 1;
        }
    }
    return 0;
}

// Unlike ClearSlotMark this goes on through every matching slot, so identical stacks all get the
// sale bit and the same price.
void Tzor_Role::MarkSlotsForSale(uint16_t item, uint16_t value, uint32_t price, uint8_t uses) {
    const int32_t page = item == 0 ? 0 : PageOfItem(item);
    if (page == 0) return;
    BagPage& p = Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item != item || s.value != value || s.uses != uses) continue;
        s.state = static_cast<uint8_t>(s.state | 0x80);
        s.price = price;
    }
}

bool Tzor_Role::IsSlotSellable(int32_t page, int32_t slot) const {
    if (page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return false;
    const InventorySlot& s = Page(page).slots[static_cast<size_t>(slot)];
    if (page == 3) {
        const auto* t = find<Tzor_ItemTable>();
        // Page 3 items of a kind above 39 cannot be sold; without an item table this test is
        // skipped.
        if (t && t->KindOf(s.item) > 39) return false;
    }
    return s.item != 0 && (s.state & 0x80) != 0 && s.Code() < 16;
}

// Asks for no sale bit, unlike IsSlotSellable, but refuses page 3 escort cargo.
bool Tzor_Role::IsSlotTradable(int32_t page, int32_t slot) const {
    if (page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return false;
    const InventorySlot& s = Page(page).slots[static_cast<size_t>(slot)];
    if (page == 3 && IsEscortCargo(s.item)) return false;
    return s.item != 0 && s.Code() < 16;
}

// Looks through pages 3 and 5, each with its own ranges, and stops at the first cargo item.
bool Tzor_Role::IsCarryingEscortCargo() const {
    auto any = [&](int32_t page, auto test) {
        const BagPage& p = Page(page);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item != 0 && test(p.slots[static_cast<size_t>(i)].item)) return true;
        return false;
    };
    return any(3, [](uint16_t item) { return IuIn(IuCargoThird, item); }) ||
           any(5, [](uint16_t item) { return IuIn(IuCargoFifth, item); });
}
