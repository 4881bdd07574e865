#pragma once
// The secure trade between two players: the controller keeps the picture of the table (both offer
// grids, both money amounts, the partner's confirmation) while the server moves the goods. It owns the
// trade window, which it registers on opening and unregisters and frees on every end of the trade.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

// The trade window; what it draws and its own requests are the trade subsystem's later work.
class TQuen_PlayerTradeItemForm : public Tzor_Form {
public:
    ~TQuen_PlayerTradeItemForm() override;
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
    // The own item goes from the bag to the first empty own slot; nothing when the grid is full.
    void AddOwnItem(uint16_t item, uint16_t value, uint8_t uses);
    // The own slot holding the item empties and the item goes back to the bag; nothing when none holds it.
    void RemoveOwnItem(uint16_t item, uint16_t value, uint8_t uses);
    void AddPartnerItem(uint16_t item, uint16_t value, uint8_t uses);
    void RemovePartnerItem(uint16_t item, uint16_t value, uint8_t uses);
    // The server's echo of the own amount on the table: only the change against the last echo leaves
    // the own money, so a changed offer never takes the money twice. RangeError when the money is short.
    void SetOwnMoney(uint32_t amount);
    // Everything the own side put on the table goes back: the items to the bag, the money to the purse.
    void ReturnOwnItems();
    void ReturnOwnMoney();
    // The trade is done: the partner's money and items come to the own side.
    void TakePartnerGoods();
    // The completion question (id 929) in the shared OK/Cancel dialog.
    void AskComplete();

    std::array<Slot, Slots> OwnOffer{}, PartnerOffer{};
    int32_t OwnOfferCount = 0, PartnerOfferCount = 0;
    uint32_t EnteredMoney = 0;
    uint32_t OwnMoney = 0, PartnerMoney = 0;
    uint32_t MoneyAtStart = 0;
    uint8_t PartnerConfirmed = 0;
    std::string StatusText;
    std::string OwnName, PartnerName;
    int32_t PartnerId = 0;
    TQuen_PlayerTradeItemForm* window = nullptr;
    // --- the second number of each side ---
    uint16_t OwnSecondNumber = 0, PartnerSecondNumber = 0;
};

// Ends an open trade the way a cancel does: own items and money back, the window unregistered and
// freed, the controller freed. Nothing when no trade is open.
void CancelOpenTrade();
// Frees the controller and its window without giving anything back (the goods moved already).
void CloseTrade();
