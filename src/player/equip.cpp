// Wearing and taking off: the client-side rules in their order, the requests, the at-once swap with the
// pending marks (18 on the equipment slot, 2 on the bag slot) and the server's confirmations; the
// contest gear the server strips.
#include <algorithm>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/item_ranges.h"
#include "player/sect_tables.h"
#include "player/zor_items.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"

namespace {

// Callers take a negative mode as no battle; the effect checks and the skill rebuild apply only
// from 0 up.
int32_t EqBattleMode() {
    return Tzor_Role::Host().BattleMode();
}

bool EqAttributeWeapon(uint16_t item) {
    return InItemRanges({{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {15901, 15906},
                 {18120, 18124}},
                item);
}

bool EqContestSect(int32_t s) { return s == 10 || s == 15 || s == 19 || s == 23 || s == 32 || s == 36; }


void EqRebuildBattle(int32_t slot) {
    if (slot == 6 && EqBattleMode() >= 0) Tzor_Role::Host().RebuildBattleSkills();
}

// Clears only the worn entry kept by the host. The equipment array is separate, and callers empty
// it themselves.
void EqClearWorn(int32_t slot) {
    if (slot < 1 || slot > 9) return;
    RoleHost& h = Tzor_Role::Host();
    h.SetOwnWornEntry(slot, 0);
    h.TakeOffOwn(slot);
}

}  // namespace

bool Tzor_Role::IsContestEquipment(uint16_t item) {
    constexpr uint16_t Gear[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                 22055, 23032, 24026, 25045, 26062, 27123};
    return item != 0 && std::find(std::begin(Gear), std::end(Gear), item) != std::end(Gear);
}

bool Tzor_Role::IsContestWeapon(uint16_t item) {
    // These are the first six entries of the gear list in IsContestEquipment. A weapon added here
    // must be added there too, or RemoveContestEquipment will leave it behind.
    constexpr uint16_t Weapons[] = {11128, 12122, 13062, 14050, 15073, 18057};
    return item != 0 && std::find(std::begin(Weapons), std::end(Weapons), item) != std::end(Weapons);
}

bool Tzor_Role::IsContestRestrictedItem(uint16_t item) {
    if (item == 0) return false;
    if (IsShowItem(item)) return true;
    for (int32_t sect = 1; sect <= 17; ++sect) {
        const auto list = SectContestItems(sect);
        if (std::find(list.begin(), list.end(), item) != list.end()) return true;
    }
    return InItemRanges({{11023, 11023}, {11176, 11176}, {12176, 12177}, {13017, 13017}, {13101, 13101}, {14091, 14091},
                 {14909, 14911}, {15115, 15115}, {18070, 18071}, {18112, 18116}, {20048, 20048}, {20085, 20085},
                 {20827, 20827}, {22056, 22056}, {22093, 22093}, {23020, 23020}, {23033, 23033}, {24027, 24028},
                 {25046, 25046}, {25082, 25082}, {26827, 26827}, {27124, 27125}, {27173, 27173}, {58404, 58406}},
                item);
}

// In the sects of EqContestSect everything but contest gear is blocked; in any other sect nothing
// is.
bool Tzor_Role::IsBlockedInSectContest(uint16_t item) const {
    return EqContestSect(GetSect()) && !IsContestEquipment(item);
}

int32_t Tzor_Role::GetItemEquipSlot(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    // Without a table or a record the answer is -1, which matches none of the slots 1 to 9, so
    // callers need no separate test for unknown items.
    if (!t || t->GetItemRecordIndex(item) == 0) return -1;
    return bytes::At(t->GetItemRecord(item), itemrec::Slot);
}

void Tzor_Role::EquipFromBag(int32_t slot, int32_t page, int32_t bagSlot) {
    if (debounceUsed && FrameTick - debounceTime < 500) return;
    debounceUsed = true;
    debounceTime = FrameTick;
    if ((page != 1 && page != 2) || slot < 1 || slot > 9 || bagSlot < 0 || bagSlot >= BagPage::Slots) return;
    RoleHost& h = Host();
    InventorySlot& s = Slot(page, bagSlot);
    const uint16_t item = s.item;
    if (item == 0) return;
    const int32_t mode = EqBattleMode();
    const int32_t map = h.SceneNumber();
    // Only bits 2 to 7 of the value count here: a value of 3 is refused as unloaded, while 4
    // passes.
    if (item >= 14901 && item <= 14908 && (s.value & 0xFC) == 0) return Tzor_Role::ShowRoleNotice("这把枪尚未装填子弹 无法装备"_gbk);
    if (page == 1 && mode >= 0 && h.AttributeWeaponEffect())
        return Tzor_Role::ShowRoleNotice("属性武器效果尚未结束,无法卸下此装备"_gbk);
    if (mode >= 0 && h.ClayFigureEffect()) return Tzor_Role::ShowRoleNotice("绝学泥偶效用仍在,不得使用此指令"_gbk);
    if (s.Code() != 0) return;
    // The thousands of the item number serve as the weapon's nature: 15073 / 1000 is 15, which
    // must equal the nature of the art being created.
    if (slot == 6 && mode == 9 && item / 1000 != h.CreatedArtWeaponNature())
        return Tzor_Role::ShowRoleNotice("自创武功时只能换同性质武器"_gbk);
    if (IsContestRestrictedItem(item) && (mode == 6 || mode == 18 || map == 64 || map == 1744))
        return Tzor_Role::ShowRoleNotice("武林大会中无法使用此装备"_gbk);
    if (mode == 10 && (IsContestRestrictedItem(item) || IsBlockedInSectContest(item)))
        return Tzor_Role::ShowRoleNotice("门派竞技中无法使用此装备"_gbk);
    // A mismatch ends without a notice. It must precede the swap, since both the request and the
    // equipment index use the caller's slot number.
    if (GetItemEquipSlot(item) != slot) return;
    if (!MeetsItemRequirements(item)) return Tzor_Role::ShowRoleNotice("条件不足，无法装备"_gbk);
    EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
    if (e.item != 0) {
        if (e.state == 18) return;
        // The worn item is taken off before the new one is put on, and no check that can refuse
        // comes after this request.
        h.SendUnequip(static_cast<uint8_t>(slot));
    }
    h.SendEquip(static_cast<uint8_t>(slot), item, s.value, s.uses);
    const EquipmentSlot worn = e;
    e = {item, s.value, s.uses, 18};
    if (worn.item != 0) {
        // The worn item moves into the very bag slot the new one came from, so the page and total
        // counts stay the same. Mark 2 is what ConfirmUnequip looks for.
        s.item = worn.item;
        s.value = worn.value;
        s.uses = worn.uses;
        s.present = 1;
        s.state = 2;
    } else {
        // With nothing worn before, the bag slot becomes empty and both counts drop by one.
        s = InventorySlot{};
        s.present = 1;
        --Page(page).count;
        --totalCount;
    }
    EqRebuildBattle(slot);
}

void Tzor_Role::UnequipSlot(int32_t slot) {
    if (slot < 1 || slot > 9) return;
    RoleHost& h = Host();
    EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
    const int32_t mode = EqBattleMode();
    if (EqAttributeWeapon(e.item) && mode >= 0 && h.AttributeWeaponEffect())
        return Tzor_Role::ShowRoleNotice("属性武器效果尚未结束,无法卸下此装备"_gbk);
    if (mode >= 0 && h.ClayFigureEffect()) return Tzor_Role::ShowRoleNotice("绝学泥偶效用仍在,不得使用此指令"_gbk);
    if (e.item == 0 || e.state == 18) return;
    if (mode == 10 && EqContestSect(GetSect()) && slot != 6) return Tzor_Role::ShowRoleNotice("门派竞技中无法卸下此装备"_gbk);
    if (slot == 6 && mode == 9 && h.CreatedArtWeaponNature() != 18)
        return Tzor_Role::ShowRoleNotice("自创武功时不能卸下武器"_gbk);
    h.SendUnequip(static_cast<uint8_t>(slot));
    const EquipmentSlot off = e;
    // The slot is free at once, so an item can be put on before the server has confirmed. The
    // removed item waits in the bag with mark 2.
    e.item = 0;
    AddItem(off.item, off.value, 2, off.uses);
    EqRebuildBattle(slot);
}

// A full match ends the wait by clearing mark 18. The second part accepts an item whose value or
// uses differ from the server's and takes over the server's figures.
void Tzor_Role::ConfirmEquip(int32_t slot, uint16_t item, uint8_t uses, uint16_t value) {
    if (slot < 1 || slot > 9) return;
    EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
    if (e.item == item && e.value == value && e.uses == uses) {
        e.state = 0;
        Host().SumWorkBonuses(0);
    }
    if (GetSpecialItemClass(item) == 1 && e.item == item) {
        // 1000 is either the value itself or split between two fields: a value of 7 with 232 uses
        // gives 3 * 256 + 232 = 1000. A value of exactly 3 is left out of the split form.
        const bool activated = e.value == 1000 || (e.value != 3 && (e.value & 3) * 256 + e.uses == 1000);
        if (activated) e = {item, value, uses, 0};
    }
}

void Tzor_Role::ConfirmUnequip(int32_t slot) {
    ReleaseSwappedSlot(slot, 2);
    Host().SumWorkBonuses(1);
}

// The item is found by its pending mark and its equipment slot, not by its number, because the
// confirmation names only the slot. Page 1 is searched before page 2, and one call frees one bag
// slot.
void Tzor_Role::ReleaseSwappedSlot(int32_t slot, uint8_t state) {
    for (int32_t page : {1, 2}) {
        BagPage& p = Page(page);
        for (int32_t i = 0; i < p.length; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item == 0 || s.Code() != state || GetItemEquipSlot(s.item) != slot) continue;
            s.state = 0;
            return;
        }
    }
}

// Sets the equipment as already settled, with state 0 and no request, and then takes the same item
// out of the bag.
void Tzor_Role::PlaceEquipmentFromBag(uint16_t item, uint16_t value, uint8_t uses, int32_t slot) {
    if (item == 0 || slot < 1 || slot > 9) return;
    equipment[static_cast<size_t>(slot)] = {item, value, uses, 0};
    RemoveItem(item, value, 0, uses);
}

// Sends the request and empties the slot but puts nothing into the bag. True tells the caller that
// the item was worn and has been taken off; a slot still waiting with mark 18 gives false.
bool Tzor_Role::UnequipIfWorn(uint16_t item, uint16_t value, uint8_t uses) {
    const int32_t slot = GetItemEquipSlot(item);
    if (slot < 1 || slot > 9) return false;
    EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
    if (e.item != item || e.value != value || e.uses != uses || e.state == 18) return false;
    Host().SendUnequip(static_cast<uint8_t>(slot));
    e.item = 0;
    return true;
}

// These codes are orders from the server, so nothing is sent back and items return to the bag with
// state 0, without a pending mark.
void Tzor_Role::ApplyUnequipNotice(uint8_t code) {
    auto takeOff = [&](int32_t slot) {
        EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
        const EquipmentSlot off = e;
        e = {};
        if (off.item != 0) AddItem(off.item, off.value, 0, off.uses);
    };
    if (code == 10) {
        for (int32_t slot = 1; slot <= 9; ++slot)
            if (slot != 5 && slot != 6) takeOff(slot);
        for (int32_t slot : {1, 3, 6}) EqClearWorn(slot);
    } else if (code == 11) {
        RemoveContestEquipment();
    } else if (code == 12) {
        // The weapon must be tested before takeOff empties the slot. The page is cleaned
        // afterwards, so a contest weapon that takeOff has just put there goes as well.
        if (IsContestWeapon(equipment[6].item)) {
            takeOff(6);
            EqClearWorn(6);
        }
        RemoveContestItemsFromFirstPage();
    } else if (code == 13) {
        takeOff(6);
        EqClearWorn(6);
    } else if (code >= 21 && code <= 29) {
        // Codes 21 to 29 name the slots 1 to 9, so 23 takes off slot 3.
        const int32_t slot = code - 20;
        takeOff(slot);
        if (slot == 1 || slot == 3 || slot == 6) EqClearWorn(slot);
    }
}

// Contest gear is deleted, not moved: bag slots are emptied with both counts lowered, and worn
// pieces vanish without passing through the bag.
void Tzor_Role::RemoveContestEquipment() {
    for (int32_t page : {2, 1}) {
        BagPage& p = Page(page);
        for (int32_t i = 0; i < p.length; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (!IsContestEquipment(s.item)) continue;
            s.item = s.value = 0;
            s.uses = 0;
            s.state = 0;
            --p.count;
            --totalCount;
        }
    }
    for (int32_t slot = 1; slot <= 9; ++slot)
        if (IsContestEquipment(equipment[static_cast<size_t>(slot)].item)) equipment[static_cast<size_t>(slot)] = {};
}

void Tzor_Role::RemoveContestItemsFromFirstPage() {
    BagPage& p = pages[0];
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (!IsContestWeapon(s.item)) continue;
        // The shortcuts must be unlinked while the slot still holds its item, value and uses,
        // because they are passed to identify the link.
        if (s.Code() == 20) UnlinkSlotShortcuts(s.item, s.value, static_cast<uint16_t>(i), s.uses);
        s.item = s.value = 0;
        s.uses = 0;
        s.state = 0;
        --p.count;
        --totalCount;
    }
}
