#pragma once
// The officer's expel window: a member's name to expel, and a link that asks for the list of all
// members. Names not on the scene go to the server by name with id 0; the server judges them.
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;

class TRald_ExpelGang : public Tzor_Form {
public:
    TRald_ExpelGang();
    ~TRald_ExpelGang() override;
    // Command 5014's road: made when absent, registered, started.
    static void Open();
    void Start();
    void Confirm();
    void CloseGang();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Editor* editor = nullptr;
};
