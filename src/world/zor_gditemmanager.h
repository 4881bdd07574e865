#pragma once
// The items lying on the ground of the scene. The server sends the full list on scene entry and the
// changes afterwards; the player's pick-ups and drops wait here in their pending states until the
// server confirms them. The goods laid out around a player's stall are ground items too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/hook.h"
#include "world/ground_pointer.h"

struct Tzor_GroundItem {
    // 20 + n: good n (n >= 1) of the stall of `owner`.
    enum State : uint8_t { Lying = 0, PickUpPending = 1, DropPending = 16, StallGoodBase = 20 };
    uint16_t item = 0; // 0 = free slot
    uint16_t value = 0;
    uint8_t uses = 0;
    uint16_t x = 0, y = 0;
    uint8_t state = Lying;
    int32_t owner = 0;
    uint8_t carried = 0; // 1 while the pointer drags it
    bool Matches(uint16_t i, uint16_t v, uint8_t u, uint16_t px, uint16_t py) const {
        return item == i && value == v && uses == u && x == px && y == py;
    }
    bool IsStallGood() const { return state > StallGoodBase; }
};

// The bag window sits above the ground items: picking up the belt bag rearranges it at once, through this
// slot, which app/ sets.
struct GroundItemHooks {
    Hook<void()> beltBagTaken{"GroundItemHooks.beltBagTaken"};
};
GroundItemHooks& TheGroundItemHooks();

class Tzor_GdItemManager {
  public:
    static constexpr int32_t Capacity = 10000;
    // The item the pointer shows while dragging one on map 6461.
    static constexpr uint16_t StandInItem = 40941;
    static constexpr uint16_t BagLookItem = 40943;
    static constexpr int32_t StandInMap = 6461;
    Tzor_GdItemManager();
    ~Tzor_GdItemManager();

    // Frees every item (stall goods stay while the map shows stalls); the player's items still pending
    // are handed back so that the bag can finish them unconfirmed.
    std::vector<Tzor_GroundItem> ClearItems(bool keepStallGoods = false);
    // The slot of the new lying item, -1 when the list is full.
    int32_t AddItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y, int32_t owner = 0);
    // A dropped item: the player's own drop waiting at that place only stops waiting.
    void AddDroppedItem(int32_t owner, uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    // The player's own drop, waiting (drop pending) at its place until the server lists it; -1 when full.
    int32_t AddOwnedItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y, int32_t owner);
    // Good n (1..235) of the stall of `owner`; -1 when full or n is outside.
    int32_t AddStallGood(uint16_t item, uint16_t value, int32_t n, int32_t owner, uint8_t uses, uint16_t x,
                         uint16_t y);
    bool ConfirmPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    bool CancelPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    // Removes the matching lying or pick-up-pending item: -1 none matched, otherwise the state it had.
    int32_t RemoveMatching(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);

    int32_t FindStallGood(int32_t owner, int32_t n) const;
    // Frees the slot; the item the pointer drags ends the drag with a notice. Trailing empty slots go.
    void RemoveAt(int32_t slot);
    // n = -1: every item of the owner; otherwise the owner's stall good n.
    void RemoveItem(int32_t owner, int32_t n);
    // The first own drop still waiting with this descriptor; its slot stays in the list, empty.
    bool RemoveOwnDrop(uint16_t item, uint16_t value, uint8_t uses);

    // ---- picking up with the pointer ----
    // A press on the item: a stall good asks for its stall, a lying item starts the drag.
    void PressOn(int32_t slot);
    // The button comes up (or the pointer action is cancelled): the drag ends and the item goes down on
    // what lies under the pointer.
    void Release(int32_t slot, bool onOwnCharacter);
    // Only on the own character: the load check, then the pick-up request. True when it was sent.
    bool DropOn(int32_t slot);
    void MarkPickUpPending(int32_t slot);
    void OpenStall(int32_t owner, int32_t n);
    int32_t CarriedSlot() const { return carriedSlot_; }
    // The hit test found the item's picture under the pointer.
    void Hovered(int32_t slot) { MarkUnderPointer(hover_, slot); }
    // The stall last asked for (owner, good).
    int32_t askedStallOwner = 0, askedStallGood = 0;

    int32_t Count() const { return used_; }
    // Slots in use, empty ones among them included.
    int32_t UsedSlots() const { return static_cast<int32_t>(items_.size()); }
    const std::vector<Tzor_GroundItem>& Items() const { return items_; }

  private:
    int32_t Find(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                 int32_t stateMask) const;
    bool Holds(int32_t slot) const {
        return slot >= 0 && slot < static_cast<int32_t>(items_.size()) && items_[static_cast<size_t>(slot)].item != 0;
    }
    void Free(int32_t at);
    void Shrink();
    // The first item in one of the states of the mask (1 lying, 2 pick-up pending, 4 drop pending)
    // takes the state `to`; false when none matches.
    bool Restate(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y, int32_t fromMask,
                 uint8_t to);
    std::vector<Tzor_GroundItem> items_; // grows to Capacity at most; freed slots are reused
    int32_t used_ = 0;
    int32_t firstFree_ = 0;
    int32_t carriedSlot_ = -1;
    GroundPointerTarget hover_, carry_;
};
