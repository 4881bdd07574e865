#pragma once
// The pet pack window: a bag page on the left, the pack the current pet carries on the right. Each drag
// is checked and applied at once to the bag and to the window's copy of the pack; OK sends what was
// taken out and what was put in, with pairs that cancel each other left out, and Cancel or the close
// button undo the moves. The server's answers (183/36, 37) settle the bag afterwards.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "pets/windows/fyx_petitemimage.h"
#include "player/pet_items.h"
#include "ui/zor_menu.h"

class Tzor_ScrollBar;
class Tzor_TabButton;
class Tzor_Image;
class Tzor_Object;

class Trald_PetBankForm : public Tzor_Form, public PetCellOwner {
public:
    static constexpr int32_t BagColumns = 5, BagRows = 4, PackColumns = 4, PackRows = 6;
    static constexpr int32_t PackCapacity = 100, PackLastTopRow = 19;
    static constexpr int32_t BagCellKind = 3, PackCellKind = 5;

    Trald_PetBankForm();
    ~Trald_PetBankForm() override;

    // The pet window's pack button: makes, registers and shows the one window.
    static Trald_PetBankForm& OpenInstance();

    void Reset();
    void LoadPack();
    void UpdateBagScrollRanges();
    void TabClick();
    void BagScrollChange();
    void PackScrollChange();
    void ResetPackScroll();
    void CellDropped(Tzor_Image* cell, Tzor_Object* target);
    // The drop of bag page 1..4's slot: the checks in their order, the first refusal ending the drop.
    void PutIn(int32_t page, int32_t slot);
    // The drop of the pack entry of a block and row.
    void TakeOut(int32_t block, int32_t entry);
    void AddToPack(uint16_t item, uint16_t value, uint8_t uses, uint8_t state);
    void OkClick();
    void CancelClick();
    void CloseClick();
    void UndoMoves();
    void Close();
    // The money window gives the focus and the modal state back when it closes.
    void TakeFocusBack();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RefreshPetView();
    void DrawFigure();

    bool PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const override;

    // Taken-out entries are matched in order with the first put-in entry of the same item, value and uses,
    // and both are blanked.
    static void CancelPairs(std::vector<Rfyx_ItemType>& putList, std::vector<Rfyx_ItemType>& takeList);
    // The 5-byte entries of a move list, blanked entries left out.
    static std::string EntriesText(const std::vector<Rfyx_ItemType>& list);
    // max(0, (slots + 4) div 5 - 1).
    static int32_t LastTopRow(int32_t slotCount) { return std::max(0, (slotCount + 4) / 5 - 1); }
    // Items the pack never takes, by number or by trade class 10 ("此物品不可储存").
    static bool IsUnstorable(uint16_t item);
    static bool IsSecretManual(uint16_t item);
    static std::pair<int32_t, int32_t> FigureOffset(int32_t figure);
    bool PackHoldsBackpack() const { return pack.Holds(PetBackpackItem); }

    int32_t currentTab = 1;
    std::array<int32_t, 4> tabTopRow{}, tabLastTopRow{};
    int32_t packTopRow = 0;
    PetPackGrid pack;
    int32_t packCount = 0, packLoad = 0, carriedWeight = 0;
    std::vector<Rfyx_ItemType> putList, takeList;
    bool withdraw = false, store = true;
    int32_t figure = 0;
    uint8_t mood = 0, sick = 0;
    uint8_t frame = 0, turn = 5;
    uint16_t interval = 150;
    uint32_t lastTick = 0;

    std::array<Tzor_TabButton*, 4> tabs{};
    std::vector<Tfyx_PetItemImage*> bagCells, packCells;
    Tzor_ScrollBar* bagScroll = nullptr;
    Tzor_ScrollBar* packScroll = nullptr;

private:
    int32_t background_ = -1, packArt_ = -1, trackArt_ = -1, moneyArt_ = -1, moneyMark_ = -1;
};
