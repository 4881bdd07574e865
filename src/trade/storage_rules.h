#pragma once
// The counting and splitting rules of the strong box, the porter, the logistics store, the escort
// agency and the post office: what the windows gather from a bag page and how a chosen number of units
// becomes the entries of one request. Nothing here draws or sends; the windows do.
#include <cstdint>
#include <string>
#include <vector>

struct BagPage;

// One line of a store table: the units of one item number with one uses value.
struct SavingStuff {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    uint16_t count = 0;
};

// The units of one item number on a bag page, grouped by uses in the order each uses value first
// occurs; the smallest uses seen (200 when no slot holds the item).
struct UnitCount {
    std::vector<SavingStuff> table;
    int32_t units = 0;
    uint8_t smallestUses = 200;
};
UnitCount CountUnits(const BagPage& page, uint16_t item);

// A strong-box store of `units` units taken from the table in its order. The wire carries each entry's
// count in one byte, so an entry above 255 goes out as several entries of at most 255.
std::vector<SavingStuff> StrongBoxStoreEntries(const std::vector<SavingStuff>& table, int32_t units);
// A logistics store: every entry of the table, in its order, with the number typed as its count (two
// bytes there).
std::vector<SavingStuff> LogisticsStoreEntries(const std::vector<SavingStuff>& table, int32_t typed);
// Entry bytes: item u16, value u16, uses u8, then the count as one byte (strong box) or two (porter,
// logistics).
std::string StoreEntryBytes(const std::vector<SavingStuff>& entries, bool wideCount);

// The porter carries whole loads of 50: a quantity above 50 comes down to a multiple of 50.
int32_t PorterQuantity(int32_t quantity);

// ---- the escort agency ----

// The consignment fee of one unit: 5 % of the table price, truncated, at least 100.
int64_t EscortFeePerUnit(int32_t tablePrice);

// The units chosen for a consignment, kept ordered by uses: a new unit goes after every unit whose uses
// are equal or lower.
struct ConsignUnit {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};
void InsertByUses(std::vector<ConsignUnit>& units, const ConsignUnit& unit);
bool IsEscortJobItem(uint16_t item);
bool IsPostOfficeJobItem(uint16_t item);

// A received object's line: the item name padded to 25 columns when it is at most 24 bytes, then the
// sender, cut to 10 bytes and ".." when it is 11 bytes or longer.
std::string ReceivedObjectLine(const std::string& itemName, const std::string& sender);

// The chosen lines of the agency's lists: at most 240 lines can be chosen; the anchor is the line the
// last left click chose (-1 none).
struct LineChoice {
    static constexpr int32_t Capacity = 240;
    std::vector<bool> chosen = std::vector<bool>(Capacity, false);
    int32_t anchor = -1;
    // Shift with an anchor: every line from the anchor to this one joins; else Ctrl with an anchor: this
    // line joins; else only this line. The anchor becomes this line.
    void LeftClick(int32_t line, bool shift, bool ctrl);
    // Un-chooses the line; an anchor taken away moves to the highest chosen line, or -1.
    void RightClick(int32_t line);
    void Clear();
    bool IsChosen(int32_t line) const;
    // The 1-based numbers of the chosen lines, lowest first.
    std::vector<uint8_t> ChosenNumbers() const;
};
