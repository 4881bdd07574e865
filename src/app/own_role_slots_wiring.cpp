#include "app/own_role_slots_wiring.h"

#include <string>

#include "account/zor_talkform.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_exec.h"
#include "battle/kesh_fight.h"
#include "battle/talk_window.h"
#include "battle/targeting.h"
#include "itemwin/zor_itemform.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_controlform.h"
#include "media/zor_db_cachepic.h"
#include "player/item_use_checks.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

// The selected lightness art sits in this attribute; art 1005 lifts the own move onto the high arc.
constexpr int32_t OrsLightnessSlot = 95;
constexpr int64_t OrsHighArcArt = 1005;
constexpr int32_t OrsCellMapSide = 151;
constexpr int32_t OrsLiveEntries = 8;
constexpr uint8_t OrsNoEntry = 255;

Tzor_Role* OrsRole() { return find<Tzor_Role>(); }

Tzor_Man* OrsOwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// The shortcut entry the pointer's use came from is emptied; a summon item's entry goes through the
// bag slot it is linked to when the role still finds one.
void OrsClearShortcutInUse(uint16_t item, bool linked) {
    Tzor_Role* role = OrsRole();
    const auto* cursor = find<Tzor_Cursor>();
    if (!role || !cursor || cursor->shortcutEntry == OrsNoEntry || cursor->shortcutEntry >= OrsLiveEntries) return;
    const int32_t entry = cursor->shortcutEntry;
    const ShortcutSlot& e = role->shortcuts[static_cast<size_t>(entry)];
    if (!linked) return role->ClearShortcutSlot(entry);
    int32_t slot = 0, page = 0;
    if (role->FindShortcutLinkedSlot(item, e.value, slot, page, 200)) return role->ClearShortcutSlot(entry);
    role->EmptyShortcutEntryItem(entry);
}

bool OrsMode15CellBarred(int32_t row, int32_t column) {
    const Tzor_Role* role = OrsRole();
    if (!role || row < 0 || column < 0 || row >= OrsCellMapSide || column >= OrsCellMapSide) return false;
    const size_t at = 2 * (static_cast<size_t>(row) * OrsCellMapSide + static_cast<size_t>(column)) + 1;
    return at < role->headquartersMap.size() && role->headquartersMap[at] != 0;
}

// Modes 70 and 71: the carried item acts on the other character under the pointer; the shortcut entry
// it came from is emptied and one such item leaves the bag. False when no other character lies there.
bool OrsUseItemOnCharacter(uint8_t kind, uint16_t item) {
    auto* windows = find<Tzor_MenuHandler>();
    const auto* men = find<Tzor_ManManager>();
    const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    if (!object || !men || object->kind != Tzor_MapObject::Kind::Character || object->own) return false;
    const int32_t id = object->characterId;
    if (id == men->ownId || men->IndexOfId(id) == -1) return false;
    RequestItemAction(id, kind, ItemActionByte(item));
    Tzor_Role* role = OrsRole();
    const auto* cursor = find<Tzor_Cursor>();
    if (!role || !cursor || cursor->shortcutEntry >= OrsLiveEntries) return true;
    // The entry's value and uses name the bag unit; clearing the entry unlinks it, so it goes unlinked.
    const ShortcutSlot used = role->shortcuts[static_cast<size_t>(cursor->shortcutEntry)];
    role->ClearShortcutSlot(cursor->shortcutEntry);
    if (used.item == item) role->RemoveItem(used.item, used.value, 0, used.uses);
    return true;
}

}  // namespace

bool PlaceItemOnShortcutBar(uint16_t item, uint16_t value, uint8_t uses) {
    Tzor_Role* role = OrsRole();
    if (!role || item == 0) return false;
    const ShortcutSlot placed{item, value, uses, 1, 0, 0, 0};
    auto fillLive = [&](int32_t entry) { role->PlaceOnShortcutEntry(entry, placed); };
    RoleHost& host = Tzor_Role::Host();
    if (!host.SavedShortcuts()) {
        for (int32_t e = 0; e < OrsLiveEntries; ++e)
            if (role->shortcuts[static_cast<size_t>(e)].item == 0) return fillLive(e), true;
        return false;
    }
    // The live page goes back to the options first, so that the search sees it as it stands.
    role->SaveShortcutPage();
    int32_t page = 0, entry = 0;
    if (!role->FindFreeShortcutEntry(page, entry)) return false;
    const int32_t shown = role->ShortcutPageNumber();
    if (page == shown) {
        fillLive(entry);
        role->SaveShortcutPage();
        return true;
    }
    host.SetShortcutPage(page);
    role->LoadShortcutPage();
    fillLive(entry);
    role->SaveShortcutPage();
    host.SetShortcutPage(shown);
    role->LoadShortcutPage();
    return true;
}

void WireOwnRoleSlots() {
    ItemCheckHooks& checks = ItemFormChecks::Hooks();
    checks.ownActionState = []() -> uint8_t {
        const Tzor_Man* own = OrsOwnMan();
        return own ? static_cast<uint8_t>(own->actionState & 0x3F) : 0;
    };
    checks.statusText = [] { return Tzor_ControlForm::GetStatusText(); };
    TheTalkWindowHooks().ownPortrait = OwnSexAndPortrait;
    TheCommandExecHooks().placeOnShortcutBar = [](uint16_t item, uint16_t value, uint8_t uses) {
        PlaceItemOnShortcutBar(item, value, uses);
    };
    TKesh_Fight::ReachHooks().event42Flag = [] {
        const Tzor_Role* role = OrsRole();
        return role && role->eventMark != 0;
    };
    TheBattleSendHooks().highArc = [] {
        const Tzor_Role* role = OrsRole();
        return role && role->Attr(OrsLightnessSlot) == OrsHighArcArt;
    };
    TargetingHooks& targeting = TheTargetingHooks();
    targeting.clearShortcutInUse = OrsClearShortcutInUse;
    targeting.mode15CellBarred = OrsMode15CellBarred;
    // A summon token without a target: the pointer carries it until the panel's gift pick takes a player.
    Tzor_ItemForm::Hooks().armGiveTarget = [](uint16_t item) {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        cursor->LoadModeCursor(1, 101, "cursor\\cur24_02.ani");
        cursor->PendingItemNumber = item;
        cursor->BeginPickTarget([] {
            if (auto* panel = find<Tzor_CommandForm>()) panel->PickGiftTarget();
        });
    };
}

void UnwireOwnRoleSlots() {
    Tzor_ItemForm::Hooks().armGiveTarget = nullptr;
    ItemCheckHooks& checks = ItemFormChecks::Hooks();
    checks.ownActionState = nullptr;
    checks.statusText = nullptr;
    TheTalkWindowHooks().ownPortrait = nullptr;
    TheCommandExecHooks().placeOnShortcutBar = nullptr;
    TKesh_Fight::ReachHooks().event42Flag = nullptr;
    TheBattleSendHooks().highArc = nullptr;
    TheTargetingHooks().clearShortcutInUse = nullptr;
    TheTargetingHooks().mode15CellBarred = nullptr;
}

void WireItemActionCursor(Tzor_Cursor& cursor) { cursor.hooks.useItemOnCharacter = OrsUseItemOnCharacter; }
