#pragma once
// The rules of the home storage windows, kept apart from their drawing: the cabinet's and bookcase's
// shelves, the manuals a bookcase takes, the jewel box's table, prompts and scroll arithmetic, the
// storage bag's limits and the portable service menus' lines. Nothing here draws or sends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Role;
class Tzor_ItemTable;

// ---- cabinet and bookcase ----------------------------------------------------------------------------

struct FurnitureSlot {
    uint16_t item = 0, value = 0;  // item 0: empty
    uint8_t uses = 0, flag = 0;    // flag: the carried side's slot state (shelves keep 0)
};

enum class FurnitureUse : uint8_t { None, Cabinet, Bookcase };
// Kinds 1..8 are cabinets, 9..16 bookcases; anything else is neither.
FurnitureUse FurnitureUseOf(int32_t kind);
// The shelf layout a kind shows: 2 for eight rows (1..4, 9..12), 1 for four (5..8, 13..16), 0 neither.
int32_t ShelfLayoutOf(int32_t kind);
// The manuals: 56001..56999, 57001..57699, 57701..57999, 33553..33557 and 33624..33635.
bool IsManualItem(uint16_t item);

// Forty records as five shelves (columns) by eight rows, and how many hold an item.
struct HomeShelves {
    static constexpr int32_t Shelves = 5, Rows = 8, Capacity = Shelves * Rows;
    std::array<FurnitureSlot, Capacity> slots{};
    int32_t count = 0;

    void Clear() { *this = HomeShelves{}; }
    // Null outside 0..4 x 0..7.
    FurnitureSlot* At(int32_t shelf, int32_t row);
    const FurnitureSlot* At(int32_t shelf, int32_t row) const;
    // Into the first empty record, row by row and shelf by shelf in each row; false (nothing changes)
    // when none is empty.
    bool Store(uint16_t item, uint16_t value, uint8_t uses);
    // The contents answer: 5-byte entries (item u16, value u16, uses u8), entry n at shelf n mod 5 and
    // row n div 5, at most forty, replacing what the shelves held; a short last entry is left out.
    int32_t Fill(std::string_view entries);
};

// The manuals a bookcase visit offers: two columns by three rows.
struct CarriedManuals {
    static constexpr int32_t Columns = 2, Rows = 3, Capacity = Columns * Rows;
    std::array<FurnitureSlot, Capacity> slots{};

    void Clear() { slots = {}; }
    FurnitureSlot* At(int32_t column, int32_t row);
    const FurnitureSlot* At(int32_t column, int32_t row) const;
    // Into the first empty record (row by row); false when all six are taken.
    bool Put(uint16_t item, uint16_t value, uint8_t state, uint8_t uses);
    // The manuals of bag page 3 in slot order; those beyond the sixth are not offered.
    void Load(const Tzor_Role& role);
};

// Why a bag slot may not go into the cabinet (the notice to show), or nothing when it may: the movement
// guard, the portable banks on page 3, the belt bag while it carries something, manuals.
std::optional<std::string> CabinetStoreRefusal(const Tzor_Role& role, int32_t page, uint16_t item);

// ---- jewel box ---------------------------------------------------------------------------------------

// 59201..59300 and 61766..61810, carried on bag page 4.
bool IsJewelItem(uint16_t item);

struct JewelEntry {
    uint16_t item = 0;  // 0: empty
    uint8_t count = 0;
    std::string name;   // GBK
    int32_t unitWeight = 0;
};

struct JewelBoxTable {
    static constexpr int32_t Capacity = 30, PerKind = 5, Lines = 6;
    std::array<JewelEntry, Capacity> entries{};
    int32_t used = 0;   // entries read from the contents
    int32_t top = 0;    // the first line shown
    int32_t selected = -1;

    // 3-byte entries (item u16, count u8) into entries 0, 1, ...; at most thirty; a short tail is left
    // out. Names and weights from the table when there is one. Returns the entries read.
    int32_t Parse(std::string_view contents, const Tzor_ItemTable* table);
    // The deposit's entry for an item: the one holding it, else the first empty one (taken for it);
    // nullopt when the box is full (the notice "聚宝盒空间已满").
    std::optional<int32_t> DepositEntry(uint16_t item, const Tzor_ItemTable* table);
    int32_t ShownLines() const { return used < Lines ? used : Lines; }
    void ScrollBy(int32_t step);
    // The thumb between 280 and 412 and back.
    int32_t ThumbPosition() const;
    void ThumbMovedTo(int32_t position);
};

// What a typed number does, or the notice that refuses it (empty: ignored without a word).
struct JewelVerdict {
    bool send = false;
    std::string notice;
};
// A deposit of n units of a kind that holds `stored`: 1 up to five minus it, and no more than the bag's
// slots of the item.
JewelVerdict JewelDepositVerdict(int64_t n, uint8_t stored, int32_t slotsInBag);
// A withdrawal of n units: up to the entry's count, and only when the weight of what is taken fits.
JewelVerdict JewelWithdrawVerdict(int64_t n, const JewelEntry& entry, int64_t maxLoad, int64_t carried);

// ---- storage bag -------------------------------------------------------------------------------------

namespace storagebag {
inline constexpr int32_t Places = 100;
inline constexpr int32_t CarriedLimit = 300;
inline constexpr uint16_t BagItem = 58276;
// Class 4, 8 or 12, or the belt bag 40943, except 58404..58406.
bool IsUnstorable(uint16_t item, const Tzor_ItemTable* table);
// A pick into the store list: "数量过多" at a hundred, "此物品不可存放" for what may not go in.
std::optional<std::string> StoreRefusal(uint16_t item, int32_t stored, int32_t chosen, const Tzor_ItemTable* table);
// A right click on a stored item: the weight ("身上负重已满"), then carried + chosen reaching 300.
std::optional<std::string> TakeClickRefusal(int64_t carriedWeight, int64_t chosenWeight, int64_t itemWeight,
                                            int64_t maxLoad, int32_t carriedItems, int32_t chosen);
// A stored item dragged to the chosen grid: the weight ("负重不足"), then carried (fifth page not counted)
// + chosen + 1 above 300.
std::optional<std::string> TakeDropRefusal(int64_t carriedWeight, int64_t chosenWeight, int64_t itemWeight,
                                           int64_t maxLoad, int32_t carriedItemsNoFifth, int32_t chosen);
// The key the stored list keeps per item: "%.5d%.5d%.3d".
std::string StoredKey(uint16_t item, uint16_t value, uint8_t uses);
}  // namespace storagebag

// ---- portable service menus --------------------------------------------------------------------------

enum class PortableMenu : uint8_t { Bank, Logistics, Escort };
struct PortableMenuText {
    const char* title;               // UTF-8
    std::vector<const char*> lines;  // UTF-8, in order; the last one only closes
};
const PortableMenuText& PortableMenuOf(PortableMenu menu);
// The line whose hot area holds the point relative to the window (the last when several do), -1 none.
// A line's area: x 80 to 70 + 10 x its GBK byte length, y 100 + 28 i to 113 + 28 i.
int32_t PortableMenuLineAt(const std::vector<std::string>& gbkLines, int32_t x, int32_t y);
