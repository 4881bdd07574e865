#pragma once
// The wedding prizes: a couple that booked a wedding offers three items of its bag, which the guests
// carrying an invitation card draw for on the wedding day. The window lists copies of the first four bag
// pages in a five-column grid with page tabs and a scroll bar, and holds three prize cells; a click or a
// drag moves an item into a prize cell, a click on a prize cell gives it back, OK sends the choice. Mode 1
// (after the booking) sends the first setting; mode 2 starts from the prizes the server holds and sends
// a change only when the set of items differs.
#include <array>
#include <cstdint>
#include <string_view>

#include "itemwin/item_icons.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_ScrollBar;
class Tzor_TabButton;
class TDask_WedGift;

// One listed bag slot.
struct WedGiftEntry {
    static constexpr uint8_t Unset = 0, Free = 1, Placed = 2, Locked = 3;
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, state = 0, availability = Unset;
};

// The bag page (1..4) of an item kind; 0 for none.
int32_t WedGiftPageOfKind(uint8_t kind);

class TDask_WedImage : public Tzor_Image {
public:
    TDask_WedImage(TDask_WedGift* owner, int32_t column, int32_t row);
    // The entry this cell shows on the current page, -1 beyond the lists.
    int32_t Entry() const;

    void Draw() override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    ItemCellHover hover;
    int32_t column = 0, row = 0;

private:
    TDask_WedGift* owner_;
};

class TDask_WedGiftImage : public Tzor_Image {
public:
    TDask_WedGiftImage(TDask_WedGift* owner, int32_t cellId);
    void Clear();

    void Draw() override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    uint16_t item = 0, value = 0;
    uint8_t page = 0, uses = 0;
    ItemCellHover hover;

private:
    TDask_WedGift* owner_;
};

class TDask_WedGift : public Tzor_Form {
public:
    static constexpr int32_t Pages = 4;
    static constexpr int32_t ListCapacity = 310;
    static constexpr int32_t GridColumns = 5, GridRows = 4;
    static constexpr uint8_t NoPrizeCell = 255;
    static constexpr int32_t InvitationCards = 50;

    TDask_WedGift();
    ~TDask_WedGift() override;

    // The message's road: made, registered and filled; nothing while one is open.
    static void Open(uint8_t mode, std::string_view data);
    // Mode 1 first setting, 2 change from the given prizes (5-byte records, at most three).
    void ShowGifts(uint8_t mode, std::string_view data);
    void LoadGifts();
    void CopyBagPages();
    void AddGivenGift(int32_t cell, int32_t page, uint16_t item, uint16_t value, uint8_t uses);
    // Puts the entry's item into the prize cell (0..2) unless the cell holds one or the item may not be
    // a prize ("此物品不能当奖品").
    void PlaceGift(int32_t cell, int32_t page, int32_t entry);
    void ReleaseEntry(uint16_t item, uint16_t value, int32_t page, uint8_t uses);
    bool IsGiftable(int32_t page, int32_t entry) const;
    bool IsEntryFree(int32_t page, int32_t entry) const;
    // Null outside the page's list.
    const WedGiftEntry* EntryAt(int32_t page, int32_t entry) const;
    void UpdateScrollRange();
    void TabClick();
    void ScrollChange();
    void BagCellDrop(TDask_WedImage* source, Tzor_Object* target);
    void PrizeCellClicked(TDask_WedGiftImage* cell);
    void OkClick();
    void CancelClick();
    void ConfirmNoGifts(bool ok);
    void Close();
    bool AllPrizeCellsEmpty() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t selectedPrizeCell = NoPrizeCell;
    uint8_t mode = 0;
    int32_t currentPage = 1;
    std::array<int32_t, Pages> scrollPositions{};
    std::array<Tzor_TabButton*, Pages> tabs{};
    std::array<TDask_WedImage*, GridColumns * GridRows> bagCells{};
    std::array<TDask_WedGiftImage*, 3> prizeCells{};
    std::array<int32_t, Pages> scrollMaxima{};
    std::array<std::array<WedGiftEntry, ListCapacity>, Pages> pageLists{};
    std::array<int16_t, Pages> entryCounts{};
    std::array<uint16_t, 3> givenItems{}, givenValues{};
    std::array<uint8_t, 3> givenUses{};
    Tzor_ScrollBar* scrollBar = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    void SendPrizes(uint8_t subCode);
    void AskNoGifts();
    WedGiftEntry* MutableEntry(int32_t page, int32_t entry);
};
