#pragma once
// The repair box: using a repair box lists the items of the first two bag pages that this box can
// repair, ten to a page, with their yield and a condition word; the player ticks up to as many items as
// the box has uses left and confirms, and one request [155][29] goes out before the window closes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;

struct RepairEntry {
    uint16_t item = 0;
    uint16_t value = 0;     // the bag slot's count-or-key value
    uint8_t yield = 0;      // the bag slot's uses byte
    std::string name;       // at most 20 bytes, whole characters
    std::string yieldText;  // "85％"; empty when the item has no maximum yield
    uint8_t selected = 0;
    uint8_t maxYield = 0;
};

class Trald_RepairBox : public Tzor_Form {
public:
    static constexpr int32_t RowsPerPage = 10;

    Trald_RepairBox();
    ~Trald_RepairBox() override;

    // The item use of a box: nothing when a repair window is already open (the caller refuses during a
    // battle). Uses left: the slot's count, 1 for the repair packs 58536..58538.
    static Trald_RepairBox* OpenFor(uint16_t boxItem, uint8_t slotCount);
    static void CloseInstance();
    // The repair kind of a box item (0 for an item that is no box) and the uses a use of it gives.
    static int32_t RepairKindOf(uint16_t boxItem);
    static uint8_t UsesOf(uint16_t boxItem, uint8_t slotCount);

    void FillList();
    void Refresh(uint16_t boxItem, uint8_t usesLeft);
    void FillRows();
    void PreviousPage();
    void NextPage();
    void ToggleRow(int32_t x, int32_t y);
    void Confirm();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The condition word of a yield and its colour.
    static std::string ConditionWord(int32_t yield, int32_t maxYield, uint16_t& colour);

    Tzor_Button* closeButton = nullptr;
    Tzor_Button* previousButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    Tzor_Button* confirmButton = nullptr;
    int32_t background = -1, listPanel = -1, tickPicture = -1;
    uint16_t boxItem = 0;
    uint8_t usesLeft = 0;
    int32_t repairKind = 0;
    std::vector<RepairEntry> entries;  // in list order (the list's entry 1 is entries[0])
    std::vector<RepairEntry> rows;     // the rows shown, at most ten
    int32_t selectedCount = 0;
    int32_t page = 1;
    int32_t pageCount = 1;

private:
    void DrawRefreshed();
};
