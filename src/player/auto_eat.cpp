// The automatic eating walk over the saved shortcut pages.
#include "player/auto_eat.h"

#include <array>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "player/role_host.h"
#include "player/shortcut_store.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// One use request to be sent once the walk is over.
struct AeGroup {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t count = 0;
};

// The gain of a restoring item: the value of the first of its effects (the first `effects` of three)
// with the code, or nothing.
bool AeGain(uint16_t item, int32_t code, int32_t effects, int64_t& gain) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || table->GetItemRecordIndex(item) == 0) return false;
    const std::string& rec = table->GetItemRecord(item);
    for (int32_t k = 0; k < effects; ++k) {
        // Each effect takes 8 bytes: a 32-bit code, then its 32-bit value.
        const size_t at = itemrec::Effects + static_cast<size_t>(k) * 8;
        if (bytes::GetI32(rec, at) == code) {
            gain = bytes::GetI32(rec, at + 4);
            return true;
        }
    }
    return false;
}

// Attribute numbers of the vital, plus the effect code that raises it and how many effects to
// search.
struct AeVital {
    int32_t code, current, maximum, effects;
    bool medicineLimit;
};

// Walks the saved entries in page order, clearing each one it takes, and sends the grouped
// requests only afterwards. Returns false when nothing was taken.
bool AeRun(Tzor_Role& role, const AeVital& v) {
    constexpr int32_t Medicine = 51;
    if (v.medicineLimit && role.Attr(Medicine) > 14) return false;
    std::vector<uint8_t>* store = SavedShortcutStore();
    if (!store) return false;
    const int64_t now = role.Attr(v.current), maximum = role.Attr(v.maximum), medicine = role.Attr(Medicine);
    int64_t sum = 0;
    int32_t eaten = 0;
    std::vector<AeGroup> groups;
    bool stopped = false;
    for (int32_t page = 1; page <= Tzor_Role::ShortcutPages && !stopped; ++page)
        for (int32_t entry = 0; entry < 8 && !stopped; ++entry) {
            const ShortcutSlot e = ReadSavedShortcut(*store, page, entry);
            int64_t gain = 0;
            if (e.item == 0 || !AeGain(e.item, v.code, v.effects, gain)) continue;
            // The candidate's gain is added before the test, so the sum tells where the vital
            // would end up. With 50 of 100 and two gains of 30, the first reaches 80 and is taken,
            // the second would reach 110 and ends the walk.
            sum += gain;
            // With medicine at 12, two items pass (12 + 0 and 12 + 1) and the third stops at 14.
            if (now + sum > maximum || (v.medicineLimit && medicine + eaten > 13)) {
                stopped = true;
                // This break leaves only the entry loop; `stopped` ends the page loop.
                if (eaten != 0) break;
                // The first candidate is eaten even when it alone overfills.
                groups.push_back({e.item, e.value, e.uses, 1});
                ClearSavedShortcutEntry(role, page, entry);
                if (v.medicineLimit) role.autoEatSkip = 1;
                break;
            }
            ++eaten;
            if (v.medicineLimit) ++role.autoEatSkip;
            AeGroup* same = nullptr;
            for (AeGroup& g : groups)
                if (g.item == e.item) {
                    same = &g;
                    break;
                }
            if (same && same->uses == e.uses) ++same->count;
            else groups.push_back({e.item, e.value, e.uses, e.present});
            ClearSavedShortcutEntry(role, page, entry);
        }
    if (groups.empty()) return false;
    RoleHost& host = Tzor_Role::Host();
    // The count travels in one byte, so it is capped at 255.
    for (const AeGroup& g : groups)
        host.SendUseRequest(g.item, g.value, g.uses, static_cast<uint8_t>(std::min(g.count, 255)), 0);
    // The clearing calls above left the page of the last taken entry here, so this must follow the
    // walk.
    host.SetShortcutPage(AutoEatReturnPage());
    role.LoadShortcutPage();
    if (role.IsShortcutPageEmpty()) role.NextShortcutPage();
    return true;
}

}  // namespace

uint8_t& AutoEatReturnPage() {
    static uint8_t page = 0;
    return page;
}

// Attribute 22 is filled up to attribute 21, looking at the first two effects only.
bool AutoEatFromShortcutBar(Tzor_Role& role) { return AeRun(role, {22, 22, 21, 2, true}); }

bool AutoRestoreSpiritFromShortcutBar(Tzor_Role& role) { return AeRun(role, {26, 26, 25, 3, false}); }

void ClearSavedShortcutEntry(Tzor_Role& role, int32_t page, int32_t entry) {
    std::vector<uint8_t>* store = SavedShortcutStore();
    if (!store || page < 1 || page > Tzor_Role::ShortcutPages || entry < 0 || entry > 7) return;
    ShortcutSlot e = ReadSavedShortcut(*store, page, entry);
    // The old values are kept because ClearSlotMark needs them after the entry is wiped.
    const ShortcutSlot was = e;
    e.item = 0;
    e.value = 0;
    e.uses = 0;
    e.present = 0;
    e.bagSlot = 0;
    // Must be read before the page is zeroed on the next line.
    AutoEatReturnPage() = e.page;
    e.page = 0;
    WriteSavedShortcut(*store, page, entry, e);
    if (page == role.ShortcutPageNumber()) role.ClearShortcutSlot(entry);
    else role.ClearSlotMark(was.item, was.value, 20, was.uses);
}

