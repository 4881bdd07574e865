#pragma once
// The pet trade between two players. Side 1 owns the pet and only looks, confirms or cancels; side 2
// pays with money and bag items. The server decides every step (message 183 sub-codes 27..31); the
// window sends requests and applies what the server reports. One global window, hidden when it closes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"
#include "pets/windows/fyx_petitemimage.h"
#include "ui/zor_menu.h"

class Tfyx_ItemSelectForm;
class Tzor_ScrollButton;

struct TradeEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t extra = 0;
    std::string text;
    uint8_t state = 0;
};

// What the opening message tells of the traded pet.
struct PetTradeInfo {
    uint32_t kind = 0;
    uint8_t tameness = 0;
    uint32_t growth = 0;
    uint8_t satiety = 0, fatigue = 0, learning = 0, strength = 0, stamina = 0, speed = 0;
    uint8_t moodValue = 0, sickCode = 0, growthPoints = 0;
    std::string ownerName, otherName;
};

class Tfyx_PetTradeForm : public Tzor_Form, public PetCellOwner {
public:
    static constexpr int32_t Places = 350;
    static constexpr int32_t Columns = 2, VisibleRows = 6;
    static constexpr int32_t GridThumbMin = 136, GridThumbMax = 289, PageThumbMin = 97, PageThumbMax = 262;
    static constexpr int32_t CellKind = 2;

    Tfyx_PetTradeForm();
    ~Tfyx_PetTradeForm() override;

    void Open(uint8_t aSide);
    void Reset();
    void ClearLists();
    void SetPetInfo(const PetTradeInfo& info);
    void OfferOwnPet();
    // False when every place of the list is taken: the entry is dropped and the bag left as it is.
    bool AddEntry(uint16_t item, uint16_t value, uint8_t uses, int32_t extra, const std::string& text);
    void RemoveEntry(uint16_t item, uint16_t value, uint8_t uses, int32_t extra, const std::string& text);
    void SetMoney(uint32_t amount);
    void Complete();
    void Cancel();
    void ReturnOfferedItems();
    void Close();
    // A place of the item list: only one that holds an item can be withdrawn.
    void WithdrawAt(int32_t position);
    // The offered mark (state 21) of the first matching slot in the item's bag page is lifted.
    static void ReleaseOfferedSlot(uint16_t item, uint16_t value, uint8_t uses);
    static bool IsPetKind(uint16_t item) { return item >= 52001 && item <= 52019; }

    void CloseClick();
    void ConfirmClick();
    void UnconfirmClick();
    void MoneyClick();
    void MoneyEntered(bool ok, int32_t number);
    void OfferItemsClick();
    void PageBack();
    void PageForward();
    void GridUp();
    void GridDown();
    void PlaceThumbs();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawFigure();
    void DrawInfo();

    bool PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const override;
    bool PetCellOfferOpen() const override { return offerOpen; }
    void PetCellWithdraw(const Tfyx_PetItemImage& cell) override;

    int32_t ItemCount() const { return itemCount; }
    int32_t PetCount() const { return petCount; }
    const TradeEntry& ItemPlace(int32_t place) const { return items[static_cast<size_t>(place)]; }
    const TradeEntry& PetPlace(int32_t place) const { return pets[static_cast<size_t>(place)]; }

    uint8_t side = 0;
    uint32_t money = 0;
    PetTradeInfo pet;
    int32_t figure = 0;
    uint8_t mood = 0, sick = 0;
    uint8_t page = 1, pageCount = 3;
    int32_t topRow = 0, rowCount = 0, visibleRows = VisibleRows;
    uint8_t frame = 0, direction = 5;
    uint16_t interval = 150;
    uint32_t lastTick = 0;
    bool offerOpen = true;
    bool tradePending = false;
    std::string moneyLabel;
    Tfyx_ItemSelectForm* picker = nullptr;
    std::vector<Tfyx_PetItemImage*> cells;

private:
    std::array<TradeEntry, Places> items{}, pets{};
    int32_t itemCount = 0, petCount = 0;
    int32_t background_ = -1, track_ = -1;
    Tzor_ScrollButton* gridThumb_ = nullptr;
    Tzor_ScrollButton* pageThumb_ = nullptr;
    void RecountRows();
};
