#pragma once
// The own role as the role messages leave it, for the battle's reads of it: the selected skills, the
// learnt ones, the weapon in hand and the weapon kinds of the item table.
#include <cstdint>

#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace ownrole {

// The role's selected skill of slot 0..14 (its attribute 85 + slot).
inline void Select(Tzor_Role& role, int32_t slot, int32_t skill) { role.StoreAttr(85 + slot, skill); }

// The weapon in hand: equipment slot 6.
inline void Hold(Tzor_Role& role, int32_t item, int32_t value = 0) {
    role.Equip(6, static_cast<uint16_t>(item), static_cast<uint16_t>(value), 0);
}

// An item record of the kind in the next row of the table.
inline void AddKind(Tzor_ItemTable& items, uint16_t item, uint8_t kind) {
    items.SetRecord(items.count + 1, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "weapon", kind)));
}

}  // namespace ownrole
