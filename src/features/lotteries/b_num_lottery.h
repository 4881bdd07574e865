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
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/zor_menu.h"

class TB_AddComposeNums;
class TB_ComboBox;
struct ComposeBet;
class TB_ListBox;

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

    // The three expansions; each takes copies of its lists. Below InlineGroupLimit groups the lines are
    // added at once, larger smart-wheel and two-group bets go to the worker, and a full wheel that large
    // only shows its totals (its list would not fit a player's memory at 49 numbers).
    void ExpandFullWheel(std::vector<uint8_t> numbers);
    void ExpandSmartWheel(std::vector<uint8_t> priority, const std::vector<uint8_t>& excluded);
    void ExpandTwoGroups(std::vector<uint8_t> groupOne, uint8_t k, std::vector<uint8_t> groupTwo);
    // Lines the worker's output moves into the list per frame: a 1.8 million-group bet lists in about
    // two seconds and each frame's share stays well inside the 20 ms tick.
    static constexpr size_t DrainLinesPerFrame = 16384;
    // The window's own controls that the expansions write into; Create points these at them. A null
    // control is left alone.
    struct BetControls {
        TB_ListBox* tickets = nullptr;
        Tzor_GrBasic* countValue = nullptr;
        Tzor_GrBasic* amountValue = nullptr;
        Tzor_GrBasic* confirmButton = nullptr;
        Tzor_GrBasic* stopButton = nullptr;
        TB_ComboBox* groupChoice = nullptr;
    } Bets;
    // The stop button stands in for the confirm button until the worker's bet is all listed or stopped.
    bool StopShown = false;
    // Frees any previous worker, sizes the list for `count` lines and starts a new one on `bet`.
    void StartWorker(const ComposeBet& bet, uint32_t count);

    // --- Purchases (b_num_lottery_buy.cpp) ---
    void BuyClick();
    void ComputerPickTabClick();
};

// Shows the window modal in kind 0 for the NPC service; hides it again (the service's effect ends).
void ShowTicketWindow();
void HideTicketWindow();
