#pragma once
// The prize machines the point-mall messages drive, each one window instance: the slot machine with its
// double-or-nothing bet, the poke board, the treasure-box slot machine, the key boxes and the key-box
// ranking. The messages set the fields below; the windows run their reels from them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

// Brought to the front and made modal (the four machines) or only to the front (the ranking).
void OpenMachineWindow(Tzor_Form& window, bool modal);

class TRald_Laba : public Tzor_Form {
public:
    ~TRald_Laba() override;
    void Open() { OpenMachineWindow(*this, true); }
    uint8_t SpinState = 0;  // 1 reel running, 2 stopped, 3 the bet's reveal running
    uint8_t SpinTarget = 0;  // 1..22
    uint8_t BetResult = 0;   // 1 won
    uint32_t SpinStartTick = 0, StepTick = 0;
};

class TRald_HappyPoke : public Tzor_Form {
public:
    static constexpr size_t Side = 10;
    ~TRald_HappyPoke() override;
    void Open() { OpenMachineWindow(*this, true); }
    // Sends the leave request, ends the modal state and frees the window (its global is cleared now).
    void Close();
    // Cell (column, row), both 1..10; RangeError outside.
    uint8_t& Cell(int32_t column, int32_t row);
    std::array<std::array<uint8_t, Side>, Side> Cells{};  // [column - 1][row - 1], 1 = poked
    uint16_t EchoWord = 0;
    int32_t BoardId = 0;
    uint8_t CanPoke = 0;
    uint8_t HiddenCount = 40, LeftCount = 55, RightCount = 5;
};

// The treasure-box machine and the key boxes share their reel fields.
class TReelMachine : public Tzor_Form {
public:
    void Open() { OpenMachineWindow(*this, true); }
    uint8_t SpinCount = 0;
    uint8_t Spinning = 0;
    uint8_t SpinTarget = 0;
    uint32_t SpinStartTick = 0, StepTick = 0;
    // The window calls it with a reel position to show that prize's tip.
    std::function<void(int32_t position)> OnPosition;
    // The item whose tip shows (0 none).
    uint16_t tipItem = 0;
};

class TGxo_Online_Laba : public TReelMachine {
public:
    ~TGxo_Online_Laba() override;
    void ShowSlotTip(int32_t position);
};

class TPrux_Laba : public TReelMachine {
public:
    ~TPrux_Laba() override;
    void ShowSlotTip(int32_t position);
    int32_t SilverKeys = 0, GoldKeys = 0, GoldenKeys = 0;
    uint8_t PrizeMultiplier = 0;
    std::string PrizeText;
};

// One row of the key-box ranking.
struct KeyBoxRecord {
    int32_t first = 0, second = 0;
    int32_t boxes = 0;
    std::string player;  // at most 16 characters
    std::string server;  // at most 12 characters
    bool operator==(const KeyBoxRecord&) const = default;
};
std::array<KeyBoxRecord, 20>& KeyBoxRanking();

class TPrux_KeyKing : public Tzor_Form {
public:
    static constexpr int32_t RowsPerPage = 10;
    ~TPrux_KeyKing() override;
    void Open();
    uint16_t OwnCount = 0;
    int32_t rowsPerPage = 0, scroll = 0;
};
