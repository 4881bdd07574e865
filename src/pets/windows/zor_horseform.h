#pragma once
// The horse stable window (pages through the stabled horses the server listed and collects one for its
// fee, [159][6]) and the own horse's small menu (rename it, [159][1], or discard it, [159][5]). Both are
// made once and hidden, not freed; their OK and cancel buttons hide them after their action.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class Tzor_Button;

// One stabled horse as the stable list sends it (22 bytes).
struct HorseRecord {
    static constexpr size_t Bytes = 22;
    uint8_t stableId = 0;
    uint8_t kind = 0;
    std::string name;  // GBK, at most 14 bytes
    uint16_t stamina = 0, staminaMax = 0;
    uint8_t tameness = 0;
};

// The figure drawn for a horse kind 1..6 (the kind's own, or the one for riders of figure 6, 7, 8, 132,
// 133, 134), 0 for any other kind: such a horse has no figure and no fee.
int32_t StableHorseFigure(int32_t kind, uint8_t ownFigure);
uint32_t StableHorseFee(int32_t kind);

class Tzor_HorseForm : public Tzor_Form {
public:
    static constexpr size_t Slots = 4;
    Tzor_HorseForm();
    ~Tzor_HorseForm() override;

    // Whole 22-byte records, at most four; bytes past them are no horse.
    void SetHorses(std::string_view payload);
    void Show();
    void PrevHorse();
    void NextHorse();
    void CollectClicked();
    void Draw() override;

    std::array<HorseRecord, Slots> Horses{};
    std::array<uint32_t, Slots> HorseFees{};
    int32_t HorseCount = 0;
    uint8_t FirstHorse = 0, LastHorse = 0;
    uint32_t CurrentHorse = 0;
    int32_t frame = 0;
    uint32_t frameTick = 0;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Button* prevButton = nullptr;
    Tzor_Button* nextButton = nullptr;

private:
    int32_t background_ = -1;
};

class Tzor_HorseNameForm : public Tzor_Form {
public:
    static constexpr uint32_t Rename = 0, Discard = 1;
    Tzor_HorseNameForm();
    ~Tzor_HorseNameForm() override;

    void Show();
    // The option whose hot area holds the screen point, -1 for none.
    int32_t OptionAt(int32_t x, int32_t y) const;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void OkClicked();
    void Draw() override;

    uint32_t SelectedOption = Rename;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    int32_t background_ = -1;
};
