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
#include <functional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"

class TB_AddComposeNums;
class TB_ComboBox;
class TB_Image;
class TB_Label;
class TB_ListBox;
class Tzor_Button;
class Tzor_Label;
struct ComposeBet;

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

    // --- The window's controls and clicks (b_num_lottery.cpp) ---
    static constexpr int32_t GridCells = 49;
    static constexpr int32_t SecondGridTag = 50;
    static constexpr int32_t PriorityTag = 100;
    static constexpr int32_t PriorityCells = 5;
    static constexpr int32_t GroupLimit = 21;
    static constexpr uint32_t TicketPrice = 2000;

    void SelfPickTabClick();
    void FullWheelTabClick();
    void SmartWheelTabClick();
    void TwoGroupsTabClick();
    void ResetClick();
    void CloseClick();
    void SelectAllClick();
    void CellClick(int32_t tag);
    // Both total values: the group count and count × 2000, as decimal 64-bit texts.
    void ShowTotals(uint64_t groups);
    // The line a ticket takes in the list: "01 ,05 ,12 ,23 ,30 ,42".
    static std::string TicketLine(const LottoTicket& numbers);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<TB_Image*, 5> Tabs{};  // by bet kind
    Tzor_Button* CloseButton = nullptr;
    Tzor_Button* ConfirmButton = nullptr;
    Tzor_Button* StopButton = nullptr;
    Tzor_Button* ResetButton = nullptr;
    Tzor_Button* BuyButton = nullptr;
    TB_ListBox* TicketList = nullptr;
    TB_ComboBox* GroupCountChoice = nullptr;
    TB_Label* SelectAllLabel = nullptr;
    Tzor_Label* GroupCountValue = nullptr;
    Tzor_Label* AmountValue = nullptr;
    Tzor_Label* PriorityLabel = nullptr;
    Tzor_Label* ExcludedLabel = nullptr;
    Tzor_Label* GroupOneLabel = nullptr;
    Tzor_Label* GroupTwoLabel = nullptr;
    Tzor_Label* GroupOneUseLabel = nullptr;
    std::array<TB_Image*, PriorityCells> PriorityRow{};
    std::array<TB_Image*, GridCells> FirstGrid{};
    std::array<TB_Image*, GridCells> SecondGrid{};
    int32_t BackgroundPic = -1;  // "lote06"
    int32_t TotalFramePic = -1;  // "lote03"
    int32_t NumberStripPic = -1;  // "lote_k1"
    // Shown for the NPC service, whose effect stays at the head of the scene's queue until the window
    // hides; a hide of a window the service did not show (the draw's) leaves the queue alone.
    bool HoldsServiceEffect = false;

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
    void ComputerPickCountEntered(bool ok, int32_t count);
};

// Shows the window modal in kind 0 for the NPC service; hides it again (the service's effect ends).
void ShowTicketWindow();
void HideTicketWindow();
