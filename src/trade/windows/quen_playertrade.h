#pragma once
// The secure trade between two players: the controller keeps the picture of the table (both offer
// grids, both money amounts, the partner's confirmation) while the server moves the goods. It owns the
// trade window, which it registers on opening and unregisters and frees on every end of the trade.
// Nothing changes the bag or the purse when a request goes out; only the server's echo does.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "itemwin/storage_grid.h"
#include "trade/windows/carried_icon.h"
#include "ui/zor_button.h"
#include "ui/zor_menu.h"

class TQuen_PlayerTradeHandle;

// A picture button drawn from a strip of frames, one per state, with a hint box while hovered.
class TQuen_TradeMoneyButton : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    std::string hint;
    bool hovered = false;
};

// A cell of the trade window: kind 0 a bag cell, 1 an own-offer cell, 2 a partner-offer cell.
class TQuen_PlayerTradeItemImage : public StorageGridCell {
public:
    using StorageGridCell::StorageGridCell;
};

class TQuen_PlayerTradeItemForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 549, Height = 433;
    TQuen_PlayerTradeItemForm();
    ~TQuen_PlayerTradeItemForm() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // A press on a bag cell: the item goes on the table when the guards let it.
    void CellClicked(int32_t page, int32_t slot);
    // A press on an own-offer cell: the item at (column, row) is asked back.
    void TakeBackItem(int32_t column, int32_t row);
    void OfferItem(uint16_t item, uint16_t value, uint8_t uses);
    void ConfirmPressed();
    void AskMoney();
    void MoneyEntered(bool ok, int32_t amount);
    void AskPoints();
    void PointsEntered(bool ok, int32_t amount);
    void AskCoins();
    void CoinsEntered(bool ok, int32_t amount);

    // "0~" + amount + unit, with blanks in front so that the line sits in the middle of the prompt.
    static std::string PaddedRange(uint32_t amount, const std::string& unit);
    // Every full-width character 0xA1 0x40 is drawn as 0xA1 0xB7.
    static std::string ConvertNameForDisplay(const std::string& name);

    StorageGrid bag;
    std::vector<TQuen_PlayerTradeItemImage*> ownCells, otherCells;
    Tzor_Button *closeButton = nullptr, *confirmButton = nullptr, *withdrawButton = nullptr;
    std::array<TQuen_TradeMoneyButton*, 3> moneyButtons{};  // money, points, coins
    // A press on any cell that shows an item puts its icon on the pointer before the cell acts.
    CarriedIcon carriedIcon;

private:
    void ModalAgain();
    int32_t background_ = -1, numberBox_ = -1;
};

class TQuen_PlayerTradeHandle {
public:
    static constexpr size_t Rows = 2, Columns = 6, Slots = Rows * Columns;
    static constexpr int32_t CompleteQuestionId = 929;
    struct Slot {
        uint16_t item = 0;
        uint16_t value = 0;
        uint8_t uses = 0;
        uint8_t flag = 0;
    };

    // Makes the trade window, registers it, shows it and makes it modal; remembers the own money and name.
    TQuen_PlayerTradeHandle();
    // Unregisters and frees the trade window when it still exists.
    ~TQuen_PlayerTradeHandle();
    TQuen_PlayerTradeHandle(const TQuen_PlayerTradeHandle&) = delete;
    TQuen_PlayerTradeHandle& operator=(const TQuen_PlayerTradeHandle&) = delete;

    // Game masters (ids 351..360) are named "GM" and their id; others by the player directory.
    void SetParties(int32_t askerId, int32_t askedId);
    // The own item goes from the bag to the first empty own slot (column 0 top to bottom first); with
    // no empty slot the bag keeps it and the echo is logged.
    void AddOwnItem(uint16_t item, uint16_t value, uint8_t uses);
    // The own slot holding exactly that item empties and the item goes back to the bag; nothing at all
    // when no slot holds it, so an echo the table never saw makes nothing out of thin air.
    void RemoveOwnItem(uint16_t item, uint16_t value, uint8_t uses);
    void AddPartnerItem(uint16_t item, uint16_t value, uint8_t uses);
    void RemovePartnerItem(uint16_t item, uint16_t value, uint8_t uses);
    // The server's echo of the own amount on the table: only the change against the last echo leaves
    // the own money, so a repeated echo never takes the money twice. RangeError when the money is short.
    void SetOwnMoney(uint32_t amount);
    // Everything the own side put on the table goes back: the items to the bag, the money to the purse
    // (the typed amount shown goes back to 0 with it).
    void ReturnOwnItems();
    void ReturnOwnMoney();
    // The trade is done: the partner's money and items come to the own side.
    void TakePartnerGoods();
    // The completion question (id 929) in the shared OK/Cancel dialog.
    void AskComplete();
    // The offer slot (column x 6 + row) or null outside the grid.
    const Slot* OwnSlotAt(int32_t column, int32_t row) const;

    std::array<Slot, Slots> OwnOffer{}, PartnerOffer{};
    int32_t OwnOfferCount = 0, PartnerOfferCount = 0;
    // The amount the player last typed in, shown as the own money offer.
    uint32_t EnteredMoney = 0;
    // What the server echoed of the own amount (it has left the purse) and of the partner's.
    uint32_t OwnMoney = 0, PartnerMoney = 0;
    uint32_t MoneyAtStart = 0;
    uint8_t PartnerConfirmed = 0;
    std::string StatusText;
    std::string OwnName, PartnerName;
    int32_t PartnerId = 0;
    TQuen_PlayerTradeItemForm* window = nullptr;
    // --- the second number of each side ---
    uint16_t OwnSecondNumber = 0, PartnerSecondNumber = 0;
    // --- the entertainment coins each side put on the table (shown only) ---
    int32_t OwnCoins = 0, PartnerCoins = 0;
};

// Ends an open trade the way a cancel does: own items and money back, the window unregistered and
// freed, the controller freed. Nothing when no trade is open.
void CancelOpenTrade();
// Frees the controller and its window without giving anything back (the goods moved already).
void CloseTrade();
