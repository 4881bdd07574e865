#pragma once
// The pet shop: the pets for sale as icons in a 5-column grid, the figure and price of the one clicked,
// the player's money and the purchase request. The list lives in the shop's data holder; the result of
// a purchase arrives later (183/10). One global window, kept after closing.
#include <array>
#include <cstdint>
#include <vector>

#include "pets/windows/fyx_petitemimage.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton;

struct ShopEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t price = 0;
};

class Tfyx_PetStore {
public:
    static constexpr int32_t Capacity = 100;
    void Add(uint16_t item, uint16_t value, uint8_t uses, int32_t price);
    void Clear() { entries.clear(); }
    int32_t Count() const { return static_cast<int32_t>(entries.size()); }
    const ShopEntry* At(int32_t position) const;
    std::vector<ShopEntry> entries;
};
Tfyx_PetStore& ThePetStore();

class Tfyx_PetStoreForm : public Tzor_Form, public PetCellOwner {
public:
    static constexpr int32_t Columns = 5, VisibleRows = 4;
    static constexpr int32_t ThumbMin = 155, ThumbMax = 255;
    static constexpr std::array<uint16_t, 14> SaleList{52001, 52002, 52003, 52004, 52006, 52007, 52011,
                                                       52012, 52013, 52014, 52015, 52017, 52018, 52019};

    Tfyx_PetStoreForm();
    ~Tfyx_PetStoreForm() override;

    void ShowStore();
    void Reset();
    void FillList();
    void SelectEntry(int32_t position);
    void BuyClick();
    void ClearSelectionClick();
    void Close();
    void ListUp();
    void ListDown();
    void PlaceThumb();
    // The purchase code of a selection (list position + 1).
    static uint8_t PetCode(int32_t selection);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawFigure();
    void DrawInfo();
    bool PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const override;
    void PetCellSelect(const Tfyx_PetItemImage& cell) override;

    int32_t topRow = 0, rowCount = 0, visibleRows = VisibleRows;
    uint8_t selection = 0;
    int32_t figure = 0;
    uint32_t price = 0;
    uint8_t frame = 0, direction = 5;
    uint16_t interval = 150;
    uint32_t lastTick = 0;
    std::string moneyLabel, priceLabel;
    std::vector<Tfyx_PetItemImage*> cells;

private:
    int32_t background_ = -1;
    Tzor_ScrollButton* thumb_ = nullptr;
};
