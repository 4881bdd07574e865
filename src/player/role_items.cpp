// The bag pages: which page an item takes, counting, weight and carrying capacity, packing, the request
// quota, and adding and removing items.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "player/bag_kinds.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Keeps the role's five bag pages: it finds an item's page from its kind, then counts, weighs,
// adds, removes and packs the slots there. A slot is empty when its item is 0, and removal leaves
// a gap inside the page's length until AddItem fills it or PackBagPages closes it. The page's
// count and the role's totalCount must change together with the slots, because the counting and
// capacity checks read them instead of scanning. Shortcuts name bag slots by index, so moving a
// slot, and some removals, must also update those links. The request quota and the skill level
// lookup stand apart from this.
const Tzor_ItemTable* Items() { return find<Tzor_ItemTable>(); }
// Without an item table the kind falls back to 0, as weight and full uses do below, so callers
// need no table check of their own.
uint8_t KindOf(uint16_t item) { return Items() ? Items()->KindOf(item) : 0; }
uint8_t WeightOf(uint16_t item) { return Items() ? Items()->WeightOf(item) : 0; }
uint8_t UsesMaxOf(uint16_t item) { return Items() ? Items()->UsesMaxOf(item) : 0; }

// Value and uses are part of an item's identity here: two slots with the same item number but
// different uses do not match.
bool Equal(const InventorySlot& s, uint16_t item, uint16_t value, uint8_t uses) {
    return s.item == item && s.value == value && s.uses == uses;
}

// A saved shortcut entry in the options' storage (page 1..50, entry 0..7).
struct SavedEntry {
    // A view into the options' own bytes, so writes land there directly. It holds a reference and
    // an offset, and must not outlive the storage.
    std::vector<uint8_t>& storage;
    size_t at;
    // Words are stored low byte first whatever the machine's order: bytes 0x34, 0x12 read as
    // 0x1234. SetBagSlot writes the same order.
    uint16_t Word(size_t o) const { return static_cast<uint16_t>(storage[at + o] | storage[at + o + 1] << 8); }
    uint16_t Item() const { return Word(0); }
    uint16_t Value() const { return Word(2); }
    uint8_t Uses() const { return storage[at + 4]; }
    uint16_t BagSlot() const { return Word(6); }
    void SetBagSlot(uint16_t v) {
        storage[at + 6] = static_cast<uint8_t>(v & 0xFF);
        storage[at + 7] = static_cast<uint8_t>(v >> 8);
    }
    void Clear() { std::fill_n(storage.begin() + static_cast<std::ptrdiff_t>(at), ShortcutSlot::Bytes, uint8_t{0}); }
};

// Visits the saved entries of an inclusive page range in storage order, and does nothing when the
// host has no options. The visitor gets the entry by reference and may edit it.
template <class Visit> void ForSavedEntries(int32_t firstPage, int32_t lastPage, Visit visit) {
    std::vector<uint8_t>* storage = Tzor_Role::Host().SavedShortcuts();
    if (!storage) return;
    for (int32_t page = firstPage; page <= lastPage; ++page)
        for (size_t e = 0; e < 8; ++e) {
            // Pages count from 1 and entries from 0, so page 2, entry 3 is record (2 - 1) * 8 + 3
            // = 11.
            const size_t at = (static_cast<size_t>(page - 1) * 8 + e) * ShortcutSlot::Bytes;
            // The whole record must fit, since SavedEntry reads and writes without bounds checks.
            // Offsets only grow, so the first record past the end finishes the walk.
            if (at + ShortcutSlot::Bytes > storage->size()) return;
            SavedEntry entry{*storage, at};
            visit(page, entry);
        }
}

int32_t CurrentShortcutPage() {
    return Tzor_Role::Host().CurrentShortcutPage();
}

// Tells whether removing a linked item also drops its shortcuts. Both callers ask this only for
// state 20; RemoveItem includes 48036, while the bulk RemoveItems leaves it out.
bool UnlinksOnRemove(int32_t page, uint16_t item, bool with48036) {
    if (page == 1) return item == 16013 || item == 16016 || item == 16017 || item == 16020;
    if (page == 3)
        return (item >= 45001 && item <= 45999) || (item >= 54001 && item <= 54010) || (with48036 && item == 48036);
    return false;
}

}  // namespace

// ---- pages ----

int32_t Tzor_Role::PageOfKind(uint8_t kind) {
    // The first test that accepts the kind decides the page. 0 means no page holds it, and callers
    // must check for that before Page(), which throws on 0.
    if (IsFirstBagItemKind(kind)) return 1;
    if (IsSecondBagItemKind(kind)) return 2;
    if (IsThirdBagItemKind(kind)) return 3;
    if (IsFourthBagItemKind(kind)) return 4;
    if (IsFifthBagItemKind(kind)) return 5;
    return 0;
}

int32_t Tzor_Role::PageOfItem(uint16_t item) const { return PageOfKind(KindOf(item)); }

BagPage& Tzor_Role::Page(int32_t page) {
    if (page < 1 || page > Pages) throw RangeError();
    return pages[static_cast<size_t>(page - 1)];
}

const BagPage& Tzor_Role::Page(int32_t page) const {
    if (page < 1 || page > Pages) throw RangeError();
    return pages[static_cast<size_t>(page - 1)];
}

InventorySlot& Tzor_Role::Slot(int32_t page, int32_t slot) {
    // The limit is the page's capacity, not its current length, so an index past the used part is
    // accepted and yields whatever that slot holds.
    if (slot < 0 || slot >= BagPage::Slots) throw RangeError();
    return Page(page).slots[static_cast<size_t>(slot)];
}

EquipmentSlot& Tzor_Role::Equipment(int32_t slot) {
    // Worn slots are numbered 1..9 and index the array directly; entry 0 is not a worn slot, which
    // is why the loops over equipment start at 1.
    if (slot < 1 || slot > 9) throw RangeError();
    return equipment[static_cast<size_t>(slot)];
}

// ---- counting and weight ----

uint16_t Tzor_Role::GetMaxLoad() const {
    // The base comes from two attributes: 10 and 20 give 10 * 5 + 20 * 3 = 110. The sum is kept in
    // 64 bits so the range check at the end sees the true total.
    int64_t load = Attr(30) * 5 + Attr(36) * 3;
    std::array<uint16_t, 3> boosters{40331, 40515, 37387};
    std::array<bool, 3> counted{};
    const BagPage& third = pages[2];
    // Scans the third page until each of the three boosters has been met once; further copies add
    // nothing.
    for (int32_t i = 0; i < third.length && !(counted[0] && counted[1] && counted[2]); ++i) {
        const InventorySlot& s = third.slots[static_cast<size_t>(i)];
        for (size_t b = 0; b < boosters.size(); ++b) {
            if (counted[b] || s.item != boosters[b]) continue;
            // Marked before the code is tested, so the first copy in slot order decides: if its
            // code is 1..15, a later copy does not add the 100 either.
            counted[b] = true;
            if (s.Code() == 0 || s.Code() >= 16) load += 100;
        }
    }
    if (Attr(65) == 15) {
        const int64_t level = Attr(73);
        // Integer division makes this a step of 2 for every 12 levels: levels 13..24 add 2, level
        // 25 adds 4, and level 37 adds (24 / 12) * 2 + 2 = 6.
        if (level >= 13) load += ((level - 13) / 12) * 2 + 2;
    }
    // The range test also guards the index into pets; any other currentPet value adds nothing.
    if (currentPet >= 1 && currentPet <= 5) load += pets[currentPet].kind == 52008 ? 20 : 10;
    load += Attr(53);
    if (load > 0xFFFF) throw RangeError();
    return static_cast<uint16_t>(load);
}

// Sums over all five pages and the worn slots. Each occupied slot weighs once, whatever its uses.
int32_t Tzor_Role::GetCarriedWeight() const {
    int64_t weight = 0;
    for (const BagPage& p : pages)
        for (int32_t i = 0; i < p.length; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            // The item test is needed because removal may zero just the item and leave the slot's
            // other fields as they were.
            if (s.item != 0 && s.Carried()) weight += WeightOf(s.item);
        }
    for (int32_t slot = 1; slot <= 9; ++slot)
        if (equipment[static_cast<size_t>(slot)].item != 0) weight += WeightOf(equipment[static_cast<size_t>(slot)].item);
    return static_cast<int32_t>(weight);
}

// Scans the slots and takes only those that pass Carried(), so it can be lower than the page
// counters used by CountBagItemsExceptFifth. Worn items are included either way.
int32_t Tzor_Role::CountCarriedItems(bool skipFifth) const {
    int32_t n = 0;
    for (int32_t page = 1; page <= (skipFifth ? 4 : 5); ++page) {
        const BagPage& p = Page(page);
        for (int32_t i = 0; i < p.length; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != 0 && s.Carried()) ++n;
        }
    }
    for (int32_t slot = 1; slot <= 9; ++slot)
        if (equipment[static_cast<size_t>(slot)].item != 0) ++n;
    return n;
}

// Trusts the page counters instead of scanning, so any code that empties or fills a slot must keep
// them exact.
int32_t Tzor_Role::CountBagItemsExceptFifth() const {
    int32_t n = 0;
    for (int32_t page = 1; page <= 4; ++page) n += Page(page).count;
    for (int32_t slot = 1; slot <= 9; ++slot)
        if (equipment[static_cast<size_t>(slot)].item != 0) ++n;
    return n;
}

int32_t Tzor_Role::CountAllItems() const { return CountBagItemsExceptFifth() + Page(5).count; }

namespace {
// Slots holding the item among the first n of a page. The item number is the first word of each 12-byte
// slot record, so a 16-byte block read at every second record holds two item words, at word lanes 0 and 6:
// each block is compared whole with the item and counted per lane, and only those two lanes are summed at
// the end. Four blocks take eight records; a page's 515 slots keep every lane's count far inside a word.
int32_t CountItemWords(const InventorySlot* slots, int32_t n, uint16_t item) {
    static_assert(sizeof(InventorySlot) == 12 && offsetof(InventorySlot, item) == 0);
    static_assert(BagPage::Slots / 8 < 0x10000);
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    const Lanes key = Lanes{} + item;
    const auto* bytes = reinterpret_cast<const unsigned char*>(slots);
    const auto hit = [key](const unsigned char* at) {
        Lanes block;
        // The copy avoids any alignment demand: records are 12 bytes apart, so a block need not
        // start on a 16-byte boundary.
        std::memcpy(&block, at, 16);
        return reinterpret_cast<Lanes>(block == key);  // a match is all ones: taking it away counts one
    };
    Lanes h0{}, h1{}, h2{}, h3{};
    int32_t i = 0;
    // Eight records are 96 bytes, and the last block ends at byte 88, so no read passes the group.
    // In a block, the first record's item is at byte 0 (lane 0) and the second's at byte 12 (lane
    // 6).
    for (; i + 8 <= n; i += 8, bytes += 96) {
        h0 -= hit(bytes);
        h1 -= hit(bytes + 24);
        h2 -= hit(bytes + 48);
        h3 -= hit(bytes + 72);
    }
    const Lanes all = h0 + h1 + h2 + h3;
    // The other lanes may have matched a value or another field that happens to equal the item
    // number, so their counts are ignored.
    int32_t count = all[0] + all[6];
    // Handles the up to seven records left over: a page of 515 slots is 64 groups of eight and 3
    // single records.
    for (; i < n; ++i) count += slots[static_cast<size_t>(i)].item == item;
    return count;
}
}  // namespace

// Counts every slot with the item whatever its code, the fifth page included, unlike the three
// stricter counts that follow.
int32_t Tzor_Role::CountItemSlots(uint16_t item) const {
    const int32_t page = PageOfItem(item);
    if (page == 0) return 0;
    const BagPage& p = Page(page);
    return CountItemWords(p.slots.data(), p.length, item);
}

namespace {
// Code 0 is free on every page that is asked about; code 4 counts as free only on the third page.
bool FreeForUse(int32_t page, const InventorySlot& s) { return s.Code() == 0 || (page == 3 && s.Code() == 4); }
}  // namespace

int32_t Tzor_Role::CountNormalItemSlots(uint16_t item) const {
    const int32_t page = PageOfItem(item);
    if (page == 0 || page == 5) return 0;
    const BagPage& p = Page(page);
    return static_cast<int32_t>(std::count_if(p.slots.begin(), p.slots.begin() + p.length, [&](const InventorySlot& s) {
        return s.item == item && FreeForUse(page, s);
    }));
}

int32_t Tzor_Role::CountMatchingItems(uint16_t item, uint16_t value, uint8_t uses) const {
    const int32_t page = PageOfItem(item);
    if (page == 0 || page == 5) return 0;
    const BagPage& p = Page(page);
    return static_cast<int32_t>(std::count_if(p.slots.begin(), p.slots.begin() + p.length, [&](const InventorySlot& s) {
        return Equal(s, item, value, uses) && FreeForUse(page, s);
    }));
}

int32_t Tzor_Role::CountItemsWithUses(uint16_t item, uint8_t uses) const {
    const int32_t page = PageOfItem(item);
    if (page == 0 || page == 5) return 0;
    const BagPage& p = Page(page);
    return static_cast<int32_t>(std::count_if(p.slots.begin(), p.slots.begin() + p.length, [&](const InventorySlot& s) {
        return s.item == item && s.uses == uses && FreeForUse(page, s);
    }));
}

// Returns the uses of the first matching slot. 0 is also the answer for an item that is not held
// or not of the fifth page, so it does not prove the item is there.
uint8_t Tzor_Role::GetFifthBagItemUses(uint16_t item) const {
    if (PageOfItem(item) != 5) return 0;
    const BagPage& p = pages[4];
    for (int32_t i = 0; i < p.length; ++i)
        if (p.slots[static_cast<size_t>(i)].item == item) return p.slots[static_cast<size_t>(i)].uses;
    return 0;
}

bool Tzor_Role::IsItem40333Ready() const {
    const BagPage& p = pages[2];
    for (int32_t i = 0; i < p.length; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == 40333 && (s.Code() == 0 || s.Code() >= 16)) return true;
    }
    return false;
}

int32_t Tzor_Role::GetWearLevel(uint16_t item) const {
    // The indexes are zero-based: these are the third and fifth pages, searched in that order, and
    // the first copy found decides the result.
    for (size_t page : {2u, 4u}) {
        const BagPage& p = pages[page];
        for (int32_t i = 0; i < p.length; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != item) continue;
            const uint8_t max = UsesMaxOf(item);
            const float ratio = max == 0 ? 0.0f : static_cast<float>(s.uses) / static_cast<float>(max);
            // Level 0 is the least worn: with a maximum of 100, 70 uses give 0, 50 give 1 and 30
            // give 2. A maximum of 0 gives ratio 0 and so level 2; -1 below means the item was not
            // found.
            return ratio > 0.66f ? 0 : ratio > 0.33f ? 1 : 2;
        }
    }
    return -1;
}

uint16_t Tzor_Role::GetSkillLevel(uint16_t skill) const {
    // Attribute 180 is used as the number of filled skill entries. The cap keeps a larger value
    // from running past the array, and a negative one just skips the loop.
    const int32_t learnt = std::min<int32_t>(static_cast<int32_t>(Attr(180)), SkillSlots);
    for (int32_t i = 0; i < learnt; ++i)
        if (skills[static_cast<size_t>(i)].skill == skill) return skills[static_cast<size_t>(i)].level;
    return 0;
}

// ---- packing and shortcut links ----

void Tzor_Role::UpdateSavedShortcutLinks(uint16_t item, uint16_t value, uint16_t newIndex, uint16_t oldIndex,
                                         uint8_t uses) {
    int32_t lastChanged = 0;
    ForSavedEntries(1, 9, [&](int32_t page, SavedEntry& e) {
        // The old index is compared too, so that of several identical items only the links to the
        // moved slot are changed.
        if (e.Item() == item && e.Value() == value && e.Uses() == uses && e.BagSlot() == oldIndex) {
            e.SetBagSlot(newIndex);
            lastChanged = page;
        }
    });
    if (lastChanged == 0 || lastChanged != CurrentShortcutPage()) return;
    for (ShortcutSlot& s : shortcuts)
        if (s.item == item && s.value == value && s.uses == uses && s.bagSlot == oldIndex) {
            s.bagSlot = newIndex;
            return;
        }
}

// Closes the gaps in each page while keeping the order of its items. The item counts stay as they
// are, since nothing is added or removed; only the lengths shrink.
void Tzor_Role::PackBagPages() {
    for (int32_t page = 1; page <= Pages; ++page) {
        BagPage& p = Page(page);
        int32_t to = 0;
        while (to < p.length && p.slots[static_cast<size_t>(to)].item != 0) ++to;
        // No gap was found, so nothing moves and the length already fits.
        if (to == p.length) continue;
        // `to` stays below `from`, so a slot is written only after its content has moved or was
        // empty. Links rewritten to `to` cannot match a later, higher `from`. With items at 0, 2
        // and 3, slot 2 moves to 1 and then 3 to 2.
        for (int32_t from = to + 1; from < p.length; ++from) {
            InventorySlot& s = p.slots[static_cast<size_t>(from)];
            if (s.item == 0) continue;
            if ((page == 1 || page == 3) && s.Code() == 20)
                UpdateSavedShortcutLinks(s.item, s.value, static_cast<uint16_t>(to), static_cast<uint16_t>(from), s.uses);
            p.slots[static_cast<size_t>(to)] = s;
            // The source becomes the next gap; without this the item would show up twice.
            s.item = 0;
            ++to;
        }
        p.length = to;
    }
}

// Allows five requests per window of 1000 ticks; returns 1 when one may be sent and 0 when it must
// not. The window starts at the request that opened it and does not slide.
int32_t Tzor_Role::TakeRequestQuota() {
    const uint32_t now = FrameTick;
    // The signed view of the unsigned difference keeps the order test right when the tick counter
    // wraps; a tick earlier than the window's start throws.
    if (static_cast<int32_t>(now - quotaStart) < 0) throw RangeError();
    // For a window opened at 5000, a request at 6000 still belongs to it and one at 6001 opens a
    // new one, already counted as its first.
    if (now - quotaStart > 1000) {
        quotaStart = now;
        quotaCount = 1;
        return 1;
    }
    // Refused requests are not counted, so asking again does not lengthen the wait.
    if (quotaCount > 4) return 0;
    ++quotaCount;
    return 1;
}

// ---- adding and removing ----

int32_t Tzor_Role::AddItem(uint16_t item, uint16_t value, uint8_t state, uint8_t uses) {
    // State 18 on a worn slot is treated as an equip still pending; while one is, items of special
    // class 1 are refused.
    const bool equipPending = std::any_of(equipment.begin() + 1, equipment.end(), [](const EquipmentSlot& e) { return e.state == 18; });
    if (GetSpecialItemClass(item) == 1 && equipPending) return 0;
    // Item 0 marks an empty slot: a slot given it would be counted and still look empty.
    if (item == 0 || totalCount >= BagPage::Slots) return 0;
    const int32_t page = PageOfItem(item);
    if (page == 0) return 0;
    BagPage& p = Page(page);
    int32_t at = 0;
    while (at < p.length && p.slots[static_cast<size_t>(at)].item != 0) ++at;
    const bool gap = at < p.length;
    if (!gap) {
        // Checked before the length grows, so the index `at` stays inside the slot array.
        if (p.length >= BagPage::Slots) return 0;
        ++p.length;
    }
    InventorySlot& s = p.slots[static_cast<size_t>(at)];
    s.item = item;
    s.value = value;
    s.uses = uses;
    s.present = 1;
    s.state = state;
    if (page == 3 && gap && (item == 48012 || item == 48015)) ownSlotOf48012 = at;
    ++p.count;
    ++totalCount;
    // The fifth page is not remembered as the last page used.
    if (page <= 4) lastPage = static_cast<uint8_t>(page);
    return 1;
}

namespace {
// Empties up to `count` slots of the item's page that `match` accepts, in slot order, lowering the
// counts; `emptied` hears of each slot index. Returns how many were emptied.
template <class Match, class Emptied>
int32_t EmptyMatching(Tzor_Role& role, uint16_t item, int32_t count, Match match, Emptied emptied) {
    // Item 0 marks an empty slot: it is never removed.
    const int32_t page = item == 0 ? 0 : role.PageOfItem(item);
    if (page == 0 || count <= 0) return 0;
    BagPage& p = role.Page(page);
    int32_t done = 0;
    for (int32_t i = 0; i < p.length && done < count; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item != item || !match(s)) continue;
        // Only the item is cleared, and the length stays, so the indexes of the other slots and
        // the shortcuts pointing at them remain valid.
        s.item = 0;
        --p.count;
        --role.totalCount;
        ++done;
        emptied(page, i);
    }
    return done;
}
}  // namespace

int32_t Tzor_Role::RemoveItem(uint16_t item, uint16_t value, uint8_t state, uint8_t uses) {
    const bool equipPending = std::any_of(equipment.begin() + 1, equipment.end(), [](const EquipmentSlot& e) { return e.state == 18; });
    // The second form splits 1000 over two fields: value 7 with uses 232 gives 3 * 256 + 232 =
    // 1000. Value 3 itself is excluded, and low bits 0..2 reach at most 767, so they cannot match.
    const bool activated = value == 1000 || (value != 3 && (value & 3) * 256 + uses == 1000);
    // The caller's state is replaced, so the match below looks for the slot with code 18; the
    // unlinking for state 20 is then skipped as well.
    if (GetSpecialItemClass(item) == 1 && activated && equipPending) state = 18;
    return EmptyMatching(
        *this, item, 1, [&](const InventorySlot& s) { return Equal(s, item, value, uses) && s.Code() == state; },
        [&](int32_t page, int32_t slot) {
            if (state == 20 && UnlinksOnRemove(page, item, true)) UnlinkSlotShortcuts(item, value, static_cast<uint16_t>(slot), uses);
        });
}

// Removes up to `count` exact matches and reports nothing when fewer are held. Unlike RemoveItem,
// it uses the state as given, with no change for pending equipment.
void Tzor_Role::RemoveItems(uint16_t item, uint16_t value, int32_t count, uint8_t state, uint8_t uses) {
    EmptyMatching(
        *this, item, count, [&](const InventorySlot& s) { return Equal(s, item, value, uses) && s.Code() == state; },
        [&](int32_t page, int32_t slot) {
            if (state == 20 && UnlinksOnRemove(page, item, false)) UnlinkSlotShortcuts(item, value, static_cast<uint16_t>(slot), uses);
        });
}

// Ignores value and uses, and leaves shortcut links alone.
void Tzor_Role::RemoveItemsByState(uint16_t item, uint8_t state, int32_t count) {
    EmptyMatching(*this, item, count, [&](const InventorySlot& s) { return s.Code() == state; }, [](int32_t, int32_t) {});
}

// A page outside 1..4, an empty slot or a code other than 0 is passed over silently, but a slot
// index outside the page's capacity throws from Slot().
void Tzor_Role::RemoveItemAtSlot(int32_t page, int32_t slot) {
    if (page < 1 || page > 4) return;
    InventorySlot& s = Slot(page, slot);
    if (s.item == 0 || s.Code() != 0) return;
    s.item = 0;
    --Page(page).count;
    --totalCount;
}

// A positive change adds that many items with full uses; a negative one removes that many,
// whatever their value and uses. `value` matters only when adding.
void Tzor_Role::ChangeItemCount(uint16_t item, int32_t change, uint16_t value) {
    // The smallest 32-bit number has no positive counterpart, so the negation below would
    // overflow.
    if (change == INT32_MIN) throw RangeError();
    if (change > 0) {
        const uint8_t uses = UsesMaxOf(item);
        // AddItem's result is not looked at: once the bag is full, the remaining additions have no
        // effect.
        for (int32_t i = 0; i < change; ++i) AddItem(item, value, 0, uses);
        return;
    }
    if (change == 0 || item == 0) return;
    const int32_t page = PageOfItem(item);
    if (page == 0) return;
    BagPage& p = Page(page);
    const int32_t wanted = -change;
    int32_t emptied = 0;
    // The first pass takes codes 0 and 20 in slot order. If -3 is asked and the slots have codes
    // 0, 21 and 20, it empties the first and third, and the second pass takes the one with code
    // 21.
    for (int32_t i = 0; i < p.length && emptied < wanted; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item != item) continue;
        if (s.Code() == 20) {
            // Clears the first live shortcut with the same item, value and uses; the bag slot is
            // not compared and the saved pages are not touched.
            for (ShortcutSlot& e : shortcuts)
                if (e.item == s.item && e.value == s.value && e.uses == s.uses) {
                    e.item = 0;
                    break;
                }
        } else if (s.Code() != 0) {
            continue;
        }
        s.item = 0;
        ++emptied;
    }
    if (page <= 4)
        for (int32_t i = 0; i < p.length && emptied < wanted; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != item || s.Code() != 21) continue;
            s.item = 0;
            s.state = 0;
            ++emptied;
        }
    // Both passes share `emptied`, so the counters are lowered once, by what was really removed,
    // which may be less than wanted.
    p.count -= emptied;
    totalCount -= emptied;
}

bool Tzor_Role::CompareItemCountEx(uint16_t item, int32_t comparison, bool fullUses, int32_t count) const {
    int32_t held = 0;
    const int32_t page = PageOfItem(item);
    if (page != 0) {
        const BagPage& p = Page(page);
        const uint8_t max = UsesMaxOf(item);
        for (int32_t i = 0; i < p.length; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != item) continue;
            const uint8_t c = s.Code();
            // Which codes count as held depends on the page: 0 and 20 on all, 2 on the first two,
            // 4 on the third.
            const bool ok = c == 0 || c == 20 || (c == 2 && page <= 2) || (c == 4 && page == 3);
            if (ok && (!fullUses || s.uses == max)) ++held;
        }
    }
    // Worn copies count as held too, even when fullUses is set, since that test applies to bag
    // slots alone.
    for (int32_t slot = 1; slot <= 9; ++slot)
        if (equipment[static_cast<size_t>(slot)].item == item) ++held;
    return CompareValues(held, comparison, count);
}

bool Tzor_Role::CompareItemCount(uint16_t item, int32_t comparison, int32_t count) const {
    return CompareItemCountEx(item, comparison, false, count);
}

void Tzor_Role::PurgeItemsByGroup(uint8_t mask, uint8_t group, uint8_t flags) {
    const Tzor_ItemTable* table = Items();
    // Without the table no item's group is known, so nothing is wiped.
    if (!table) return;
    WipeItemsWhere(mask, [&](uint16_t item) {
        // Item 0 must be refused here because WipeItemsWhere also offers empty slots.
        if (item == 0 || table->GroupOf(item) != group) return false;
        // The sect number of a record is its effect-1 value (the sect items name their sect there).
        if (flags & 1) return bytes::GetI32(table->GetItemRecord(item), itemrec::Effects + 4) == Attr(65);
        return true;
    });
}

// Each mask bit selects one store: 1, 2, 4, 8 and 32 the pages, 16 the belt, 64 the worn slots,
// 128 the live shortcuts. Mask 37 (1 + 4 + 32) wipes pages 1, 3 and 5. `wipes` must return false
// for item 0, or empty slots would lower the counters.
void Tzor_Role::WipeItemsWhere(uint8_t mask, const std::function<bool(uint16_t item)>& wipes) {
    constexpr std::pair<uint8_t, int32_t> PageBits[] = {{1, 1}, {2, 2}, {4, 3}, {8, 4}, {32, 5}};
    for (auto [bit, page] : PageBits) {
        if (!(mask & bit)) continue;
        BagPage& p = Page(page);
        for (int32_t i = 0; i < p.length; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (!wipes(s.item)) continue;
            // Resets the whole slot, not just the item. The page's length stays, so the gap
            // remains until packing or a later add.
            s = InventorySlot{};
            --p.count;
            --totalCount;
        }
    }
    if (mask & 16)
        for (BeltSlot& b : belt)
            if (wipes(b.item)) b = BeltSlot{};
    if (mask & 128)
        for (ShortcutSlot& s : shortcuts)
            if (wipes(s.item)) s = ShortcutSlot{};
    if (mask & 64)
        for (int32_t slot = 1; slot <= 9; ++slot)
            if (wipes(equipment[static_cast<size_t>(slot)].item)) equipment[static_cast<size_t>(slot)] = EquipmentSlot{};
}

