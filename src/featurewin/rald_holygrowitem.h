#pragma once
// Feeding a headquarters' holy beast: the feeding window offers the bag's feed items for this
// headquarters' beast and asks how many of one to give; the leader's amount window sets the money value
// of one feeding unit. Both only send the request; the server's answers report the feeding.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;
class Tzor_Editor;

class Trald_HolyGrowItem : public Tzor_Form {
public:
    // Makes, shows and registers the window unless it is open.
    static Trald_HolyGrowItem& Open();
    // Whether an item feeds the beast of a branch: its first effect code is 8000 + branch, or 8004.
    static bool FeedsBeast(uint16_t item, uint8_t branch);

    Trald_HolyGrowItem();
    ~Trald_HolyGrowItem() override;
    void Close();

    // Fills the grid's fourth tab with the bag's feed items for the current headquarters.
    void Refill();
    // The right click on an item: asks how many to feed.
    void AskCount(uint16_t item, uint16_t value);
    void CountAnswered(bool ok, int32_t count);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* closeButton = nullptr;
    bool busy = false;
    int32_t limit = -1;
    int32_t chosenItem = 0;
    TDask_Grid* bagGrid = nullptr;
    int32_t background = -1;
};

// The box both feeding-unit windows share: 300, 200, 194 x 133 on "add004", a five-byte editor whose Enter
// confirms, OK and Cancel; returns the editor.
Tzor_Editor* BuildFeedingUnitBox(Tzor_Form& w, std::function<void()> confirm, std::function<void()> cancel,
                                 Tzor_Button** confirmButton = nullptr, Tzor_Button** cancelButton = nullptr);

// The leader's window for the money value of one feeding unit (1..10000).
class TInputEditForm : public Tzor_Form {
public:
    static constexpr int32_t MaxUnitValue = 10000;
    static constexpr int32_t MaxBytes = 5;

    // Makes, registers and starts the window unless it is open.
    static TInputEditForm& Open();

    TInputEditForm();
    ~TInputEditForm() override;
    // Focuses the editor and takes the modal state.
    void Start();
    void Close();
    void Confirm();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Editor* editor = nullptr;
    int32_t background = -1;

private:
    void Retry(bool clear);
};
