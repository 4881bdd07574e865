// Server messages the rules apply themselves: worn-out muskets and kites; and the small shortcut,
// random-order and abort services. (The fighters' effect values are the battle's: battle/role_battle_rules.cpp.)
#include <algorithm>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "player/battle_services.h"

namespace {

void RuNotice(const std::string& text) {
    notices::Notice(text);
}

// Takes the worn item of the slot back into the bag and out of it, then wears the replacement or
// tells the player the item broke. Equipment slots 3 and 6 are the map character's worn kinds 3 and 6.
void RuReplaceWorn(Tzor_Role& role, size_t slot, uint16_t oldItem, uint16_t oldValue, uint8_t oldUses,
                   uint16_t newItem, uint16_t newValue, uint8_t newUses, const std::string& broken) {
    role.equipment[slot].state = 18;
    role.ReturnEquippedItem(oldItem, oldValue, oldUses);
    role.RemoveItem(oldItem, oldValue, 0, oldUses);
    RoleHost& h = Tzor_Role::Host();
    h.TakeOffOwn(static_cast<int32_t>(slot));
    // Item number 0 stands for no replacement. The old item has already left the slot, the bag and
    // the host's worn view by then, so only the notice remains to be given.
    if (newItem == 0) {
        RuNotice(broken);
        return;
    }
    role.equipment[slot] = EquipmentSlot{newItem, newValue, newUses, 0};
    h.WearOnOwn(static_cast<int32_t>(slot), newItem, newValue, newUses);
}

std::vector<uint8_t>* RuSavedPages() {
    std::vector<uint8_t>* saved = Tzor_Role::Host().SavedShortcuts();
    // With 50 pages of eight ten-byte entries this is 4000 bytes. Short storage is grown with
    // zeros, which read back as empty entries; longer storage is left alone and null is passed on
    // to the caller.
    const size_t need = static_cast<size_t>(Tzor_Role::ShortcutPages) * 8 * ShortcutSlot::Bytes;
    if (saved && saved->size() < need) saved->resize(need, 0);
    return saved;
}

}  // namespace

void ReplaceBrokenMusket(std::string_view body) {
    if (!TheBattleServices().InBattle()) return;
    Tzor_Role* role = find<Tzor_Role>();
    if (!role) return;
    // The old item comes first (item at 0, value at 2, uses at 4), then the new one in the same
    // form at 5, 7 and 9. The length is checked before any read, but only once a battle and a role
    // are present.
    if (body.size() != 10) throw RangeError("musket replacement: " + std::to_string(body.size()) + " bytes");
    RuReplaceWorn(*role, 6, bytes::GetU16(body, 0), bytes::GetU16(body, 2), static_cast<uint8_t>(body[4]),
                  bytes::GetU16(body, 5), bytes::GetU16(body, 7), static_cast<uint8_t>(body[9]), "火枪已损坏"_gbk);
}

void ReplaceBrokenKite(std::string_view body) {
    Tzor_Role* role = find<Tzor_Role>();
    if (!role) return;
    // A single zero byte means there is no replacement kite. Otherwise the body is five bytes:
    // item, value and uses. The worn kite is not named in the message, so it is read from slot 3.
    const bool none = body.size() == 1 && body[0] == 0;
    if (!none && body.size() != 5) throw RangeError("kite replacement: " + std::to_string(body.size()) + " bytes");
    const EquipmentSlot old = role->equipment[3];
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    if (!none) {
        item = bytes::GetU16(body, 0);
        value = bytes::GetU16(body, 2);
        uses = static_cast<uint8_t>(body[4]);
    }
    RuReplaceWorn(*role, 3, old.item, old.value, old.uses, item, value, uses, "风筝已损坏"_gbk);
}

void RemoveAllItemShortcuts() {
    Tzor_Role* role = find<Tzor_Role>();
    std::vector<uint8_t>* saved = RuSavedPages();
    if (!role || !saved) return;
    for (size_t e = 0; e < static_cast<size_t>(Tzor_Role::ShortcutPages) * 8; ++e) {
        saved = RuSavedPages();  // the removal may touch the pages
        if (!saved) return;
        const size_t at = e * ShortcutSlot::Bytes;
        // The item number is stored low byte first: bytes 0x34 0x12 give 0x1234. Entries run on
        // across pages, so e = 9 starts at byte 90 and is the second entry of page 2.
        const auto item = static_cast<uint16_t>((*saved)[at] | (*saved)[at + 1] << 8);
        // The call searches again from page 1 and clears at most one link, so an item linked twice
        // needs a visit at each of its entries.
        if (item != 0) role->RemoveItemShortcuts(item, 1);
    }
}

void AddItemShortcut(uint16_t item, uint16_t value, uint8_t uses) {
    Tzor_Role* role = find<Tzor_Role>();
    std::vector<uint8_t>* saved = RuSavedPages();
    if (!role || !saved) return;
    for (size_t e = 0; e < static_cast<size_t>(Tzor_Role::ShortcutPages) * 8; ++e) {
        const size_t at = e * ShortcutSlot::Bytes;
        // The first entry with item number 0 is taken, in page order. When no entry is free the
        // loop runs out and nothing is added.
        if (((*saved)[at] | (*saved)[at + 1] << 8) != 0) continue;
        (*saved)[at] = static_cast<uint8_t>(item & 0xFF);
        (*saved)[at + 1] = static_cast<uint8_t>(item >> 8);
        (*saved)[at + 2] = static_cast<uint8_t>(value & 0xFF);
        (*saved)[at + 3] = static_cast<uint8_t>(value >> 8);
        (*saved)[at + 4] = uses;
        // Refills the live entries from the saved page, so the new link appears at once if it
        // landed on the current page.
        role->LoadShortcutPage();
        return;
    }
}

// Writes the numbers 1 to n in random order with no separator. Format 1 pads to two characters, so
// n = 12 gives 24 characters; format 0 does not pad, and a higher format leaves the text empty.
void MakeRandomOrderText(uint8_t n, uint8_t format, std::string& text) {
    text.clear();
    if (format > 1) return;
    std::vector<int32_t> left;
    for (int32_t i = 1; i <= n; ++i) left.push_back(i);
    while (!left.empty()) {
        const auto count = static_cast<int32_t>(left.size());
        const auto r = static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(count)));
        // The clamp keeps the index inside the list whatever the generator returns.
        const size_t i = static_cast<size_t>(std::clamp(r, 0, count - 1));
        const std::string number = std::to_string(left[i]);
        text += format == 1 && number.size() < 2 ? " " + number : number;
        // Erasing the drawn number makes each one appear exactly once. For n = 3, indexes 1, 0, 0
        // draw 2, then 1, then 3.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::string& RuleModulePath() {
    // Created on the first call and shared by reference, so an assignment through one caller is
    // seen by the others.
    static std::string path;
    return path;
}

AbortHooks& AbortActionHooks() {
    static AbortHooks hooks;
    return hooks;
}

