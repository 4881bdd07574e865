#pragma once
// What the item deposit window decides, without drawing: the four entry lists copied from the bag, the
// marks on those copies, the put-on cells, the store totals and donation points, the count prompts'
// marking and the requests each mode sends. The bag itself never changes here: the server's item
// messages change it later.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Role;

struct ItemFormEntry {
    // 1 available, 2 laid in a put-on cell, 3 busy, 4 handed over.
    enum Mark : uint8_t { Available = 1, Laid = 2, Busy = 3, HandedOver = 4 };
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, state = 0, mark = 0;
};

struct ItemFormCell {
    uint16_t item = 0, value = 0;
    uint8_t sourceTab = 0, uses = 0;
    bool Empty() const { return item == 0; }
};

// The prompt a right click asks for; kind 0: nothing to ask.
struct ItemFormPrompt {
    int32_t kind = 0;  // the mode whose count callback answers
    std::string text;
};

class ItemFormRules {
public:
    static constexpr int32_t Tabs = 4, ListCapacity = 310, Columns = 5, GridRows = 4;
    static constexpr int32_t CellRows = 6, CellColumns = 4;
    static constexpr uint32_t HandOverGapMs = 1000;

    ItemFormRules(uint8_t mode, uint32_t now);

    // Up to four little-endian 32-bit totals from the front of the text; a short last group is padded
    // with zeros rather than read past the text, and bytes past the sixteenth are ignored.
    void ReadTotals(std::string_view text);
    // The mode's lists from the role's bag pages, each cut at ListCapacity entries.
    void LoadLists(const Tzor_Role& role, int32_t poisonLevel);
    void UpdateScrollRanges();

    // The entry a grid cell shows in the shown tab, -1 outside the list.
    int32_t IndexAt(int32_t column, int32_t row) const;
    ItemFormEntry* Entry(int32_t tab, int32_t index);
    // What a grid cell draws: a set item, available, not busy and, in list 3, not one of the hidden items.
    bool Shows(int32_t tab, int32_t index) const;

    // A grid cell was released over a put-on cell (cell -1: over anything else).
    void Dropped(int32_t tab, int32_t index, int32_t cell);
    // The grid cell's click after the drop.
    void Clicked(int32_t tab, int32_t index);
    // A click on a put-on cell returns its item.
    void TakeBack(int32_t cell);
    void TakeBackAll();
    // The right click: the selection and the prompt to ask (its kind 0 when refused or nothing to ask).
    ItemFormPrompt RightClicked(int32_t tab, int32_t index, const std::string& name, bool restricted);
    // The prompt answers. Each sends what it marked; HerbCountEntered / SectCountEntered return whether
    // the window becomes modal again.
    void DonateCountEntered(bool ok, int32_t count);
    bool HerbCountEntered(bool ok, int32_t count, bool chestKnown);
    bool SectCountEntered(bool ok, int32_t count);
    // The confirm button; true when the window closes itself (mode 2 after its send).
    bool Confirm(uint32_t now, bool chestKnown);

    static int32_t PoisonTabOf(int32_t group, uint16_t item, int32_t poisonLevel);
    bool PoisonPairAllowed(int32_t tab) const;
    static bool IsDonatable(uint16_t item);
    static bool IsHerbItem(uint16_t item);
    // Material kind 1..4 of a donatable item and its points per item; 0 for other items.
    static int32_t MaterialKind(uint16_t item);
    static int32_t PointsOf(uint16_t item);
    void AddDonationPoints(uint16_t item, int32_t n);
    void MarkPlacedEntry(uint16_t item, uint16_t value, uint8_t newMark, int32_t tab, uint8_t uses);
    // Marks up to count available entries equal to the selection in the tab's list; the number marked.
    int32_t MarkByCount(int32_t tab, int32_t count, bool withPoints);
    int32_t CountSelected(int32_t tab) const;

    uint8_t mode = 1;
    int32_t shownTab = 4;
    std::array<std::vector<ItemFormEntry>, Tabs> lists;
    std::array<int32_t, Tabs> firstRow{}, lastFirstRow{};
    std::array<int64_t, 4> totals{}, points{};
    int64_t pendingMax = 0;
    ItemFormEntry selection;
    int8_t dropRow = -1;
    uint8_t dropColumn = 0;
    uint32_t lastHandOver = 0;
    // 24 cells (row × 4 + column) in modes 1 and 3, 2 in mode 2, none in mode 4.
    std::vector<ItemFormCell> cells;

private:
    bool PutEntryInCell(int32_t cell, int32_t index, int32_t tab);
    bool LaysInMode(int32_t tab, uint16_t item) const;
    std::vector<ItemFormEntry>& List(int32_t tab) { return lists[static_cast<size_t>(tab - 1)]; }
};

// The class byte of an item's table record (0 for an unknown item or without a table).
uint8_t ItemFormClassOf(uint16_t item);
