#pragma once
// The paying side's item pick of a pet trade: the four bag pages behind tabs on the left, 24 chosen
// places on the right. A chosen bag slot carries the offered mark (state 21) so that it is hidden and
// cannot be chosen twice; OK sends all 24 places at once and lifts the marks again, since the items
// leave the bag only when the server confirms the offer. Made once by the trade window and held.
#include <array>
#include <cstdint>
#include <vector>

#include "pets/windows/fyx_petitemimage.h"
#include "ui/zor_menu.h"

class Tzor_ScrollBar;
class Tzor_TabButton;
class Tzor_Image;
class Tzor_Object;

struct ChosenEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

class Tfyx_ItemSelectForm : public Tzor_Form, public PetCellOwner {
public:
    static constexpr int32_t BagColumns = 5, BagRows = 4, ChosenColumns = 4, ChosenRows = 6;
    static constexpr int32_t Places = ChosenColumns * ChosenRows;
    static constexpr int32_t BagCellKind = 3, ChosenCellKind = 4;
    static constexpr uint8_t OfferedMark = 21;

    Tfyx_ItemSelectForm();
    ~Tfyx_ItemSelectForm() override;

    void Open();
    void Close();
    void ClearChosen();
    void UpdateScrollRanges();
    void TabClick();
    void ScrollChange();
    void CellDropped(Tzor_Image* cell, Tzor_Object* target);
    // Page 1..4, slot 0..514: the checks, then the first free place; a full list refuses the slot
    // before it is marked.
    void ChooseSlot(int32_t page, int32_t slot);
    bool AddChosen(uint16_t item, uint16_t value, uint8_t uses);
    // The place of a chosen cell: its bag slot's mark is lifted and the place emptied.
    void ReleasePlace(int32_t column, int32_t row);
    void ReleaseChosen();
    void OkClick();
    void CancelClick();
    void CloseClick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    bool PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const override;

    static int32_t LastTopRow(int32_t slotCount) { return slotCount + 4 >= 5 ? (slotCount + 4) / 5 - 1 : 0; }
    // Third-page items that never show in the bag grid.
    static bool IsHiddenThirdPageItem(uint16_t item);
    // Whether the bag slot may appear in the grid.
    static bool MayShow(int32_t page, uint16_t item, uint8_t state);

    int32_t currentTab = 1;
    std::array<int32_t, 4> tabTopRow{}, tabLastTopRow{};
    std::array<ChosenEntry, Places> chosen{};  // row-major: row * 4 + column

    std::array<Tzor_TabButton*, 4> tabs{};
    std::vector<Tfyx_PetItemImage*> bagCells, chosenCells;
    Tzor_ScrollBar* scroll = nullptr;

private:
    int32_t background_ = -1;
    // The bag slot a bag cell stands for, -1 outside the page.
    int32_t BagSlotOf(const Tfyx_PetItemImage& cell) const;
};
