// Moving an item out of the bag pages on the client's own initiative: dropping it next to the character
// and the belt bag's seven slots. Both mark the item at once and wait for the server's word.
#include <algorithm>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr uint16_t BbBeltBag = 40943;

uint8_t BbClass(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    return t ? bytes::At(t->GetItemRecord(item), itemrec::Class) : 0;
}

uint8_t BbWeight(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    return t ? t->WeightOf(item) : 0;
}

uint8_t BbKind(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    return t ? t->KindOf(item) : 0;
}

bool BbRefusesActivated(uint16_t item, uint16_t value, uint8_t uses) {
    return Tzor_Role::Host().RefuseActivatedItem(item, value, uses);
}

}  // namespace

// All checks come first, so a refusal leaves the slot as it was. A drop that passes does not empty
// the slot: state 19 marks it, and the item stays there until the server's answer is handled
// elsewhere.
void Tzor_Role::DropItem(int32_t page, int32_t slot) {
    RoleHost& h = Host();
    if (page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    if (h.DropLocked()) return;
    if (h.ContestRunning()) return Tzor_Role::ShowRoleNotice("比赛中无法丢弃物品"_gbk);
    InventorySlot& s = Slot(page, slot);
    if (s.item == 0 || (s.Code() != 0 && s.Code() != 4)) return;
    const bool beltBag = page == 3 && s.item == BbBeltBag;
    if (beltBag && HasBeltItems()) return Tzor_Role::ShowRoleNotice("请先卸下霹雳腰包上的东西"_gbk);
    const uint8_t cls = BbClass(s.item);
    if (cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 12) return Tzor_Role::ShowRoleNotice("此物品无法丢弃"_gbk);
    if (BbRefusesActivated(s.item, s.value, s.uses)) return;
    // The window loses its belt cells only once the drop is certain to go out.
    if (beltBag) h.ItemWindowWithoutBelt();
    s.state = 19;
    int32_t x = 0, y = 0;
    RandomPointNearSelf(x, y);
    // The point must fit 16 bits, so it is clamped, not just cast: x = -5 becomes 0 and x = 70000
    // becomes 65535, where a bare cast would wrap to 4464. The ground item and the request share
    // the same clamped point.
    const auto px = static_cast<uint16_t>(std::clamp(x, 0, 0xFFFF)), py = static_cast<uint16_t>(std::clamp(y, 0, 0xFFFF));
    h.DropOnGround(s.item, s.value, s.uses, px, py);
    h.SendDrop(s.item, s.value, s.uses, px, py);
}

void Tzor_Role::PutOnBelt(int32_t beltSlot, int32_t page, int32_t bagSlot) {
    // EquipFromBag uses the same two debounce members, so either action holds back the other. The
    // time is stamped before the remaining checks, so a refused attempt also starts the wait of
    // 500.
    if (debounceUsed && FrameTick - debounceTime < 500) return;
    debounceUsed = true;
    debounceTime = FrameTick;
    if (beltSlot < 0 || beltSlot > 6 || page < 1 || page > 4 || bagSlot < 0 || bagSlot >= BagPage::Slots) return;
    RoleHost& h = Host();
    InventorySlot& s = Slot(page, bagSlot);
    if (s.item == 0 || s.Code() != 0 || BbRefusesActivated(s.item, s.value, s.uses)) return;
    const uint8_t cls = BbClass(s.item);
    // These three items skip the class test below, whatever class the item table gives them.
    const bool exempt = s.item >= 58404 && s.item <= 58406;
    if (!exempt && (cls == 4 || cls == 8 || cls == 12 || s.item == BbBeltBag)) return Tzor_Role::ShowRoleNotice("此物品不可存放"_gbk);
    BeltSlot& b = belt[static_cast<size_t>(beltSlot)];
    const BeltSlot held = b;
    if (held.item != 0) {
        // State 22 means the server has not yet confirmed this belt slot. Replacing its item now
        // would leave ConfirmBeltSlot nothing to match.
        if (held.state == 22) return;
        if (GetCarriedWeight() + BbWeight(held.item) > GetMaxLoad()) return Tzor_Role::ShowRoleNotice("负重超载，无法拿霹雳腰包上的东西"_gbk);
        // Request 15 takes the held item off and request 14 puts the new one on. They go out in
        // that order, and only after the last refusal, so that no half of a swap is sent alone.
        h.SendBeltRequest(15, held.item, held.value, held.uses);
    }
    h.SendBeltRequest(14, s.item, s.value, s.uses);
    // The belt slot must take its values before the bag slot is reset on the next line. State 22
    // waits for ConfirmBeltSlot.
    b = {s.item, s.value, s.uses, 22, static_cast<uint8_t>(page)};
    s = InventorySlot{};
    s.present = 1;
    --Page(page).count;
    --totalCount;
    // The held item returns from the copy, because b already describes the new one. It carries
    // mark 5, which ConfirmBeltReturn looks for.
    if (held.item != 0) AddItem(held.item, held.value, 5, held.uses);
}

void Tzor_Role::TakeFromBelt(int32_t beltSlot) {
    if (beltSlot < 0 || beltSlot > 6) return;
    BeltSlot& b = belt[static_cast<size_t>(beltSlot)];
    if (b.item == 0 || b.state == 22) return;
    const int32_t m = Host().SceneNumber();
    const bool uniform = b.item >= 58404 && b.item <= 58406;
    if ((m == 1744 || m == 1755) && uniform) return Tzor_Role::ShowRoleNotice("特殊场景,请装备统一装备"_gbk);
    if (m >= 1706 && m <= 1721 && uniform) return Tzor_Role::ShowRoleNotice("特殊场景,不能取出此物品"_gbk);
    if (m == 1750 || m == 1751) {
        // In scenes 1750 and 1751 an item stays on the belt if its kind is 18 or its number is
        // listed here.
        constexpr uint16_t Barred[] = {28055, 28056, 28168, 28173, 28170, 28202, 28171, 28172};
        if (BbKind(b.item) == 18 || std::find(std::begin(Barred), std::end(Barred), b.item) != std::end(Barred))
            return Tzor_Role::ShowRoleNotice("特殊场景不能使用此物品"_gbk);
    }
    if (GetCarriedWeight() + BbWeight(b.item) > GetMaxLoad()) return Tzor_Role::ShowRoleNotice("负重超载，无法拿霹雳腰包上的东西"_gbk);
    if (CountCarriedItems(false) >= 300) return Tzor_Role::ShowRoleNotice("空间不足，无法拿霹雳腰包上的东西"_gbk);
    Host().SendBeltRequest(15, b.item, b.value, b.uses);
    const BeltSlot out = b;
    // Item 0 alone makes the belt slot free, so the other fields may keep old values. The copy
    // above is what goes into the bag.
    b.item = 0;
    AddItem(out.item, out.value, 5, out.uses);
}

// Item 0 empties the slot and takes one off both counts. A nonzero item leaves the counts alone
// and gets pending mark 5.
void Tzor_Role::WriteBagSlot(int32_t page, uint16_t item, int32_t slot, uint8_t uses, uint16_t value) {
    if (page < 1 || page > 4) return;
    InventorySlot& s = Slot(page, slot);
    s.item = item;
    s.value = value;
    s.uses = uses;
    s.present = 1;
    if (item == 0) {
        --Page(page).count;
        --totalCount;
        s.state = 0;
    } else {
        s.state = 5;
    }
}

void Tzor_Role::SetBeltSlot(uint16_t item, uint16_t value, int32_t beltSlot, uint8_t state, uint8_t uses) {
    if (beltSlot < 0 || beltSlot > 6) return;
    belt[static_cast<size_t>(beltSlot)] = {item, value, uses, state, lastPage};
}

// Item, value and uses must all match a waiting slot. Of two identical waiting slots, one call
// settles only the first.
void Tzor_Role::ConfirmBeltSlot(uint16_t item, uint16_t value, uint8_t uses) {
    for (BeltSlot& b : belt)
        if (b.item == item && b.value == value && b.uses == uses && b.state == 22) {
            b.state = 0;
            return;
        }
}

void Tzor_Role::ConfirmBeltReturn(uint16_t item, uint16_t value, uint8_t uses) {
    const int32_t page = item == 0 ? 0 : PageOfItem(item);
    if (page < 1 || page > 4) return;
    BagPage& p = Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == 5) {
            // Only the high bit of the state survives: 0x85 becomes 0x80, and 5 becomes 0.
            s.state &= 0x80;
            return;
        }
    }
}
