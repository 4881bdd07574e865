// The equipment slots, the pending pick-ups and drops of the bag, the wear warning, the learnt martial
// arts list and the shortcut links a delivery puts on the bar.
#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

const Tzor_ItemTable* Items() {
    return find<Tzor_ItemTable>();
}

bool ValidSlot(int32_t slot) {
    return slot >= 1 && slot <= 9;
}

// Empties the first slot of the item's page holding the triple in one of the states.
bool EmptyFirst(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t uses,
                std::initializer_list<uint8_t> states) {
    const int32_t page = item == 0 ? 0 : role.PageOfItem(item);
    if (page == 0) return false;
    BagPage& p = role.Page(page);
    for (uint8_t state : states)
        for (int32_t i = 0; i < p.length; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != item || s.value != value || s.uses != uses || s.Code() != state) continue;
            s.item = 0;
            --p.count;
            --role.totalCount;
            return true;
        }
    return false;
}

// Clears the state of the first slot holding the triple in the state; false when there is none.
bool ClearMark(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t uses, uint8_t state) {
    const int32_t page = item == 0 ? 0 : role.PageOfItem(item);
    if (page == 0) return false;
    BagPage& p = role.Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == state) {
            s.state = 0;
            return true;
        }
    }
    return false;
}

} // namespace

bool Tzor_Role::IsListedEquipItem(uint16_t item) {
    return GetSpecialItemClass(item) == 1;
}

void Tzor_Role::Equip(int32_t slot, uint16_t item, uint16_t value, uint8_t uses) {
    if (!ValidSlot(slot)) return;
    EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
    // The server restating what is worn takes nothing more out of the bag.
    if (e.item == item && e.value == value && e.uses == uses && e.state == 0) return;
    EmptyFirst(*this, item, value, uses, {0});
    e = {item, value, uses, 0};
}

void Tzor_Role::Unequip(int32_t slot) {
    if (!ValidSlot(slot)) return;
    EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
    if (e.item == 0) return;
    const EquipmentSlot off = e;
    e = {};
    AddItem(off.item, off.value, 0, off.uses);
}

void Tzor_Role::UnequipGroup(uint8_t code) {
    if (code != 10) return;
    for (int32_t slot = 1; slot <= 9; ++slot)
        if (slot != 5 && slot != 6) Unequip(slot);
}

void Tzor_Role::ReturnEquippedItem(uint16_t item, uint16_t value, uint8_t uses) {
    for (int32_t slot = 1; slot <= 9; ++slot) {
        EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
        if (e.item != item || e.value != value || e.uses != uses || e.state != 18) continue;
        e = {};
        AddItem(item, value, 0, uses);
        return;
    }
}

void Tzor_Role::FinishPendingDrop(uint16_t item, uint16_t value, bool confirmed, uint8_t uses) {
    if (confirmed)
        EmptyFirst(*this, item, value, uses, {3});
    else
        ClearMark(*this, item, value, uses, 3);
}

void Tzor_Role::FinishPendingTransfer(uint16_t item, uint16_t value, bool confirmed, uint8_t uses) {
    if (!confirmed) {
        ClearSlotMark(item, value, 19, uses);
        return;
    }
    if (RemoveItem(item, value, 19, uses) == 0) RemoveItem(item, value, 0, uses);
}

void Tzor_Role::ReadMartialArtsList(std::string_view body) {
    skills = {};
    bytes::Cursor in(body);
    const size_t n = std::min<size_t>(body.size() / 8, SkillSlots);
    for (size_t i = 0; i < n; ++i) {
        SkillSlot& s = skills[i];
        s.skill = in.U16();
        s.level = in.U16();
        s.experience = in.I32();
    }
    StoreAttr(180, static_cast<int64_t>(n));
}

void Tzor_Role::SetArtLevel(uint16_t art, uint16_t level, int32_t experience) {
    for (SkillSlot& s : skills)
        if (s.skill == art && art != 0) {
            s.level = level;
            s.experience = experience;
            return;
        }
}

void Tzor_Role::ScaleSkills(int32_t a, int32_t b) {
    // Leaving a sect: the whole rescaling, with the skills a sect takes back and gear no longer allowed.
    if (b <= 0 || b > 255 || a < 0 || a > 255) throw RangeError();
    RescaleSkills(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
}


void Tzor_Role::RemoveItemsOfClass(uint8_t mask, uint8_t itemClass, uint8_t /*flag*/) {
    const Tzor_ItemTable* table = Items();
    if (!table) return;
    WipeItemsWhere(mask, [&](uint16_t item) {
        const int32_t row = table->GetItemRecordIndex(item);
        return row != 0 && table->ClassAt(row) == itemClass;
    });
}
