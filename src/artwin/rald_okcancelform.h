#pragma once
// The small modal confirmation window: adding a stunt point (mode 0) and the two combat switches (mode
// 1). OK queues the mode's request; Cancel, the close button and the end of OK put back what opening
// changed and free the window at the manager's next pass. (The slot machine's big-or-small choice sends
// no bet, so the bet question of mode 2 has no opener and is not built.)
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_CloseButton;

class Trald_OkCancelForm : public Tzor_Form {
public:
    enum Mode : uint8_t { StuntMode = 0, SwitchMode = 1 };
    static constexpr uint16_t TextColour = 0x0841;

    Trald_OkCancelForm();
    ~Trald_OkCancelForm() override;

    // Makes and registers the window when none exists (the openers' part); the existing one otherwise.
    static Trald_OkCancelForm& Instance();

    // Stores the arguments; style 0 (tall face) moves OK and Cancel down; then focus and modal state.
    // Update calls it again every frame.
    void Open(uint8_t aMode, uint8_t aStyle, int32_t aValue);
    // Mode 1: what the bag's item use stores before opening.
    void SaveSwitches(uint8_t reinforce, uint8_t active);
    void Confirm();
    void Cancel();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Mode 1's switch line i (0 reinforce, 1 action state) on the screen.
    UiRect SwitchLineRect(int32_t line) const;
    // The question lines as drawn, for the mode and the switches now.
    static std::string StuntQuestion(int32_t stunt);

    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    uint8_t mode = 0;
    uint8_t style = 1;
    int32_t value = 0;
    uint8_t savedReinforce = 0, savedActive = 0;
    int32_t background = -1;
    bool closing = false;
};
