// The shortcut bar's links to bag slots on two levels: the eight live entries of the role and the fifty
// saved pages the options keep. A linked bag slot carries state 20 so that it is neither traded nor
// stored while an entry points at it.
#include <algorithm>

#include "base/global.h"
#include "player/shortcut_store.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr int32_t SlLivePage = 8;

// Hands out the host's own storage, not a copy, so writes through the pointer change the saved
// pages directly. Null means that no pages are kept, and callers must test for it.
std::vector<uint8_t>* SlStorage() {
    std::vector<uint8_t>* s = Tzor_Role::Host().SavedShortcuts();
    if (s && s->size() < static_cast<size_t>(Tzor_Role::ShortcutPages * SlLivePage) * ShortcutSlot::Bytes)
        s->resize(static_cast<size_t>(Tzor_Role::ShortcutPages * SlLivePage) * ShortcutSlot::Bytes, 0);
    return s;
}

// Pages count from 1 and entries from 0: page 2, entry 3 gives (8 + 3) * 10 = 110. Nothing is
// checked here, so a page of 0 would wrap to a huge offset.
size_t SlOffset(int32_t page, int32_t entry) {
    return (static_cast<size_t>(page - 1) * SlLivePage + static_cast<size_t>(entry)) * ShortcutSlot::Bytes;
}

ShortcutSlot SlRead(const std::vector<uint8_t>& s, int32_t page, int32_t entry) { return ReadSavedShortcut(s, page, entry); }

void SlWrite(std::vector<uint8_t>& s, int32_t page, int32_t entry, const ShortcutSlot& e) {
    WriteSavedShortcut(s, page, entry, e);
}

bool SlValidPage(int32_t page) { return page >= 1 && page <= Tzor_Role::ShortcutPages; }

void SlSetPage(int32_t page) {
    Tzor_Role::Host().SetShortcutPage(page);
}

uint8_t SlKind(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    // Without an item table the kind is 0, which makes the tests for kind 35 fail.
    return t ? t->KindOf(item) : 0;
}

// Items whose live entry finds its bag slot by item alone (their slot moves).
bool SlAnySlotItem(uint16_t item) {
    return item == 16013 || item == 16016 || item == 16017 || item == 16020 || item == 58216;
}

// Keeps the top bit and replaces the lower seven with 20, so 0x80 becomes 0x94.
void SlMark20(InventorySlot& s) { s.state = static_cast<uint8_t>((s.state & 0x80) | 20); }

}  // namespace

// Entry layout, words low byte first: item 0-1, value 2-3, uses 4, present 5, bag slot 6-7, tool
// flag 8, page 9. WriteSavedShortcut must keep to the same offsets, and the braces below follow
// the field order of ShortcutSlot.
ShortcutSlot ReadSavedShortcut(const std::vector<uint8_t>& s, int32_t page, int32_t entry) {
    const size_t at = SlOffset(page, entry);
    auto word = [&](size_t o) { return static_cast<uint16_t>(s[at + o] | s[at + o + 1] << 8); };
    return {word(0), word(2), s[at + 4], s[at + 5], word(6), s[at + 8], s[at + 9]};
}

void WriteSavedShortcut(std::vector<uint8_t>& s, int32_t page, int32_t entry, const ShortcutSlot& e) {
    const size_t at = SlOffset(page, entry);
    auto word = [&](size_t o, uint16_t v) {
        s[at + o] = static_cast<uint8_t>(v & 0xFF);
        s[at + o + 1] = static_cast<uint8_t>(v >> 8);
    };
    word(0, e.item);
    word(2, e.value);
    s[at + 4] = e.uses;
    s[at + 5] = e.present;
    word(6, e.bagSlot);
    s[at + 8] = e.toolFlag;
    s[at + 9] = e.page;
}

std::vector<uint8_t>* SavedShortcutStore() { return SlStorage(); }

int32_t Tzor_Role::ShortcutPageNumber() const {
    const int32_t page = Host().CurrentShortcutPage();
    // A page number out of range counts as page 1, which keeps the offsets computed from it inside
    // the storage.
    return SlValidPage(page) ? page : 1;
}

// Overwrites the saved copy of the current page with the live entries. It has to run before the
// page number changes, or the entries would land on the wrong page.
void Tzor_Role::SaveShortcutPage() {
    std::vector<uint8_t>* s = SlStorage();
    if (!s) return;
    const int32_t page = ShortcutPageNumber();
    for (int32_t e = 0; e < SlLivePage; ++e) SlWrite(*s, page, e, shortcuts[static_cast<size_t>(e)]);
}

void Tzor_Role::LoadShortcutPage() {
    std::vector<uint8_t>* s = SlStorage();
    if (!s) return;
    const int32_t page = ShortcutPageNumber();
    for (int32_t e = 0; e < SlLivePage; ++e) shortcuts[static_cast<size_t>(e)] = SlRead(*s, page, e);
}

// Save, turn, load: in another order the live entries would be lost or written to the new page.
// Page 50 wraps to 1. Without storage just the page number moves and the live entries stay.
void Tzor_Role::NextShortcutPage() {
    SaveShortcutPage();
    const int32_t page = ShortcutPageNumber();
    SlSetPage(page >= ShortcutPages ? 1 : page + 1);
    LoadShortcutPage();
}

// Searches the saved copies alone, so live changes not yet saved are not seen. The output
// arguments are left untouched when the result is false.
bool Tzor_Role::FindFreeShortcutEntry(int32_t& page, int32_t& entry) const {
    const std::vector<uint8_t>* s = SlStorage();
    if (!s) return false;
    for (int32_t p = 1; p <= ShortcutPages; ++p)
        for (int32_t e = 0; e < SlLivePage; ++e)
            if (SlRead(*s, p, e).item == 0) {
                page = p;
                entry = e;
                return true;
            }
    return false;
}

// Puts a bag item into the first free live entry, turning pages until one has room. The bar stays
// on the page where the item was placed.
bool Tzor_Role::PutItemOnShortcutBar(int32_t page, int32_t slot) {
    if (page < 1 || page > 4) return false;
    InventorySlot& s = Slot(page, slot);
    if (s.item == 0) return false;
    // Without saved pages there is only the live one to look at.
    const bool paged = SlStorage() != nullptr;
    // The bound guarantees an end even if turning pages never brings up a free entry.
    for (int32_t turns = 0; turns <= ShortcutPages + 1; ++turns) {
        for (int32_t e = 0; e < SlLivePage; ++e) {
            ShortcutSlot& entry = shortcuts[static_cast<size_t>(e)];
            if (entry.item != 0) continue;
            const uint8_t kind = SlKind(s.item);
            const bool tool = page == 3 && ((kind == 35 && s.item != 45005) || s.item == 48005);
            entry = {s.item, s.value, s.uses, 1, static_cast<uint16_t>(slot), static_cast<uint8_t>(tool ? 1 : 0),
                     static_cast<uint8_t>(ShortcutPageNumber())};
            SlMark20(s);
            if (std::vector<uint8_t>* saved = SlStorage()) {
                ShortcutSlot copy = entry;
                // The saved entry takes the new link except for its tool flag, which keeps the
                // value already stored there.
                copy.toolFlag = SlRead(*saved, ShortcutPageNumber(), e).toolFlag;
                SlWrite(*saved, ShortcutPageNumber(), e, copy);
            }
            return true;
        }
        if (!paged) return false;
        // Pages after the current one are tried first. Starting at 48, the loop visits 48, 49 and
        // 50, and only then searches from page 1 for a free entry.
        if (ShortcutPageNumber() < ShortcutPages) {
            NextShortcutPage();
            continue;
        }
        int32_t freePage = 0, freeEntry = 0;
        if (!FindFreeShortcutEntry(freePage, freeEntry)) return false;
        SlSetPage(freePage);
        LoadShortcutPage();
    }
    return false;
}

void Tzor_Role::LinkSlotToShortcutEntry(int32_t entry, int32_t page, int32_t slot) {
    if (entry < 0 || entry >= SlLivePage || page < 1 || page > 4) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    InventorySlot& s = Slot(page, slot);
    // The mark of the previously linked slot is released first, because it is looked up by the
    // item, value and uses that the next lines overwrite.
    if (e.item != 0) ClearSlotMark(e.item, e.value, 20, e.uses);
    e.item = s.item;
    e.value = s.value;
    e.uses = s.uses;
    e.present = 1;
    e.page = static_cast<uint8_t>(ShortcutPageNumber());
    SlMark20(s);
    bool savedSlot = false;
    // Bag pages 2 and 4 clear the tool flag, while page 1 leaves it as it was. On page 3 a tool of
    // kind 35 records its slot in the live entry, but item 48036 records it just in the saved one.
    if (page == 2 || page == 4) e.toolFlag = 0;
    if (page == 3) {
        if (SlKind(s.item) == 35 && s.item != 45005) {
            e.toolFlag = 1;
            e.bagSlot = static_cast<uint16_t>(slot);
        } else if (s.item == 48036) {
            e.toolFlag = 1;
            savedSlot = true;
        }
    }
    if (std::vector<uint8_t>* saved = SlStorage()) {
        // The stored entry is read first so that its tool flag and bag slot survive; the slot is
        // replaced for item 48036 alone.
        ShortcutSlot copy = SlRead(*saved, ShortcutPageNumber(), entry);
        copy.item = e.item;
        copy.value = e.value;
        copy.uses = e.uses;
        copy.present = e.present;
        copy.page = e.page;
        if (savedSlot) copy.bagSlot = static_cast<uint16_t>(slot);
        SlWrite(*saved, ShortcutPageNumber(), entry, copy);
    }
}

void Tzor_Role::ClearShortcutSlot(int32_t entry) {
    if (entry < 0 || entry >= SlLivePage) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    // The copy is needed because the entry is zeroed before the bag slot's mark is released, and
    // the release needs the old item, value and uses.
    const ShortcutSlot was = e;
    e.item = 0;
    // A tool entry knows its bag slot and frees it directly. If that slot does not hold state 20,
    // the mark is searched for by item instead.
    if (was.toolFlag != 0 && was.bagSlot < BagPage::Slots) {
        InventorySlot& s = pages[2].slots[was.bagSlot];
        if (s.state == 20) s.state = 0;
        else ClearSlotMark(was.item, was.value, 20, was.uses);
    } else {
        ClearSlotMark(was.item, was.value, 20, was.uses);
    }
    e.toolFlag = 0;
    e.bagSlot = 0;
    // Emptying the page moves the bar on, and that turn also saves the emptied page. In other
    // cases only the live entry changes here, and callers clear the saved one themselves.
    if (IsShortcutPageEmpty() && SlStorage()) NextShortcutPage();
}

void Tzor_Role::SwapShortcutEntries(int32_t a, int32_t b) {
    if (a < 0 || a >= SlLivePage || b < 0 || b >= SlLivePage) return;
    RoleHost& h = Host();
    const int32_t picked = h.PointerPickedEntry();
    // The pointer may be holding one of the two entries, and after the swap its index would refer
    // to the other one.
    if (shortcuts[static_cast<size_t>(a)].toolFlag != 0 && (picked == a || picked == b)) h.CancelPointerAction();
    std::swap(shortcuts[static_cast<size_t>(a)], shortcuts[static_cast<size_t>(b)]);
    shortcuts[static_cast<size_t>(a)].page = shortcuts[static_cast<size_t>(b)].page =
        static_cast<uint8_t>(ShortcutPageNumber());
}

bool Tzor_Role::IsShortcutPageEmpty() const {
    return std::all_of(shortcuts.begin(), shortcuts.end(), [](const ShortcutSlot& e) {
        // The item alone does not decide: an entry with item 0 but value 5 still keeps the page
        // from counting as empty.
        return e.item == 0 && e.value == 0 && e.bagSlot == 0 && e.toolFlag == 0;
    });
}

// Clears the first saved entry that matches. The page is returned only if it is the current one,
// which tells the caller that the live entry still has to be cleared; -1 means no match, or a
// match on another page whose live entry was cleared here.
int32_t Tzor_Role::FindAndClearSavedShortcut(uint16_t item, uint16_t value, uint16_t slot, uint8_t uses) {
    std::vector<uint8_t>* s = SlStorage();
    if (!s) return -1;
    for (int32_t p = 1; p <= ShortcutPages; ++p)
        for (int32_t e = 0; e < SlLivePage; ++e) {
            const ShortcutSlot saved = SlRead(*s, p, e);
            if (saved.item != item || saved.value != value || saved.uses != uses) continue;
            // For items whose slot moves, the stored slot may be out of date, so it is not
            // compared.
            if (!SlAnySlotItem(item) && saved.bagSlot != slot) continue;
            const bool turned = p != ShortcutPageNumber();
            if (turned) {
                // The current page is saved before turning, since loading page p replaces the live
                // entries.
                SaveShortcutPage();
                SlSetPage(p);
                LoadShortcutPage();
                ClearShortcutSlot(e);
            }
            SlWrite(*s, p, e, ShortcutSlot{});
            return turned ? -1 : p;
        }
    return -1;
}

void Tzor_Role::UnlinkSlotShortcuts(uint16_t item, uint16_t value, uint16_t slot, uint8_t uses) {
    // With storage, -1 leaves nothing to do. Without storage the result is also -1, but then the
    // live entries are all there is and must be searched.
    if (FindAndClearSavedShortcut(item, value, slot, uses) == -1 && SlStorage()) return;
    for (int32_t i = 0; i < SlLivePage; ++i) {
        const ShortcutSlot& e = shortcuts[static_cast<size_t>(i)];
        if (e.item != item || e.value != value || e.uses != uses) continue;
        bool match = false;
        if (SlAnySlotItem(item) || item == 48036) match = true;
        else if (item >= 45001 && item <= 45999) match = e.bagSlot == slot && e.toolFlag != 0;
        else if (item >= 54001 && item <= 54009) match = e.bagSlot == slot;
        if (!match) continue;
        ClearShortcutSlot(i);
        return;
    }
}

void Tzor_Role::RemoveItemShortcuts(uint16_t item, int32_t count) {
    std::vector<uint8_t>* s = SlStorage();
    if (!s || count <= 0) return;
    RoleHost& h = Host();
    const bool special = GetSpecialItemClass(item) == 1;
    // The loop below reloads the live entries from page 1 on, so unsaved changes have to be stored
    // first.
    SaveShortcutPage();
    int32_t cleared = 0;
    for (int32_t p = 1; p <= ShortcutPages; ++p) {
        SlSetPage(p);
        LoadShortcutPage();
        // 255 lies outside entries 0 to 7, so no entry of the page about to be shown counts as
        // picked.
        h.SetPointerPickedEntry(255);
        for (int32_t e = 0; e < SlLivePage; ++e) {
            const ShortcutSlot saved = SlRead(*s, p, e);
            if (saved.item != item) continue;
            if (special && !h.IsItemWindowItem(saved.item, saved.value, saved.uses)) continue;
            SlWrite(*s, p, e, ShortcutSlot{});
            // ClearShortcutSlot turns the page when it empties it. The live entries then belong to
            // another page, so further matches on page p only have their bag marks released.
            if (p == ShortcutPageNumber()) ClearShortcutSlot(e);
            else ClearSlotMark(saved.item, saved.value, 20, saved.uses);
            if (++cleared >= count) {
                LoadShortcutPage();
                return;
            }
        }
    }
}

// Finds the bag slot that matches item, value and uses and also carries state 20, so an identical
// but unlinked stack is passed over. The outputs are set only on success.
bool Tzor_Role::FindShortcutLinkedSlot(uint16_t item, uint16_t value, int32_t& slot, int32_t& page,
                                       uint8_t uses) const {
    const int32_t p = item == 0 ? 0 : PageOfItem(item);
    if (p < 1 || p > 4) return false;
    const BagPage& bp = Page(p);
    for (int32_t i = 0; i < bp.length; ++i) {
        const InventorySlot& s = bp.slots[static_cast<size_t>(i)];
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == 20) {
            slot = i;
            page = p;
            return true;
        }
    }
    return false;
}
