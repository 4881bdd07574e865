/*
 * Applies the server's reports on a character's worn items, cargo, marker, labels and action
 * state, and on item changes in the own bag. The handlers that name a character read its id first
 * through ReadId and look it up among those in view; equipment reports about the own character
 * also reach Tzor_Role. ShowWorn and ClearWorn keep the character's wornItems in line with what is
 * drawn. The own action state and item changes end in CheckWorkSupplies, which refills or requests
 * work supplies.
 */
#include "handlers/worn.h"

#include "base/bytes.h"
#include "base/global.h"
#include "handlers/conventions.h"
#include "base/call_hook.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct IdAnd {
    int32_t id;
    bytes::Cursor rest;
};

// The character id at 0 and a cursor on what follows it; RangeError for a body without a whole id.
IdAnd ReadId(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    in.Require();
    return {id, in};
}

Tzor_Man* InView(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

bool IsOwn(int32_t id) {
    return id != 0 && id == OwnCharacterId();
}

// The worn items of slots 1..9 are kept on the character; the drawn ones (kinds 1, 3 and 6) go through the
// character, which tells the battle rules itself. The own character's other slots tell them here.
bool DrawnSlot(int32_t slot) {
    return slot == 1 || slot == 3 || slot == 6;
}

void ShowWorn(Tzor_Man& man, int32_t slot, uint16_t item, uint16_t value, uint8_t uses) {
    if (slot < 1 || slot > 9) return;
    man.wornItems[static_cast<size_t>(slot)] = item;
    if (DrawnSlot(slot))
        man.SetWornItem(static_cast<uint8_t>(slot), item, value, uses);
    else if (IsOwn(man.id))
        OnWornItemChanged(item, 0);
}

void ClearWorn(Tzor_Man& man, int32_t slot) {
    if (slot < 1 || slot > 9) return;
    // The old item is read before the slot is emptied, since the battle rules are told which item
    // came off; a slot that was already empty tells them nothing.
    const uint16_t was = man.wornItems[static_cast<size_t>(slot)];
    man.wornItems[static_cast<size_t>(slot)] = 0;
    if (DrawnSlot(slot))
        man.ClearWornItem(static_cast<uint8_t>(slot));
    else if (IsOwn(man.id) && was != 0)
        OnWornItemChanged(was, 1);
}


void SendSupplyRequest(uint8_t what) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest39(what);
}

// The item markers: level and how long it lasts.
void SetItemMarker(Tzor_Man& man, uint16_t item) {
    struct Marker {
        uint16_t item;
        uint8_t level;
    };
    static constexpr Marker Markers[] = {{37001, 1}, {37002, 1}, {37003, 4},
                                         {37004, 3}, {37005, 2}, {37006, 1}};
    for (const Marker& m : Markers)
        if (m.item == item) {
            man.SetMarker(m.level);
            man.StartGlowFromItem(item);  // the glow shows the marker and ends it when its time is up
        }
}

} // namespace

bool IsWorkWeaponItem(uint16_t item) {
    static constexpr std::pair<uint16_t, uint16_t> Ranges[] = {
        {18120, 18124}, {11180, 11184}, {14095, 14099}, {12181, 12185}, {15119, 15123}, {13105, 13109}};
    for (auto [a, b] : Ranges)
        if (item >= a && item <= b) return true;
    return false;
}

// With fromItem false, after an action state, both the material 28007 and the tool are checked;
// with fromItem true only what the trigger item concerns. Trigger 28007 checks the material and
// returns at the tool list; 45001 skips the material and checks the tool.
void CheckWorkSupplies(uint8_t state, uint16_t trigger, bool fromItem) {
    if (state < 3 || state > 5) return;
    if (!TheHelperHost().AutoSupplyOn()) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    if (!fromItem || trigger == 28007) {
        // No material left in the bags: refill the shortcut bar from the bag, or ask for more.
        if (role->CountItemInBags(28007) == 0) {
            if (role->CompareItemCount(28007, 0, 2))
                PutItemsOnShortcutBar(28007, 400);
            else
                SendSupplyRequest(4);
        }
    }
    static constexpr uint16_t ToolTriggers[] = {45001, 45007, 45010, 45401, 45403, 45421, 45423};
    if (fromItem &&
        std::find(std::begin(ToolTriggers), std::end(ToolTriggers), trigger) == std::end(ToolTriggers))
        return;
    static constexpr uint16_t Tool[] = {45010, 45001, 45007};
    static constexpr uint8_t Request[] = {2, 3, 1};
    // State 3 leads to tool 45010 and request 2, state 4 to 45001 and 3, state 5 to 45007 and 1.
    // The test at the top keeps k within 0..2, and the two arrays must stay in the same order.
    const size_t k = static_cast<size_t>(state - 3);
    if (!role->CompareItemCount(Tool[k], 0, 2)) SendSupplyRequest(Request[k]);
}

void HandleWornItems(const std::string& body) {
    auto [id, in] = ReadId(body);
    // Here id is a structured binding, which a C++17 lambda cannot capture by name, hence the copy
    // id = id.
    ForEachEntry(in.Rest(), 6, [id = id](std::string_view e) {
        bytes::Cursor c(e);
        const uint8_t slot = c.U8();
        const uint16_t item = c.U16(), value = c.U16();
        const uint8_t uses = c.U8();
        if (slot == 255) {
            if (IsOwn(id))
                if (auto* role = find<Tzor_Role>()) role->ReturnEquippedItem(item, value, uses);
            return;
        }
        if (!IsOwn(id)) {
            if (Tzor_Man* man = InView(id)) ShowWorn(*man, slot, item, value, uses);
            return;
        }
        // The role is updated before the character in view, and also when the own character is not
        // found there. Slots outside 1..9 still reach the role, while ShowWorn leaves them out.
        auto& role = NeedForMessage<Tzor_Role>();
        if (Tzor_Role::IsListedEquipItem(item))
            role.EquipFromBag(item, value, uses, slot);
        else
            role.Equip(slot, item, value, uses);
        if (Tzor_Man* man = InView(id)) ShowWorn(*man, slot, item, value, uses);
        if (IsWorkWeaponItem(item))
            TheHelperHost().CheckEquippedWeapon(item);
    });
}

void HandleWornItemsRemoved(const std::string& body) {
    auto [id, in] = ReadId(body);
    const std::string_view slots = in.Rest();
    Tzor_Man* man = InView(id);
    if (IsOwn(id)) {
        auto& role = NeedForMessage<Tzor_Role>();
        for (char c : slots) {
            const auto b = static_cast<uint8_t>(c);
            // Bytes below 10 name one slot; from 10 up they name a group that the role resolves
            // itself. For group 10 the character loses slots 1, 2, 3, 4, 7, 8 and 9, while 5 and 6
            // stay on.
            if (b < 10) {
                role.Unequip(b);
                if (man) ClearWorn(*man, b);
            } else {
                role.UnequipGroup(b);
                if (b == 10 && man)
                    for (int32_t s = 1; s <= 9; ++s)
                        if (s != 5 && s != 6) ClearWorn(*man, s);
            }
        }
        return;
    }
    if (!man) return;
    for (char c : slots) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 10) {
            // Everything comes off at once without telling anyone.
            man->wornItems = {};
            man->ClearWornItems();
        } else if (b >= 1 && b <= 20) {
            // The values 11 to 20 also come here and change nothing, because ClearWorn takes only
            // 1..9.
            ClearWorn(*man, b);
        } else if (b > 20) {
            // 21 clears slot 1 and 29 slot 9; from 30 up ClearWorn ignores the result.
            ClearWorn(*man, b - 20);
        }
    }
}

void HandleCargo(const std::string& body) {
    auto [id, in] = ReadId(body);
    const uint16_t kind = in.U16();
    in.Require();
    Tzor_Man* man = InView(id);
    if (!man) return;
    man->cargoKind = kind;
    // Kind 0: the cart is gone.
    if (kind != 0) man->SetCargo(kind);
    else man->RemoveCargo();
}

void HandleMarker(const std::string& body) {
    auto [id, in] = ReadId(body);
    const uint8_t level = in.U8();
    in.Require();
    Tzor_Man* man = InView(id);
    if (!man) return;
    if (level != 0) {
        man->SetMarker(level);
        man->StartGlow(level);
    } else {
        man->ClearMarker();
    }
}

void HandleActionState(const std::string& body) {
    auto [id, in] = ReadId(body);
    const uint8_t state = in.U8(), sub = in.U8();
    in.Require();
    Tzor_Man* man = InView(id);
    if (!man) return;
    // Saved before it is overwritten: the automatic work below must know which state has just
    // ended.
    const uint8_t previous = man->actionState;
    man->actionState = state;
    man->actionSubState = sub;
    if (!IsOwn(id)) return;
    HelperHost& h = TheHelperHost();
    // The pointer's skill-work step: 1 armed at the target, 2 once the character is seen working there;
    // back at rest from step 2 the advanced work starts again at the target.
    auto* cursor = find<Tzor_Cursor>();
    if (cursor && state >= 3 && state <= 6 && cursor->skillWorkStep == 1) cursor->skillWorkStep = 2;
    if (state == 0) {
        auto* role = find<Tzor_Role>();
        const uint8_t mode = role ? role->autoMode : 0;
        // Automatic mode tries the next cycle and, if none starts, stops and clears the work mark;
        // coming from state 6 it does neither. In mode 0 only the pointer's step 2 repeats the
        // work.
        if (mode == 0) {
            if (cursor && cursor->skillWorkStep == 2) cursor->StartSkillWork(1);
        } else if (previous != 6 && !h.StartAutoWorkCycle(2)) {
            h.StopAutoWork();
            if (role) role->ClearWorkMark();
        }
    }
    CheckWorkSupplies(state, 0, false);
}

void HandleLabel(const std::string& body) {
    auto [id, in] = ReadId(body);
    const uint8_t which = in.U8(), value = in.U8();
    in.Require();
    Tzor_Man* man = InView(id);
    if (!man) return;
    if (which == 1)
        man->label1 = value;
    else if (which == 2)
        man->label2 = value;
}

void HandleItemReceived(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t uses = in.U8(), count = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    const auto* items = find<Tzor_ItemTable>();
    const uint8_t kind = items ? items->KindOf(item) : 0;
    // Only kind 18 with count 0 adds an item. Any other message takes items away, one round per
    // count, and with count 0 leaves the bag as it is.
    if (kind == 18 && count == 0) role.AddItem(item, value, 0, uses);
    // Each round calls RemoveItem with 17 and, when that returns 0, once more with 0.
    for (uint8_t i = 0; i < count; ++i)
        if (role.RemoveItem(item, value, 17, uses) == 0) role.RemoveItem(item, value, 0, uses);
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (kind == 27 && own) SetItemMarker(*own, item);
    // The removal comes first so that the supply check counts what is left. Without an own
    // character the state is 0 and the check ends at once.
    CheckWorkSupplies(own ? own->actionState : 0, item, true);
}
