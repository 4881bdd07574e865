/*
 * Keeps ground items in one list whose index is the slot number held by the pointer, so freeing an
 * item blanks its slot and only blank slots at the tail are cut off. A pick-up runs from PressOn
 * through Release to DropOn, which sends the request and marks the item pending; ConfirmPickUp
 * then removes it or CancelPickUp lays it down again. Own drops go the other way: AddOwnedItem
 * enters them as pending and AddDroppedItem turns them into lying items. The used count, the
 * first-free hint and the carried slot must change together with the list.
 */
#include "base/notices.h"
#include "world/zor_gditemmanager.h"

#include <algorithm>
#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_db_itempic.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The belt bag (the bag window's Tzor_ItemForm::BeltBagItem).
constexpr uint16_t BeltBagItem = 40943;

void GimNotice(const std::string& text) {
    notices::Notice(text, 0);
}

// Gives 0 while there is no character manager, so callers then compare owners with 0.
int32_t GimOwnId() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

} // namespace

// Both pointer targets call back into this object through a captured `this`, so the manager must
// stay at one address for as long as they exist.
Tzor_GdItemManager::Tzor_GdItemManager()
    : hover_(Tzor_MapObject::Kind::GroundItem, [this](int32_t slot) { PressOn(slot); },
             [this](int32_t slot, bool own) { Release(slot, own); }),
      carry_(Tzor_MapObject::Kind::GroundItem, [this](int32_t slot) { PressOn(slot); },
             [this](int32_t slot, bool own) { Release(slot, own); }) {}

// The drag is ended while carry_ still exists, then the manager is taken out of the lookup that
// find uses.
Tzor_GdItemManager::~Tzor_GdItemManager() {
    EndGroundCarry(carry_);
    forget<Tzor_GdItemManager>(this);
}

// Copies the pending items out before blanking them, since the blanked slot no longer tells what
// it held. With keepStallGoods the remaining goods keep their slot numbers, as nothing is moved
// up.
std::vector<Tzor_GroundItem> Tzor_GdItemManager::ClearItems(bool keepStallGoods) {
    std::vector<Tzor_GroundItem> pending;
    for (size_t i = 0; i < items_.size(); ++i) {
        Tzor_GroundItem& g = items_[i];
        if (g.item == 0 || (keepStallGoods && g.IsStallGood())) continue;
        if (g.state == Tzor_GroundItem::PickUpPending || g.state == Tzor_GroundItem::DropPending)
            pending.push_back(g);
        if (carriedSlot_ == static_cast<int32_t>(i)) {
            carriedSlot_ = -1;
            EndGroundCarry(carry_);
        }
        g = {};
        --used_;
    }
    Shrink();
    // Kept stall goods can leave gaps anywhere, so the next AddItem has to search from the start.
    // With goods in slots 0 and 3 it fills slot 1.
    firstFree_ = 0;
    return pending;
}

// Every slot below firstFree_ is occupied, so the search can start there. If slots 0, 1 and 3 are
// in use and firstFree_ is 2, the item goes to slot 2 and the hint becomes 3; the next call steps
// over 3 and appends slot 4.
int32_t Tzor_GdItemManager::AddItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                    int32_t owner) {
    // The first free slot: freed slots lie below firstFree_'s scan, the list only grows at its end.
    int32_t at = firstFree_;
    while (at < static_cast<int32_t>(items_.size()) && items_[static_cast<size_t>(at)].item != 0)
        ++at;
    // Item 0 is refused because it marks a free slot: stored, it would be counted in used_ and yet
    // look empty.
    if (at >= Capacity || item == 0) return -1;
    if (at == static_cast<int32_t>(items_.size())) items_.emplace_back();
    items_[static_cast<size_t>(at)] = {item, value, uses, x, y, Tzor_GroundItem::Lying, owner, 0};
    firstFree_ = at + 1;
    ++used_;
    return at;
}

// Each state maps to one bit, so a mask of 1 | 2 would accept lying and pick-up-pending items.
// Stall goods map to 0 and therefore never match here, whatever the mask.
int32_t Tzor_GdItemManager::Find(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                 int32_t stateMask) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const Tzor_GroundItem& g = items_[i];
        const int32_t bit = g.state == Tzor_GroundItem::Lying           ? 1
                            : g.state == Tzor_GroundItem::PickUpPending ? 2
                            : g.state == Tzor_GroundItem::DropPending   ? 4
                                                                        : 0;
        if (g.item != 0 && (stateMask & bit) && g.Matches(item, value, uses, x, y))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Cuts only the tail, so no occupied slot changes its number. It cannot cut below firstFree_,
// because all slots under that hint are occupied.
void Tzor_GdItemManager::Shrink() {
    while (!items_.empty() && items_.back().item == 0)
        items_.pop_back();
}

// Expects an occupied slot, otherwise used_ would be counted down twice. It leaves the list length
// alone, so loops over the indexes can call it; a caller that wants the tail cut runs Shrink
// afterwards.
void Tzor_GdItemManager::Free(int32_t at) {
    items_[static_cast<size_t>(at)] = {};
    --used_;
    if (at < firstFree_) firstFree_ = at;
}

// Accepts any number, -1 included, and does nothing for an empty or unknown slot; RemoveItem
// relies on this when FindStallGood finds nothing.
void Tzor_GdItemManager::RemoveAt(int32_t slot) {
    if (!Holds(slot)) return;
    if (slot == carriedSlot_) {
        carriedSlot_ = -1;
        EndGroundCarry(carry_);
        GimNotice("物品已被别人捡走"_gbk);
    }
    Free(slot);
    Shrink();
}

void Tzor_GdItemManager::RemoveItem(int32_t owner, int32_t n) {
    if (n != -1) return RemoveAt(FindStallGood(owner, n));
    // Clearing a whole owner ends a drag without the notice that RemoveAt gives. Shrink waits
    // until the loop is over.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].item != 0 && items_[i].owner == owner) {
            if (carriedSlot_ == static_cast<int32_t>(i)) {
                carriedSlot_ = -1;
                EndGroundCarry(carry_);
            }
            Free(static_cast<int32_t>(i));
        }
    Shrink();
}

bool Tzor_GdItemManager::RemoveOwnDrop(uint16_t item, uint16_t value, uint8_t uses) {
    for (size_t i = 0; i < items_.size(); ++i) {
        const Tzor_GroundItem& g = items_[i];
        if (g.item != 0 && g.state == Tzor_GroundItem::DropPending && g.item == item && g.value == value &&
            g.uses == uses) {
            Free(static_cast<int32_t>(i));
            return true;
        }
    }
    return false;
}

int32_t Tzor_GdItemManager::FindStallGood(int32_t owner, int32_t n) const {
    // The state is one byte holding 20 + n, so n ends at 235, which gives 255. A good 236 would
    // wrap to 0 and read as a lying item.
    if (n < 1 || n > 255 - Tzor_GroundItem::StallGoodBase) return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].item != 0 && items_[i].owner == owner && items_[i].state == Tzor_GroundItem::StallGoodBase + n)
            return static_cast<int32_t>(i);
    return -1;
}

// The item is entered as lying and restated at once. The drop-pending state keeps PressOn from
// dragging it and lets AddDroppedItem recognise it.
int32_t Tzor_GdItemManager::AddOwnedItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                         int32_t owner) {
    const int32_t at = AddItem(item, value, uses, x, y, owner);
    if (at >= 0) items_[static_cast<size_t>(at)].state = Tzor_GroundItem::DropPending;
    return at;
}

int32_t Tzor_GdItemManager::AddStallGood(uint16_t item, uint16_t value, int32_t n, int32_t owner, uint8_t uses,
                                         uint16_t x, uint16_t y) {
    if (n < 1 || n > 255 - Tzor_GroundItem::StallGoodBase) return -1;
    const int32_t at = AddItem(item, value, uses, x, y, owner);
    if (at >= 0) items_[static_cast<size_t>(at)].state = static_cast<uint8_t>(Tzor_GroundItem::StallGoodBase + n);
    return at;
}

void Tzor_GdItemManager::AddDroppedItem(int32_t owner, uint16_t item, uint16_t value, uint8_t uses,
                                        uint16_t x, uint16_t y) {
    // Only the own drop waits; another character's item with the same look is a new one.
    if (owner == GimOwnId() && Restate(item, value, uses, x, y, 4, Tzor_GroundItem::Lying)) return;
    AddItem(item, value, uses, x, y, owner);
}

// Changes the state byte alone, so the slot number, the used count and the free hint stay valid.
bool Tzor_GdItemManager::Restate(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                                 int32_t fromMask, uint8_t to) {
    const int32_t at = Find(item, value, uses, x, y, fromMask);
    if (at < 0) return false;
    items_[static_cast<size_t>(at)].state = to;
    return true;
}

// Only the ground side is put back; the bag entry made by MarkPickUpPending is not touched here.
bool Tzor_GdItemManager::CancelPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
    return Restate(item, value, uses, x, y, 2, Tzor_GroundItem::Lying);
}

bool Tzor_GdItemManager::ConfirmPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
    const int32_t at = Find(item, value, uses, x, y, 2);
    if (at < 0) return false;
    RemoveAt(at);
    return true;
}

int32_t Tzor_GdItemManager::RemoveMatching(uint16_t item, uint16_t value, uint8_t uses, uint16_t x,
                                           uint16_t y) {
    // Of two identical items at one place, the lying one goes first, so a pick-up still waiting
    // for its answer is kept as long as possible.
    int32_t at = Find(item, value, uses, x, y, 1);
    if (at < 0) at = Find(item, value, uses, x, y, 2);
    if (at < 0) return -1;
    // Read before RemoveAt blanks the slot. The result is 0 for a lying item and 1 for a pending
    // one, so a caller must compare with -1 and not test for zero.
    const int32_t state = items_[static_cast<size_t>(at)].state;
    RemoveAt(at);
    return state;
}

// ---- picking up with the pointer ----

void Tzor_GdItemManager::PressOn(int32_t slot) {
    if (!Holds(slot)) return;
    Tzor_GroundItem& g = items_[static_cast<size_t>(slot)];
    if (g.IsStallGood()) return OpenStall(g.owner, g.state - Tzor_GroundItem::StallGoodBase);
    if (g.state != Tzor_GroundItem::Lying) return;
    // Only one item is dragged at a time, so an earlier one loses its mark before the new one gets
    // it.
    if (carriedSlot_ >= 0 && carriedSlot_ != slot && Holds(carriedSlot_))
        items_[static_cast<size_t>(carriedSlot_)].carried = 0;
    g.carried = 1;
    carriedSlot_ = slot;
    const auto* scene = find<Tzor_SceneCtrl>();
    StartGroundCarry(carry_, slot, scene && scene->sceneNumber == StandInMap ? StandInItem : g.item);
}

void Tzor_GdItemManager::Release(int32_t slot, bool onOwnCharacter) {
    // The pointer's drag ends even when the slot was emptied meanwhile.
    EndGroundCarry(carry_);
    if (!Holds(slot)) return;
    items_[static_cast<size_t>(slot)].carried = 0;
    // Cleared before DropOn, so that the removal on confirmation is not taken for somebody else
    // picking up a dragged item.
    if (carriedSlot_ == slot) carriedSlot_ = -1;
    if (onOwnCharacter) DropOn(slot);
}

GroundItemHooks& TheGroundItemHooks() {
    static GroundItemHooks hooks;
    return hooks;
}

bool Tzor_GdItemManager::DropOn(int32_t slot) {
    if (!Holds(slot)) return false;
    // A copy, not a reference: the hook below runs outside code, and the values must hold even if
    // the list changes.
    const Tzor_GroundItem g = items_[static_cast<size_t>(slot)];
    if (g.state != Tzor_GroundItem::Lying) return false;
    // The belt bag changes the bag window at once, before the load is even checked.
    if (g.item == BeltBagItem) TheGroundItemHooks().beltBagTaken();
    auto* role = find<Tzor_Role>();
    if (!role) return false;
    const auto* table = find<Tzor_ItemTable>();
    // Without an item table the weight counts as 0 and only the present load is checked. A load
    // exactly at the maximum passes: 90 + 10 of 100 is accepted, 90 + 11 is refused.
    const int64_t weight = table ? table->WeightOf(g.item) : 0;
    if (role->GetCarriedWeight() + weight > static_cast<int64_t>(role->GetMaxLoad())) {
        GimNotice("负重不足"_gbk);
        return false;
    }
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return false;
    sender->SendPickUpItem(g.item, g.value, g.uses, g.x, g.y);
    // The item leaves the lying state at once, so a second press cannot request it again before
    // the answer.
    MarkPickUpPending(slot);
    return true;
}

// Also enters the item in the role's bag. The check for the lying state keeps a repeated call from
// adding it twice.
void Tzor_GdItemManager::MarkPickUpPending(int32_t slot) {
    if (!Holds(slot)) return;
    Tzor_GroundItem& g = items_[static_cast<size_t>(slot)];
    if (g.state != Tzor_GroundItem::Lying) return;
    g.state = Tzor_GroundItem::PickUpPending;
    if (auto* role = find<Tzor_Role>()) role->AddPickedUpItem(g.item, g.value, g.uses);
}

// The payload is five bytes: the owner with its lowest byte first, then the good. Owner 0x00012345
// and good 3 give 45 23 01 00 03. The player's own stall is never asked for.
void Tzor_GdItemManager::OpenStall(int32_t owner, int32_t n) {
    if (owner == GimOwnId() || n < 1 || n > 255) return;
    askedStallOwner = owner;
    askedStallGood = n;
    std::string payload;
    for (int s = 0; s < 32; s += 8)
        payload.push_back(static_cast<char>((static_cast<uint32_t>(owner) >> s) & 0xFF));
    payload.push_back(static_cast<char>(n));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendStallCommand(47, payload);
}
