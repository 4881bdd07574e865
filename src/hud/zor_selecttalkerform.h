#pragma once
// The private-chat partner dialog: a name editor ("请输入传音对象"), OK, Cancel and the button that
// opens the list of recent partners. OK hands the name to the chat input that is active.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;

class Tzor_SelectTalkerForm : public Tzor_Form {
public:
    Tzor_SelectTalkerForm();
    ~Tzor_SelectTalkerForm() override;

    // OK: the editor's name to the first chat input that applies (the ship windows and the team
    // battle HUD through `otherTarget`, else the control panel while it is visible).
    void Apply();
    // Enter in the editor: a press on OK at the pointer, so Enter acts as OK.
    void PressOk();
    // Empties the editor and gives it the focus.
    void FocusInput();
    void SetName(const std::string& name);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // A chat input of another subsystem that takes the name first; true when it did. Start-up wires it.
    static Hook<bool(const std::string& name)> otherTarget;

    Tzor_Editor* editor = nullptr;
    Tzor_Button* okButton = nullptr;
};
