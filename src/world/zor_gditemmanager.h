#pragma once
// The items lying on the ground of the scene. The server sends the full list on scene entry and the
// changes afterwards; the player's pick-ups and drops wait here in their pending states until the
// server confirms them.
#include <cstdint>
#include <vector>

struct Tzor_GroundItem {
    enum State : uint8_t { Lying = 0, PickUpPending = 1, DropPending = 16 };
    uint16_t item = 0; // 0 = free slot
    uint16_t value = 0;
    uint8_t uses = 0;
    uint16_t x = 0, y = 0;
    uint8_t state = Lying;
    int32_t owner = 0;
    bool Matches(uint16_t i, uint16_t v, uint8_t u, uint16_t px, uint16_t py) const {
        return item == i && value == v && uses == u && x == px && y == py;
    }
};

class Tzor_GdItemManager {
  public:
    static constexpr int32_t Capacity = 10000;
    ~Tzor_GdItemManager();

    // Frees every item; the player's items still pending are handed back so that the bag can finish
    // them unconfirmed.
    std::vector<Tzor_GroundItem> ClearItems();
    // The slot of the new lying item, -1 when the list is full.
    int32_t AddItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y, int32_t owner = 0);
    // A dropped item: the player's own drop waiting at that place only stops waiting.
    void AddDroppedItem(int32_t owner, uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    // The player's own drop, waiting (drop pending) at its place until the server lists it; -1 when full.
    int32_t AddOwnedItem(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y, int32_t owner);
    // Marks a lying item as the player's pick-up; false when none matches.
    bool MarkPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    bool ConfirmPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    bool CancelPickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    // Removes the matching lying or pick-up-pending item: -1 none matched, otherwise the state it had.
    int32_t RemoveMatching(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
    int32_t Count() const { return used_; }
    const std::vector<Tzor_GroundItem>& Items() const { return items_; }

  private:
    int32_t Find(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y,
                 int32_t stateMask) const;
    void Free(int32_t at);
    // The first item in one of the states of the mask (1 lying, 2 pick-up pending, 4 drop pending)
    // takes the state `to`; false when none matches.
    bool Restate(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y, int32_t fromMask,
                 uint8_t to);
    std::vector<Tzor_GroundItem> items_; // grows to Capacity at most; freed slots are reused
    int32_t used_ = 0;
    int32_t firstFree_ = 0;
};
