#pragma once
// The number lottery's ticket window: six numbers out of 1..49 a ticket, five bet kinds, the ticket
// list with its totals, and the period state the lottery messages keep here. One global instance
// (find<TB_SelectNumForm>()), made hidden by Open and only hidden, never freed, by closing.
//
// The window's operations are spread over a few files by concern:
//   b_num_lottery.cpp       the window, its pick lists, number entry and ticket list
//   b_num_lottery_bets.cpp  the compound-bet expansions and their worker thread
//   b_num_lottery_buy.cpp   the purchase requests
#include <array>
#include <cstdint>
#include <vector>

#include "ui/zor_menu.h"

class TB_AddComposeNums;

using LottoTicket = std::array<uint8_t, 6>;

class TB_SelectNumForm : public Tzor_Form {
public:
    TB_SelectNumForm();
    ~TB_SelectNumForm() override;

    // --- The window (pick lists, number entry, ticket list) ---
    static TB_SelectNumForm& Open();
    void SetBetKind(uint8_t kind);
    void SetCellNumber(int32_t tag, uint8_t number);
    void AddTicket(const LottoTicket& numbers);

    std::vector<uint8_t> FirstList;
    std::vector<uint8_t> SecondList;
    uint8_t BetKind = 0;
    int32_t SelectedCell = -1;
    TB_AddComposeNums* Worker = nullptr;
    uint16_t OwnPickCount = 0;
    uint16_t ComputerPickCount = 0;
    uint16_t Period = 0;
    bool SalesClosed = false;

    // --- Compound bets and the worker (b_num_lottery_bets.cpp) ---
    void ConfirmClick();
    void StopClick();
    // Stops and joins the worker; afterwards no group is added and Worker is none.
    void StopWorker();
    // Runs every frame on the main thread: moves a bounded number of the worker's finished lines
    // into the ticket list and swaps the stop button back when the worker is done.
    void DrainWorker();

    // --- Purchases (b_num_lottery_buy.cpp) ---
    void BuyClick();
    void ComputerPickTabClick();
};

// Shows the window modal in kind 0 for the NPC service; hides it again (the service's effect ends).
void ShowTicketWindow();
void HideTicketWindow();
