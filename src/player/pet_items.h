#pragma once
// The items the current pet carries, as the server's pet item messages (183) report them: the pack store
// of 4 blocks of 25 entries that the pet pack window copies, and the errand list of 3 blocks of 34 holding
// the same items for the errand window. Beside them the pending put, take and errand texts last sent, which
// the server's answers settle against the bag.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The entry record of the pet item lists.
struct Rfyx_ItemType {
    uint16_t item = 0;  // 0 = empty
    uint16_t value = 0;
    uint8_t uses = 0;
    int32_t extra = 0;  // the errand window's price
    std::string text;   // the errand window's item name
    uint8_t spare = 0;
    uint8_t state = 0;
    bool Empty() const { return item == 0; }
};

// A pet item as the wire carries it: u16 item, u16 value, u8 uses.
struct PetWireItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool operator==(const PetWireItem&) const = default;
};
inline constexpr size_t PetWireItemSize = 5;
// The whole entries of a list; false when a cut entry ended it (the whole ones before it are kept).
bool ReadPetWireItems(std::string_view list, std::vector<PetWireItem>& out);
std::string PackPetWireItem(const PetWireItem& e);

// Blocks of entries filled row by row: entry 0 of every block, then entry 1, ...
template <size_t Blocks, size_t Entries>
struct PetItemGrid {
    static constexpr size_t BlockCount = Blocks, EntryCount = Entries;
    // Default-initialised, not `{}`: every member of an entry has its own initialiser, so the values are
    // the same, and clang 14 crashes evaluating a value-initialised array of these (they hold a string).
    std::array<std::array<Rfyx_ItemType, Entries>, Blocks> cells;

    void Clear() { cells = {}; }
    // The first empty entry row by row; null when full.
    Rfyx_ItemType* FirstEmpty() {
        for (size_t e = 0; e < Entries; ++e)
            for (size_t b = 0; b < Blocks; ++b)
                if (cells[b][e].Empty()) return &cells[b][e];
        return nullptr;
    }
    // The first entry row by row holding exactly these three values.
    Rfyx_ItemType* Find(uint16_t item, uint16_t value, uint8_t uses) {
        for (size_t e = 0; e < Entries; ++e)
            for (size_t b = 0; b < Blocks; ++b) {
                Rfyx_ItemType& c = cells[b][e];
                if (!c.Empty() && c.item == item && c.value == value && c.uses == uses) return &c;
            }
        return nullptr;
    }
    // The entry of a block and row; null outside the grid.
    const Rfyx_ItemType* At(int32_t block, int32_t entry) const {
        if (block < 0 || entry < 0 || static_cast<size_t>(block) >= Blocks || static_cast<size_t>(entry) >= Entries)
            return nullptr;
        return &cells[static_cast<size_t>(block)][static_cast<size_t>(entry)];
    }
    Rfyx_ItemType* At(int32_t block, int32_t entry) {
        return const_cast<Rfyx_ItemType*>(static_cast<const PetItemGrid*>(this)->At(block, entry));
    }
    int32_t Count() const {
        int32_t n = 0;
        for (const auto& block : cells)
            for (const Rfyx_ItemType& c : block) n += !c.Empty();
        return n;
    }
    bool Holds(uint16_t item) const {
        for (const auto& block : cells)
            for (const Rfyx_ItemType& c : block)
                if (!c.Empty() && c.item == item) return true;
        return false;
    }
};

using PetPackGrid = PetItemGrid<4, 25>;
using PetErrandGrid = PetItemGrid<3, 34>;

struct PetItemStore {
    PetPackGrid store;   // the pack window's copy comes from here
    PetErrandGrid list;  // the errand window's
    int32_t weight = 0;  // summed item weights of the store
    int32_t count = 0;
    // The entries of the last put ([151][28]), take ([151][29]) and errand ([151][30]) requests.
    std::string pendingPut{}, pendingTake{}, pendingErrand{};

    void Clear();
    // Into the first empty entry of the errand list, then of the pack store; a full grid takes nothing.
    void Add(const PetWireItem& e);
    // Empties the first entry of each grid holding exactly these three values.
    void Remove(const PetWireItem& e);
    // The first entry of each grid with this item and value takes the new uses.
    void SetUses(const PetWireItem& e);
    bool HasItems() const { return store.Count() > 0 || list.Count() > 0; }
};
PetItemStore& ThePetItemStore();

inline constexpr uint16_t PetBackpackItem = 58205;

// The trade rule of the pick windows: false when the item record's trade class is 4, 5, 8, 9 or 12 (mode
// 0) or 4, 5, 8 or 12 (mode 1).
bool IsItemAuctionable(uint16_t item, int32_t mode);
