// The own child's carried items, equipment and supplies. The server owns the truth and reports each
// change; this copy follows it, marks the stacks a request is about and answers the child window's totals.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"
#include "world/man_util.h"

namespace {

// TakeItem takes these items by code alone, from the stack with the fewest uses, and ignores the
// reported value, uses and match mode. Besides the nine listed codes, the range 45033 to 45040
// counts with both ends included.
bool IsWorkItem(uint16_t item) {
    switch (item) {
        case 45001: case 45002: case 45007: case 45010: case 45014:
        case 45018: case 45021: case 45023: case 45026: return true;
        default: return item >= 45033 && item <= 45040;
    }
}

// Fills in the uses for messages that name only an item code (subs 74 and 80); 0 without a table.
uint8_t DefaultUses(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->UsesMaxOf(item) : 0;
}

// The item's effect i (0 or 1): attribute code compared as 16-bit, amount.
std::pair<int16_t, int32_t> EffectOf(uint16_t item, int i) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return {0, 0};
    const std::string& r = table->GetItemRecord(item);
    // Each effect takes 8 bytes, a 4-byte code and a 4-byte amount, so effect 1 starts 8 bytes
    // after effect 0. A record too short for the whole effect gives {0, 0} instead of a read past
    // its end.
    const size_t at = itemrec::Effects + static_cast<size_t>(i) * 8;
    if (r.size() < at + 8) return {0, 0};
    return {static_cast<int16_t>(bytes::GetLE(r, at, 4)), static_cast<int32_t>(bytes::GetU32(r, at + 4))};
}

// One stack is five bytes on the wire: item, value, uses. The mark is local and not sent, so it
// keeps its default. The entry loop in ReadItemMessage tests for the same five bytes and must
// change together with this layout.
ChildItemSlot ReadItemEntry(bytes::Cursor& c) {
    ChildItemSlot s;
    s.item = c.U16();
    s.value = static_cast<int16_t>(c.U16());
    s.uses = c.U8();
    return s;
}

// Slots count from 1 in the messages but from 0 in the equipment array, so callers index with slot
// - 1. This test has to come before that indexing: slot 0 would become index -1.
bool ValidEquipSlot(int32_t slot) {
    if (slot >= 1 && slot <= 9) return true;
    LogError("child equipment slot " + std::to_string(slot) + " ignored");
    return false;
}

// Equipment slots 1, 3 and 6 are worn on the sprite as shown entries 0, 1 and 2.
int32_t ShownIndex(int32_t slot) { return slot == 1 ? 0 : slot == 3 ? 1 : slot == 6 ? 2 : -1; }

}  // namespace

// Gives the index into itemGroups, or -1 for item 0 and for a kind that belongs to none of the
// four bags. The tests run in order and the first match decides. Callers treat -1 as nothing to
// do, so it must never be used as an index.
int32_t TDask_ChildManager::ItemGroupOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (item == 0) return -1;
    // Without a table every item reads as the table's empty row, kind 0, as an unknown item does.
    const uint8_t kind = table ? table->KindOf(item) : 0;
    if (IsFirstBagItemKind(kind)) return 0;
    if (IsSecondBagItemKind(kind)) return 1;
    if (IsThirdBagItemKind(kind)) return 2;
    if (IsFourthBagItemKind(kind)) return 3;
    return -1;
}

// Takes the first empty place of the item's group, and the new stack starts with mark 0. When the
// group is full or the item has no group, nothing changes and the caller is not told.
void TDask_ChildManager::AddItem(uint16_t item, int16_t value, uint8_t uses) {
    const int32_t g = ItemGroupOf(item);
    if (g < 0) return;
    for (ChildItemSlot& s : itemGroups[static_cast<size_t>(g)])
        if (s.item == 0) {
            s = {item, value, uses, 0};
            return;
        }
}

// Of several stacks of the item the one with the fewest uses wins, and on a tie the earlier one.
// With uses 5, 2, 2 in places 0 to 2 the result is 1. Item 0 finds nothing, so an empty place is
// not mistaken for a match.
int32_t TDask_ChildManager::FindItemSlot(int32_t group, uint16_t item) const {
    if (group < 0 || group > 3) return -1;
    const auto& g = itemGroups[static_cast<size_t>(group)];
    int32_t best = -1;
    for (int32_t i = 0; i < GroupSlots; ++i) {
        const ChildItemSlot& s = g[static_cast<size_t>(i)];
        if (s.item == item && item != 0 && (best < 0 || s.uses < g[static_cast<size_t>(best)].uses)) best = i;
    }
    return best;
}

// Removes one stack at most. Mode 1 wants item, value and uses equal whatever the mark, mode 2
// wants only the item and mark 16, and mode 3 wants all three equal and mark 18. Another mode
// removes nothing, except for work items, which skip the mode altogether.
void TDask_ChildManager::TakeItem(int32_t match, uint16_t item, uint8_t uses, int16_t value) {
    const int32_t g = ItemGroupOf(item);
    if (g < 0) return;
    auto& group = itemGroups[static_cast<size_t>(g)];
    int32_t slot = -1;
    if (IsWorkItem(item)) {
        slot = FindItemSlot(g, item);
    } else {
        for (int32_t i = 0; i < GroupSlots && slot < 0; ++i) {
            const ChildItemSlot& s = group[static_cast<size_t>(i)];
            const bool same = s.item == item && s.value == value && s.uses == uses;
            if ((match == 1 && same) || (match == 2 && s.item == item && s.mark == 16) ||
                (match == 3 && same && s.mark == 18))
                slot = i;
        }
    }
    // The place is emptied where it stands, which also drops its mark. The other stacks keep their
    // indexes until CompactItems runs.
    if (slot >= 0) group[static_cast<size_t>(slot)] = ChildItemSlot{};
}

// Here count is the index of the last entry, not the number of entries: the loop includes it.
// ReadOwnChild has 308 entries and therefore passes 307. The earlier contents are dropped first,
// marks included.
void TDask_ChildManager::LoadItems(const ChildItemSlot* entries, int32_t count) {
    ClearItems();
    for (int32_t i = 0; i <= count; ++i)
        if (entries[i].item != 0) AddItem(entries[i].item, entries[i].value, entries[i].uses);
}

// Moves the empty places of each group to its end while the stacks keep their order. An index
// obtained from FindItemSlot before this call may point to another stack afterwards.
void TDask_ChildManager::CompactItems() {
    for (auto& g : itemGroups)
        std::stable_partition(g.begin(), g.end(), [](const ChildItemSlot& s) { return s.item != 0; });
}

// Counts stacks over all four groups; their value plays no part.
int32_t TDask_ChildManager::CountItems(uint16_t item, uint8_t uses) const {
    if (item == 0) return 0;
    int32_t n = 0;
    for (const auto& g : itemGroups)
        for (const ChildItemSlot& s : g) n += s.item == item && s.uses == uses;
    return n;
}

// The modes differ from those of TakeItem: here 1 compares the item alone and 2 compares item,
// value and uses. Any other mode counts 0.
int32_t TDask_ChildManager::CountItemStacks(int32_t match, uint16_t item, int16_t value, uint8_t uses) const {
    const int32_t g = ItemGroupOf(item);
    if (g < 0 || (match != 1 && match != 2)) return 0;
    int32_t n = 0;
    for (const ChildItemSlot& s : itemGroups[static_cast<size_t>(g)])
        n += s.item == item && (match == 1 || (s.value == value && s.uses == uses));
    return n;
}

// Marks only the first equal stack that has no mark yet, so two calls for two identical stacks
// mark both instead of the same one twice.
void TDask_ChildManager::SetItemMark(uint16_t item, int16_t value, uint8_t mark, uint8_t uses) {
    const int32_t g = ItemGroupOf(item);
    if (g < 0) return;
    for (ChildItemSlot& s : itemGroups[static_cast<size_t>(g)])
        if (s.item == item && s.value == value && s.uses == uses && s.mark == 0) {
            s.mark = mark;
            return;
        }
}

// Changes one stack even when several are equal, since one report stands for one stack. Its mark
// stays.
void TDask_ChildManager::SetItemUses(uint16_t item, int16_t value, uint8_t newUses, uint8_t oldUses) {
    const int32_t g = ItemGroupOf(item);
    if (g < 0) return;
    for (ChildItemSlot& s : itemGroups[static_cast<size_t>(g)])
        if (s.item == item && s.value == value && s.uses == oldUses) {
            s.uses = newUses;
            return;
        }
}

// Each stack adds its item's weight once, whatever its value or uses. Worn equipment is not part
// of the sum.
int32_t TDask_ChildManager::TotalItemWeight() const {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    int32_t sum = 0;
    for (const auto& g : itemGroups)
        for (const ChildItemSlot& s : g)
            if (s.item != 0) sum += table->WeightOf(s.item);
    return sum;
}

// Occupied bag places plus equipment slots 1 to 8; slot 9 does not count.
int32_t TDask_ChildManager::CountUsedSlots() const {
    int32_t n = 0;
    for (const auto& g : itemGroups)
        for (const ChildItemSlot& s : g) n += s.item != 0;
    for (size_t i = 0; i < 8; ++i) n += equipment[i].item != 0;
    return n;
}

// Touches only the sprite's copy, so it also serves children whose bags are not known here. Slots
// other than 1, 3 and 6 change nothing.
void TDask_ChildManager::SetShownEquipment(int32_t childId, uint16_t item, int32_t slot, uint8_t uses, int16_t value) {
    if (!ValidEquipSlot(slot)) return;
    TDask_ChildMan* c = FindChild(childId);
    const int32_t shown = ShownIndex(slot);
    if (c && shown >= 0) c->shownEquipment[static_cast<size_t>(shown)] = {item, value, uses};
}

void TDask_ChildManager::EquipItem(int32_t childId, uint16_t item, int32_t slot, uint8_t uses, int16_t value) {
    if (!ValidEquipSlot(slot)) return;
    SetShownEquipment(childId, item, slot, uses, value);
    ChildWornItem& e = equipment[static_cast<size_t>(slot - 1)];
    // The item worn until now goes back to its group before e is overwritten, because e holds the
    // only copy of its value and uses.
    if (e.item != 0) AddItem(e.item, e.value, e.uses);
    e = {item, value, uses};
    TakeItem(3, item, uses, value);
}

// The stack put back is built from the arguments, not from what the equipment slot held.
void TDask_ChildManager::UnequipItem(int32_t childId, uint16_t item, int32_t slot, uint8_t uses, int16_t value) {
    if (!ValidEquipSlot(slot)) return;
    const int32_t shown = ShownIndex(slot);
    if (TDask_ChildMan* c = FindChild(childId); c && shown >= 0) c->shownEquipment[static_cast<size_t>(shown)] = {};
    AddItem(item, value, uses);
    equipment[static_cast<size_t>(slot - 1)] = {};
}

void TDask_ChildManager::ReadSkills(std::string_view block) {
    // A shorter block changes only the leading skills and a longer one is cut, so the copy stays
    // inside the array.
    const size_t n = std::min(block.size(), ordinarySkills.size());
    std::copy_n(block.begin(), n, ordinarySkills.begin());
}

// Collects supplies from the third group until the effect sum would lift current over the
// threshold. With current 100, threshold 250 and stacks worth 80, 50 and 60, the first two are
// used (230) and the third stays, as it would give 290. A lone stack worth 200 is used although it
// gives 300. Reaching the threshold exactly does not stop the loop. The result is true when at
// least one stack was used.
bool TDask_ChildManager::UseSupplies(int32_t attribute, int32_t current, int32_t threshold) {
    struct Taken {
        ChildItemSlot stack;
        int32_t count;
    };
    std::vector<Taken> taken;
    const auto code = static_cast<int16_t>(attribute);
    // 64 bits, so that adding many 32-bit amounts and current cannot overflow.
    int64_t sum = 0;
    for (ChildItemSlot& s : itemGroups[2]) {
        if (s.item == 0) continue;
        const auto [c0, a0] = EffectOf(s.item, 0);
        const auto [c1, a1] = EffectOf(s.item, 1);
        if (c0 != code && c1 != code) continue;
        // When both effects carry the code only the first amount counts.
        sum += c0 == code ? a0 : a1;
        const bool crosses = current + sum > threshold;
        // The stack that carries the sum over the threshold is used only when nothing else was: after
        // other stacks it stays where it is, so no item is lost without being asked for.
        if (crosses && !taken.empty()) break;
        auto same = std::find_if(taken.begin(), taken.end(), [&](const Taken& t) {
            return t.stack.item == s.item && t.stack.uses == s.uses && t.stack.value == s.value;
        });
        // Equal stacks are joined, so their commands go out together: stacks A, B, A send A, A, B.
        // Each stack still gets a command of its own.
        if (same != taken.end()) ++same->count;
        else taken.push_back({s, 1});
        s = ChildItemSlot{};
        if (crosses) break;
    }
    if (taken.empty()) return false;
    for (const Taken& t : taken) {
        std::string payload;
        bytes::PutU16(payload, t.stack.item);
        bytes::PutU16(payload, static_cast<uint16_t>(t.stack.value));
        bytes::PutU8(payload, t.stack.uses);
        for (int32_t i = 0; i < t.count; ++i)
            kidsvc::SendCommand(27, payload);
    }
    return true;
}

// Returns false only for a sub it does not handle. Fixed fields are read first and checked with
// Require before anything is changed, so new cases should keep that order.
bool TDask_ChildManager::ReadItemMessage(uint8_t sub, std::string_view payload) {
    KidHooks& k = TheKidHooks();
    bytes::Cursor c(payload);
    // Continues from wherever the cursor stands, so a case can read its leading fields first.
    // Fewer than five bytes left over are ignored.
    auto eachEntry = [&](auto&& f) {
        while (c.Remaining() >= 5) f(ReadItemEntry(c));
    };
    switch (sub) {
        case 69:
            eachEntry([&](ChildItemSlot s) {
                AddItem(s.item, s.value, s.uses);
                // The stack left the bag in state 0, or in state 20 when it was offered.
                if (auto* role = find<Tzor_Role>())
                    if (role->RemoveItem(s.item, static_cast<uint16_t>(s.value), 0, s.uses) == 0)
                        role->RemoveItem(s.item, static_cast<uint16_t>(s.value), 20, s.uses);
            });
            return true;
        case 70:
            eachEntry([&](ChildItemSlot s) {
                if (auto* role = find<Tzor_Role>()) role->AddItem(s.item, static_cast<uint16_t>(s.value), 0, s.uses);
                TakeItem(1, s.item, s.uses, s.value);
            });
            return true;
        case 71:
        // Both subs share one layout: child id, stack, slot. For the own child bags, equipment and
        // sprite change; for another child only the sprite does, as its bags are not kept here.
        case 72: {
            const int32_t id = c.I32();
            const ChildItemSlot s = ReadItemEntry(c);
            const uint8_t slot = c.U8();
            c.Require();
            const bool own = ownChild && ownChild->id == id;
            if (sub == 71) {
                if (own) EquipItem(id, s.item, slot, s.uses, s.value);
                else SetShownEquipment(id, s.item, slot, s.uses, s.value);
                if (own && k.equipConfirmed) k.equipConfirmed(s.item, s.value, slot, s.uses);
            } else if (own) {
                UnequipItem(id, s.item, slot, s.uses, s.value);
                if (k.unequipConfirmed) k.unequipConfirmed(slot);
            } else if (ValidEquipSlot(slot)) {
                const int32_t shown = ShownIndex(slot);
                if (TDask_ChildMan* ch = FindChild(id); ch && shown >= 0)
                    ch->shownEquipment[static_cast<size_t>(shown)] = {};
            }
            return true;
        }
        case 73:
            {
                const std::string_view skills = c.Bytes(24);
                c.Require();
                ReadSkills(skills);
            }
            if (k.showSkillsPage) k.showSkillsPage();
            return true;
        case 74:
            c.U8();
            // Each pair is four bytes, item and count, and count means separate stacks: 3 makes
            // three AddItem calls with value 0 rather than one stack of three.
            while (c.Remaining() >= 4) {
                const uint16_t item = c.U16();
                const uint16_t count = c.U16();
                const uint8_t uses = DefaultUses(item);
                // A count beyond what the four groups can hold adds nothing more.
                for (int32_t i = 0; i < count && i < 4 * GroupSlots; ++i) AddItem(item, 0, uses);
            }
            return true;
        case 75: {
            const int32_t value = c.I32();
            c.U8();
            c.Require();  // a cut money field leaves the purse as it is
            if (auto* role = find<Tzor_Role>()) role->SetAttribute(60, value);
            // Mode 2 removes stacks marked 16 by item alone, so the value and uses in the message
            // do not have to match.
            eachEntry([&](ChildItemSlot s) { TakeItem(2, s.item, s.uses, s.value); });
            return true;
        }
        case 80: {
            const uint16_t item = c.U16();
            c.Require();
            AddItem(item, 0, DefaultUses(item));
            return true;
        }
        case 92: {
            const ChildItemSlot s = ReadItemEntry(c);
            c.Require();
            AddItem(s.item, s.value, s.uses);
            return true;
        }
        case 93: {
            const ChildItemSlot s = ReadItemEntry(c);
            c.Require();
            TakeItem(1, s.item, s.uses, s.value);
            return true;
        }
        case 98: {
            const uint16_t item = c.U16();
            const auto value = static_cast<int16_t>(c.U16());
            // The message sends the old uses before the new ones, while SetItemUses takes the new
            // ones first.
            const uint8_t oldUses = c.U8(), newUses = c.U8();
            c.Require();
            SetItemUses(item, value, newUses, oldUses);
            return true;
        }
        case 90:
        case 91: {
            // Only the byte 1 switches the setting on; every other value switches it off.
            const bool on = c.U8() == 1;
            c.Require();
            (sub == 90 ? keepAll : pickAll) = on;
            return true;
        }
        default: return false;
    }
}
