// Wear, decay and durability applied to the role's copy of the bag, so the windows stay right without
// a full bag list from the server.
#include "player/item_wear.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/item_ranges.h"
#include "player/role_host.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// A uses value of 200 is a mark, not an amount: WearTick and WrDecayPage pass over such a slot, so
// its uses stay 200.
constexpr uint8_t WrNeverWears = 200;

// Page-3 items that never wear.
bool WrPage3Exempt(uint16_t item) {
    return InItemRanges({{11179, 11179}, {12180, 12180}, {13104, 13104}, {14094, 14094}, {15118, 15118},
                         {18119, 18119}, {33550, 33557}, {33618, 33622}, {33624, 33635}, {33727, 33728},
                         {33742, 33742}, {33782, 33813}, {35053, 35053}, {40781, 40781}, {40840, 40840},
                         {48040, 48040}, {48042, 48043}, {57001, 57999}, {58134, 58134}, {58204, 58204},
                         {58514, 58517}, {58522, 58525}, {58527, 58527}, {58536, 58538}, {63031, 63036},
                         {63531, 63531}},
                        item);
}

bool WrPage3ExemptKind(uint8_t kind) {
    return kind == 18 || kind == 19 || kind == 20 || kind == 28 || kind == 35 || kind == 38;
}

const Tzor_ItemTable* WrItems() { return find<Tzor_ItemTable>(); }

std::string WrName(uint16_t item) {
    const Tzor_ItemTable* t = WrItems();
    return t ? t->NameOf(item) : std::string();
}

// Takes the slot out: the page keeps its length until the next packing.
void WrRemove(Tzor_Role& role, int32_t page, InventorySlot& s) {
    // The slot must belong to this page, because the count lowered below is that page's. The
    // reference is cleared here, so a caller that still needs the item number copies it first.
    s = InventorySlot{};
    BagPage& p = role.Page(page);
    if (p.count > 0) --p.count;
    if (role.totalCount > 0) --role.totalCount;
}

// The description of a page-5 item that ends: a notice or a log line, as its record's icon says.
void WrAnnounceDescription(uint16_t item) {
    const Tzor_ItemTable* t = WrItems();
    if (!t || t->GetItemRecordIndex(item) == 0) return;
    const std::string& rec = t->GetItemRecord(item);
    if (rec.size() <= itemrec::Description) return;
    // The description is a length byte followed by its text, and the length is cut to what the
    // record holds: with a length byte of 40 and 25 bytes left, 25 are shown.
    const size_t n = static_cast<uint8_t>(rec[itemrec::Description]);
    const std::string text = rec.substr(itemrec::Description + 1, std::min(n, rec.size() - itemrec::Description - 1));
    const uint16_t icon = bytes::GetU16(rec, itemrec::Icon);
    if (icon == 1) notices::Notice(text, 0);
    else if (icon == 2) notices::ChatLine(text, 11, -1, 1);
}

void WrEndPage5(Tzor_Role& role, InventorySlot& s) {
    const uint16_t item = s.item;
    WrRemove(role, 5, s);
    if (const std::string& text = EscortFailureText(item, 5); !text.empty()) notices::Notice(text, 2);
    WrAnnounceDescription(item);
}

// One slot of page 3 or 4 under the wear tick's state rules.
void WrWearSlot(Tzor_Role& role, int32_t page, InventorySlot& s) {
    const uint8_t code = s.Code();
    // The item number is read before WrRemove clears the slot. Escort cargo gets its own failure
    // text in place of the damage notice.
    auto ending = [&] {
        const uint16_t item = s.item;
        WrRemove(role, page, s);
        const std::string& escort = EscortFailureText(item, page);
        if (!escort.empty()) notices::Notice(escort, 2);
        else notices::Notice(WrName(item) + "损坏"_gbk, 2);
    };
    // Uses 2 becomes 1 and the item stays; uses 1 ends it. Zero has to be refused before the
    // decrement, or the 8-bit count would wrap to 255.
    auto lose = [&] {
        if (s.uses == 0) throw RangeError();
        if (s.uses == 1) ending();
        else --s.uses;
    };
    switch (code) {
        case 0:
        case 21: lose(); return;
        case 16:
            // Clears the low seven state bits and keeps the top one. Code 16 does not go through
            // lose(), so an item with 0 uses ends here just like one with 1 instead of throwing.
            s.state &= 0x80;
            if (s.uses > 1) --s.uses;
            else ending();
            return;
        case 17: s.state &= 0x80; lose(); return;
        case 19:
            // The drop is named by item, value and uses, so this runs while the slot still has its
            // old uses.
            Tzor_Role::Host().RemoveOwnGroundDrop(s.item, s.value, s.uses);
            s.state &= 0x80;
            lose();
            return;
        case 20:
            // Shortcuts are matched on the uses before the loss. After lose() the slot would hold
            // one less, or be cleared, and the values passed would no longer be the ones to look
            // for.
            LowerShortcutUses(role, s.item, s.value, s.uses);
            lose();
            return;
        default: return;
    }
}

void WrRefresh() {
    if (const auto& refresh = TheItemWearHooks().refreshWindows) refresh();
}

// Uses drop by n on pages 4 and 5; a slot that has no more ends with the page's text.
void WrDecayPage(Tzor_Role& role, int32_t page, int64_t n) {
    BagPage& p = role.Page(page);
    const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == 0 || s.uses == WrNeverWears) continue;
        // With n = 3, 10 uses become 7, while 3 uses or fewer end the item. A slot with 0 uses
        // ends even when n is 0.
        if (n < s.uses) {
            s.uses = static_cast<uint8_t>(s.uses - n);
            continue;
        }
        if (page == 5) {
            WrEndPage5(role, s);
            continue;
        }
        const uint16_t item = s.item;
        WrRemove(role, page, s);
        notices::Notice(WrName(item) + "腐坏"_gbk, 2);
    }
}

}  // namespace

ItemWearHooks& TheItemWearHooks() {
    static ItemWearHooks hooks;
    return hooks;
}

const std::string& EscortFailureText(uint16_t item, int32_t page) {
    static const std::string none;
    if (page == 3) {
        if (InItemRanges({{47001, 47036}, {47091, 47114}, {47163, 47163}}, item)) return "代送镖局包裹失败！"_gbk;
        if (InItemRanges({{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}}, item)) return "保镖失败！"_gbk;
        if (InItemRanges({{47073, 47084}, {47139, 47146}, {47162, 47162}}, item)) return "代送驿站信件失败！"_gbk;
    }
    if (page == 5 && InItemRanges({{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}}, item))
        return "保护雇主失败！"_gbk;
    return none;
}

void WearTick(Tzor_Role& role) {
    // Whatever a fault leaves behind, the windows show what did change.
    struct Refresh {
        // Runs on a normal return and also while a RangeError from WrWearSlot unwinds. An
        // exception leaving this destructor would terminate the program, so the hook must not
        // throw.
        ~Refresh() { WrRefresh(); }
    } refresh;
    const Tzor_ItemTable* table = WrItems();
    for (int32_t page : {3, 4}) {
        BagPage& p = role.Page(page);
        const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
        for (int32_t i = 0; i < length; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item == 0 || s.uses == WrNeverWears) continue;
            // Page 4 has no exemptions. Without the item table only the number ranges exempt a
            // page-3 item.
            if (page == 3 && (WrPage3Exempt(s.item) || (table && WrPage3ExemptKind(table->KindOf(s.item))))) continue;
            WrWearSlot(role, page, s);
        }
    }
    BagPage& p5 = role.Page(5);
    const int32_t length = std::clamp(p5.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < length; ++i) {
        InventorySlot& s = p5.slots[static_cast<size_t>(i)];
        if (s.item == 0 || s.uses == WrNeverWears) continue;
        // Page 5 ignores the slot state: 0 uses and 1 use both end the item, and 0 is no fault
        // here.
        if (s.uses > 1) --s.uses;
        else WrEndPage5(role, s);
    }
}

void DecayTick(Tzor_Role& role, int64_t units) {
    const int64_t n = std::max<int64_t>(units, 0);
    WrDecayPage(role, 4, n);
    WrDecayPage(role, 5, n);
    // WrRemove leaves gaps in both pages, so packing comes after the two passes.
    role.PackBagPages();
    // The lower bound of 5 keeps the result at 1 or more: 5 becomes 1, and 1 to 4 stay. Values
    // above 9,999,999 stay too.
    if (Tzor_Role::Host().OwnHasMount() && role.mountGrowth >= 5 && role.mountGrowth <= 9'999'999) role.mountGrowth -= 4;
    WrRefresh();
}

// The report names no slot, so the item is found by item, value and old uses together, first among
// equipment slots 1 to 9, then in the bag page of its kind. Only the first match changes. The
// near-break warning comes before the search and appears even when nothing matches.
void ApplyDurability(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t now, uint8_t before) {
    const std::string name = WrName(item);
    if (now >= 1 && now <= 5) {
        notices::Notice(name + " 快要损坏"_gbk, 1);
        notices::ChatLine(name + " 快要损坏"_gbk, 11, -1, 1);
    }
    bool emptied = false, matched = false;
    for (int32_t slot = 1; slot <= 9 && !matched; ++slot) {
        EquipmentSlot& e = role.equipment[static_cast<size_t>(slot)];
        if (e.state == 18 || e.item != item || e.value != value || e.uses != before) continue;
        matched = true;
        if (now == 0) {
            e = EquipmentSlot{};
            emptied = true;
        } else {
            e.uses = now;
        }
    }
    const Tzor_ItemTable* table = WrItems();
    const int32_t page = table ? Tzor_Role::PageOfKind(table->KindOf(item)) : 0;
    if (!matched && (page == 1 || page == 2)) {
        BagPage& p = role.Page(page);
        for (InventorySlot& s : p.slots) {
            if (s.item != item || s.value != value || s.uses != before || s.Code() != 2) continue;
            if (now == 0) {
                WrRemove(role, page, s);
                emptied = true;
            } else {
                s.uses = now;
            }
            break;
        }
    }
    if (emptied) {
        const bool inBattle = Tzor_Role::Host().InBattle();
        notices::Notice("!$*!"_gbk + name + "损坏"_gbk, 2);
        notices::ChatLine(name + (inBattle ? " 在战斗中损坏"_gbk : "损坏"_gbk), 11, -1, 1);
        // The take-off and the skill rebuild go by the slot number in the item record, not by
        // where the item was found; a bag item that is used up comes through here too.
        const uint8_t equipSlot = table ? bytes::At(table->GetItemRecord(item), itemrec::Slot) : 0;
        Tzor_Role::Host().TakeOffOwn(equipSlot);
        if (inBattle && equipSlot == 6) Tzor_Role::Host().RebuildBattleSkills();
    }
    WrRefresh();
}

void LowerShortcutUses(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t uses) {
    // There is no early exit: every entry with the same three values is lowered. Zeroing the item
    // is what empties an entry; its value and uses stay.
    for (ShortcutSlot& e : role.shortcuts) {
        if (e.item != item || e.value != value || e.uses != uses) continue;
        if (e.uses == 1) e.item = 0;
        else --e.uses;
    }
}
