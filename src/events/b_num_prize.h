#pragma once
// The number lottery's prize window: the drawn numbers and all players' winning groups of a period
// with its head-prize winners, the player's own tickets of the period with their winnings per prize
// class, the period's prize pool or prize distribution, and the way into claiming. One global instance
// (find<TB_Num_Gift_Form>()), null while closed. The server's answers (type 151) fill it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "events/lotto_records.h"
#include "ui/zor_menu.h"

class TB_ComboBox;
class TB_ListBox;
class Tzor_Button;
class Tzor_Label;

class TB_Num_Gift_Form : public Tzor_Form {
public:
    // The drawn numbers (six and the special number) and all players' winning groups of one period.
    struct PeriodResult {
        std::array<uint8_t, 7> numbers{};
        LottoPrizeCounts counts;
    };
    static constexpr size_t WinnerCount = 10;
    static constexpr size_t WinnerSize = 19;
    static constexpr size_t ResultSize = 7;
    static constexpr size_t PrizeCountsSize = 32;

    TB_Num_Gift_Form();
    ~TB_Num_Gift_Form() override;

    // Makes and registers the window when there is none (which asks for the listed periods' results).
    static TB_Num_Gift_Form& OpenWindow();
    // Visible, focused and modal.
    static void ShowWindow();
    // Ends the scene's running effect; the window, when open, stops being modal, is unregistered and
    // queued for freeing, and the global is cleared. Safe from the window's own buttons.
    static void CloseWindow();

    // Sub-code 36: `numbers` holds count 7-byte records, `prizeCounts` count 32-byte blocks. Stored only
    // when count is the number of drawn periods the window made room for and both parts are whole.
    void SetPeriodResults(uint16_t count, std::string_view numbers, std::string_view prizeCounts);
    // Sub-code 38: own purchases of one kind (1..5) as lines with the kind's prize counts after them;
    // kind 6 carries the ten head-prize winners of the period (nothing changes when they are cut).
    void ShowPurchases(uint8_t kind, uint16_t count, std::string_view data);
    // Sub-code 41: the prize pool, or the distribution and the own winnings.
    void ShowPrizeInfo(uint16_t period, const LottoPrizeInfo& info);
    // The chosen period's drawn numbers and winners, when its results are here.
    void ShowPeriodResult();

    void QueryClick();
    void ClaimClick();
    void ClaimChosen(uint8_t confirmed, int32_t index);

    // The period in the choice box when it is one of the listed periods, else -1.
    int32_t ChosenPeriod() const;
    // The list's texts, in order.
    std::vector<std::string> ListTexts() const;

    TB_ListBox* List = nullptr;
    TB_ComboBox* PeriodBox = nullptr;
    Tzor_Label* PeriodLabel = nullptr;
    Tzor_Button* QueryButton = nullptr;
    Tzor_Button* ClaimButton = nullptr;
    Tzor_Button* CloseButton = nullptr;

    std::vector<uint16_t> Periods;      // the listed periods, as the choice box holds them
    size_t ResultRoom = 0;              // drawn periods asked for, from the first listed one
    std::vector<PeriodResult> Results;  // empty until the server's results arrive
    LottoPrizeCounts OwnTotals;         // summed over the kinds shown since the last query
    std::array<LottoWinner, WinnerCount> Winners{};
    int32_t ChosenIndex = -1;
    uint8_t ClaimKind = 0;              // 1..5 one purchase kind, 6 all
    uint16_t LastPrizeInfoPeriod = 0;   // the last period whose prize information was asked for

    // The period the server names for item prizes (type 188 sub-code 78); it outlives the window.
    static uint16_t ItemPrizePeriod;

    void Draw() override;

private:
    void AddLine(std::string_view text);
    void RequestPrizeInfo(uint16_t period);
};

// Two digits, a leading 0 below 10.
std::string LottoNumberText(uint8_t n);
// A win of one prize class: amount divided by the winning groups of all players (0 when there are
// none), times the own groups; the division comes first, and a product beyond 64 bits stays at the
// largest amount.
int64_t LottoClassWin(int64_t amount, uint32_t winners, uint32_t ownGroups);

// The lines of a kind's purchase records (kinds 1..5), as the prize window and the picks list show
// them: at most count records, stopping at a record the data does not hold whole. `used` gets the
// bytes the listed records took and `whole` whether all count records were there.
std::vector<std::string> LottoPurchaseRecordLines(uint8_t kind, uint16_t count, std::string_view data,
                                                  size_t& used, bool& whole);
// The record size of purchase kind 1..5; 0 for any other kind.
size_t LottoPurchaseRecordSize(uint8_t kind);
