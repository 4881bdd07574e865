#pragma once
// The boarded pets, one at a time: figure, name, the attributes with what boarding has added, the day
// the pet was boarded and the fee to collect it now. Reads the role's five pet records directly. One
// global window, kept after closing.
#include <cstdint>

#include "ui/zor_menu.h"

struct PetRecord;

class Tfyx_PetListForm : public Tzor_Form {
public:
    Tfyx_PetListForm();
    ~Tfyx_PetListForm() override;

    void Show();
    void Reset();
    void Close();
    void CollectClick();
    void CancelClick() { Close(); }
    void PrevClick();
    void NextClick();

    // Days between a boarding stamp and a game time stamp on the 30-day, 12-month calendar; -1 when
    // the clock is behind the boarding date.
    static int32_t DaysBoarded(int32_t boardedAt, int32_t now);
    static int32_t CollectFee(int32_t days) { return days < 0 ? -1 : days * 10; }
    static int32_t TamenessGain(int32_t days) { return days < 0 ? -1 : days < 50 ? days : 50; }
    static int32_t MoodGain(int32_t days) { return days < 0 ? -1 : days < 65 ? days : 65; }
    // The values the window shows for a record after `days` of boarding.
    static int32_t ShownTameness(uint8_t tameness, int32_t days);
    static int32_t ShownMoodValue(uint8_t moodValue, int32_t days);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawInfo();
    void DrawFigure();

    uint8_t shown = 1, count = 0;
    int32_t figure = 0, fee = 0;
    uint8_t frame = 0, direction = 5;
    uint16_t interval = 150;
    uint32_t lastTick = 0;

private:
    int32_t background_ = -1;
    const PetRecord* ShownRecord() const;
    int32_t Now() const;
    void FigureFromShown();
};
