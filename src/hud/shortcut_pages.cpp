/*
 * Moves and edits the control panel's two sets of shortcut pages. Command pages are read and
 * written in place through the store's hook, and every change goes to both the visible button and
 * the stored number. Item pages pass through the role: its live entries are saved, the page number
 * moves, and the new page's entries are loaded. The searches for a filled page read the saved
 * bytes, so they need that save first.
 */
#include "hud/shortcut_pages.h"

#include <algorithm>

#include "base/global.h"
#include "hud/zor_controlform.h"
#include "player/bag_kinds.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/objects/world_objects.h"

namespace {
constexpr int32_t ShortcutPageLimit = 50;
constexpr int32_t ShortcutsPerPage = 8;

// An entry is filled when either of its first two bytes is not 0. If the bytes end before an
// entry, the page counts as empty from there on.
bool ShortcutPageFilled(const std::vector<uint8_t>& pages, int32_t page) {
    for (int32_t entry = 0; entry < ShortcutsPerPage; ++entry) {
        const size_t at = (static_cast<size_t>(page) * ShortcutsPerPage + static_cast<size_t>(entry)) * ShortcutSlot::Bytes;
        if (at + 1 >= pages.size()) return false;
        if (pages[at] != 0 || pages[at + 1] != 0) return true;
    }
    return false;
}
}  // namespace

int32_t FindShortcutPage(int32_t direction, const std::vector<uint8_t>& pages, int32_t pageCount) {
    // A count of 0 or less skips both loops and gives page 1.
    const int32_t count = std::clamp(pageCount, 0, ShortcutPageLimit);
    if (direction == 1) {
        for (int32_t page = 0; page < count; ++page)
            if (ShortcutPageFilled(pages, page)) return page + 1;
    } else if (direction == 2) {
        for (int32_t page = count - 1; page >= 0; --page)
            if (ShortcutPageFilled(pages, page)) return page + 1;
    }
    return 1;
}

// ---- the control panel's page operations ----


ShortcutPageStore& TheShortcutPageStore() {
    static ShortcutPageStore store;
    return store;
}

namespace {

constexpr int32_t SpCommandPages = 9;

// Pages count from 1 and slots from 0. Null means an unset hook, no array or a position outside
// the pages, so each caller must test it before use.
int16_t* SpStoredCommand(int32_t page, int32_t slot) {
    auto& get = TheShortcutPageStore().commandPages;
    CommandPageArray* pages = get ? get() : nullptr;
    if (!pages || page < 1 || page > SpCommandPages || slot < 0 || slot >= ShortcutsPerPage) return nullptr;
    return &(*pages)[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
}

void SpNotifyCommandPage(int32_t page) {
    if (auto& f = TheShortcutPageStore().commandPageChanged) f(page);
}

}  // namespace

void Tzor_ControlForm::ShowHotKeyPage() {
    for (int32_t slot = 0; slot < ShortcutsPerPage; ++slot) {
        const int16_t* stored = SpStoredCommand(hotKeyPage, slot);
        auto& button = commandButtons[static_cast<size_t>(slot)];
        // The old picture is dropped first, so that a slot does not keep the image of the page
        // before. Without a stored command the button gets -1.
        button.picture = -1;
        button.SetCommand(stored ? *stored : -1);
    }
}

void Tzor_ControlForm::PrevHotKeyPage() {
    // Command pages stop at both ends, while the item pages wrap round.
    if (hotKeyPage <= 1) return;
    --hotKeyPage;
    SpNotifyCommandPage(hotKeyPage);
    ShowHotKeyPage();
}

void Tzor_ControlForm::NextHotKeyPage() {
    if (hotKeyPage >= SpCommandPages) return;
    ++hotKeyPage;
    SpNotifyCommandPage(hotKeyPage);
    ShowHotKeyPage();
}

// Takes the first free slot from the current page onward and turns the panel as it goes. If page 3
// is full and page 4 has room, the panel is left on page 4. When nothing is free up to page 9 it
// returns false with page 9 showing; earlier pages are not tried.
bool Tzor_ControlForm::AddTagCommand(int32_t command) {
    if (hotKeyPage < 1 || hotKeyPage > SpCommandPages) return false;
    while (true) {
        for (int32_t slot = 0; slot < ShortcutsPerPage; ++slot) {
            int16_t* stored = SpStoredCommand(hotKeyPage, slot);
            if (!stored || *stored != -1) continue;
            *stored = static_cast<int16_t>(command);
            commandButtons[static_cast<size_t>(slot)].SetCommand(command);
            return true;
        }
        if (hotKeyPage >= SpCommandPages) return false;
        NextHotKeyPage();
    }
}

// A target of -1 takes the command off the bar; another slot of the same page swaps the two. Any
// other target, or the slot itself, changes nothing.
void Tzor_ControlForm::DropTagButton(int32_t slot, int32_t target) {
    if (slot < 0 || slot >= ShortcutsPerPage) return;
    auto& button = commandButtons[static_cast<size_t>(slot)];
    if (target == -1) {
        button.enabled = true;
        button.commandCode = -1;
        button.picture = -1;
        button.empty = true;
        if (int16_t* stored = SpStoredCommand(hotKeyPage, slot)) *stored = -1;
        return;
    }
    if (target < 0 || target >= ShortcutsPerPage || target == slot) return;
    auto& other = commandButtons[static_cast<size_t>(target)];
    std::swap(button.enabled, other.enabled);
    std::swap(button.commandCode, other.commandCode);
    std::swap(button.picture, other.picture);
    std::swap(button.empty, other.empty);
    int16_t* a = SpStoredCommand(hotKeyPage, slot);
    int16_t* b = SpStoredCommand(hotKeyPage, target);
    // The stored numbers swap as the buttons did, otherwise the next ShowHotKeyPage would bring
    // back the old order.
    if (a && b) std::swap(*a, *b);
}

void Tzor_ControlForm::DropCommandOnSlot(int32_t slot, int32_t command, int32_t picture) {
    if (slot < 0 || slot >= ShortcutsPerPage) return;
    auto& button = commandButtons[static_cast<size_t>(slot)];
    button.picture = picture;
    button.AssignCommand(command);
    if (int16_t* stored = SpStoredCommand(hotKeyPage, slot)) *stored = static_cast<int16_t>(command);
}

// The live entries are saved while the old page number still stands and loaded only after it has
// changed, so that one page's entries do not land under another's number. A page outside
// 1..shortcutPageCount is ignored before anything is saved.
void Tzor_ControlForm::TurnShortcutPage(int32_t page) {
    if (page < 1 || page > shortcutPageCount) return;
    auto* role = find<Tzor_Role>();
    if (role) role->SaveShortcutPage();
    shortcutPage = page;
    auto& store = TheShortcutPageStore();
    if (store.itemPageChanged) store.itemPageChanged(page);
    if (role) role->LoadShortcutPage();
    if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = 255;  // the entry the pointer carried
}

// Wraps round: with 5 pages, going back from page 1 leads to page 5.
void Tzor_ControlForm::PrevShortcutPage() { TurnShortcutPage(shortcutPage <= 1 ? shortcutPageCount : shortcutPage - 1); }

void Tzor_ControlForm::NextShortcutPage() { TurnShortcutPage(shortcutPage >= shortcutPageCount ? 1 : shortcutPage + 1); }

namespace {
const std::vector<uint8_t>& SpSavedItemPages() {
    // A lasting empty list, so that the returned reference stays valid when nothing is saved; the
    // search then answers page 1.
    static const std::vector<uint8_t> none;
    const std::vector<uint8_t>* saved = Tzor_Role::Host().SavedShortcuts();
    return saved ? *saved : none;
}
}  // namespace

void Tzor_ControlForm::FirstShortcutPage() {
    // the live entries reach the saved pages before the search reads them
    if (auto* role = find<Tzor_Role>()) role->SaveShortcutPage();
    // The first call goes to page 1, and a call on page 1 goes on to the first filled page. With
    // pages 3 and 6 filled, calls from page 8 lead to 1, then 3.
    TurnShortcutPage(shortcutPage == 1 ? FindShortcutPage(1, SpSavedItemPages(), shortcutPageCount) : 1);
}

void Tzor_ControlForm::LastShortcutPage() {
    if (auto* role = find<Tzor_Role>()) role->SaveShortcutPage();
    // The mirror case: with 10 pages and 3 and 6 filled, calls from page 8 lead to 10, then 6.
    TurnShortcutPage(shortcutPage == shortcutPageCount ? FindShortcutPage(2, SpSavedItemPages(), shortcutPageCount)
                                                       : shortcutPageCount);
}

void Tzor_ControlForm::DropItemShortcut(int32_t slot, int32_t target) {
    auto* role = find<Tzor_Role>();
    if (!role || slot < 0 || slot >= ShortcutsPerPage) return;
    if (target == -1) return role->ClearShortcutSlot(slot);
    if (target >= 0 && target < ShortcutsPerPage && target != slot) role->SwapShortcutEntries(slot, target);
}

void Tzor_ControlForm::DropItemShortcutOnObject(int32_t slot, const TDask_ItemNpc& object) {
    auto* role = find<Tzor_Role>();
    const auto* items = find<Tzor_ItemTable>();
    if (!role || !items || slot < 0 || slot >= ShortcutsPerPage) return;
    // A copy, so the values do not depend on the live entry that is cleared below.
    const ShortcutSlot entry = role->shortcuts[static_cast<size_t>(slot)];
    // Only what the bag keeps on its fourth page (food and the like) is offered to the fire; anything
    // else stays on the bar.
    if (entry.item == 0 || !IsFourthBagItemKind(items->KindOf(entry.item))) return;
    TDask_ItemNpcManager::SendRoast(object.Id, entry.item, entry.value, entry.uses);
    role->ClearShortcutSlot(slot);
}
