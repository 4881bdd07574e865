#pragma once
// The own character's stall stock: 50 entries of what the stall offers and at what price, the price
// requests the stall windows have sent and wait on (one list for the street stall, one for the
// portable stall), the shout lines, the stall level, and what the control panel shows of the portable
// stall. The stall messages keep these in step with the server; the stall windows read them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"

// One 15-byte stock entry on the wire: item u16, value u16, uses u8, count u16, barter item u16, barter
// count u16, money price i32. Item 0 is a free entry.
struct StallEntry {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    uint16_t count = 0;
    uint16_t barterItem = 0;
    uint16_t barterCount = 0;
    int32_t money = 0;
    bool operator==(const StallEntry&) const = default;
};

// A price request waiting for the server's answer (12 bytes on the wire).
struct StallPrice {
    uint16_t item = 0;
    uint16_t value = 0;
    uint16_t barterItem = 0;
    uint16_t barterCount = 0;
    int32_t money = 0;
    bool operator==(const StallPrice&) const = default;
};

enum class StallSet : uint8_t { Street, Portable };

// What the control panel shows of the portable stall: the money it holds, its rental time and states.
struct PortableStallPanel {
    int32_t money = 0;
    int32_t secondsLeft = 0;
    uint32_t secondsTick = 0;
    int32_t secondSecondsLeft = 0;
    uint32_t secondSecondsTick = 0;
    uint8_t state = 0;
    uint8_t secondState = 0;
    uint8_t open = 0;
};

// The own character's stall state, a session object beside the role (made and freed with it).
class RoleStallStock {
public:
    static constexpr size_t Entries = 50;
    static constexpr int32_t MostOfOneKind = 1000;
    static constexpr size_t ShoutLines = 5, ShoutLineBytes = 20;

    // Index 0..49 of the entry with the item and value, -1 when absent.
    int32_t FindStallItem(uint16_t item, uint16_t value) const;
    // The first free entry (item 0), -1 when none.
    int32_t FindFreeStallSlot() const;
    // `count` more of the entry's item and value: added to its entry, or a new entry in the first free
    // one ("随身摊内的物品种类已达上限" when none is free); an entry never holds more than 1000
    // ("再也放不下这样物品"). The count is wide so that a product of two counts cannot wrap.
    void AddStallItem(const StallEntry& entry, int64_t count);
    void AddStallItem(const StallEntry& entry) { AddStallItem(entry, entry.count); }
    // Takes up to `count` of the entry (down to 0, which frees it); the portable stock window refreshes
    // the line in the mode. Nothing without an entry.
    void TakeStallItems(uint16_t item, uint16_t value, int32_t mode, int32_t count, uint8_t uses);
    // The entry's barter item, barter count and money price; "随身摊内无此样物品" without an entry.
    void SetStallItemPrice(const StallEntry& entry);
    // The waiting price request of the set for the item and value: found (null when none), applied to the
    // stock entry (when both exist) and dropped.
    const StallPrice* FindPendingStallPrice(StallSet set, uint16_t item, uint16_t value) const;
    void ApplyPendingStallPrice(StallSet set, uint16_t item, uint16_t value);
    void DropPendingStallPrice(StallSet set, uint16_t item, uint16_t value);
    // A price request just sent: the street stall keeps one waiting price per item and value (the newest
    // replaces the earlier), the portable stall queues them in sending order, each answer taking the
    // oldest of its item and value.
    void RecordPendingStallPrice(StallSet set, const StallPrice& price);
    const StallEntry* Entry(uint16_t item, uint16_t value) const {
        const int32_t at = FindStallItem(item, value);
        return at < 0 ? nullptr : &stock[static_cast<size_t>(at)];
    }

    std::array<StallEntry, Entries> stock{};
    std::vector<StallPrice> streetPending, portablePending;
    std::array<std::string, ShoutLines> shoutLines{};
    uint8_t shoutLineCount = 0;
    uint16_t level = 0;
    int32_t levelValue = 0;
    PortableStallPanel portable;

    std::vector<StallPrice>& Pending(StallSet set) { return set == StallSet::Street ? streetPending : portablePending; }
    const std::vector<StallPrice>& Pending(StallSet set) const {
        return set == StallSet::Street ? streetPending : portablePending;
    }
};

// The portable stall's stock window lies above the role: app/ wires its refresh of one line. With
// `onlyVisible` the window refreshes only while it is shown.
struct StallStockHooks {
    Hook<void(const StallEntry& entry, int32_t mode, bool onlyVisible)> refreshPortableEntry{
        "StallStockHooks.refreshPortableEntry"};
};
StallStockHooks& TheStallStockHooks();
