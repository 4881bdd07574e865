#pragma once
// Spends the current pet's growth points on learning, strength, stamina and speed. The player moves the
// new values between the loaded ones and 200; OK sends only the raises and writes the points left back
// to the role, Cancel leaves the role as it was. Made and kept by the pet status window.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tfyx_PetPointForm : public Tzor_Form {
public:
    // Attribute rows in wire-code order: 1 learning, 2 strength, 3 stamina, 4 speed.
    static constexpr int32_t Attributes = 4;
    static constexpr uint8_t Maximum = 200;

    Tfyx_PetPointForm();

    void LoadFromRole();
    void Show();
    // Ends the modal state and hides; `writeBack` puts the points left on the role (OK only).
    void Close(bool writeBack);
    void RaiseClick(int32_t attribute);  // 0..3
    void LowerClick(int32_t attribute);
    void OkClick();
    void CancelClick() { Close(false); }
    // [attribute code, raise] pairs for every raised attribute, in code order.
    std::string RaisePairs() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawInfo();

    uint8_t pointsLeft = 0;
    std::array<uint8_t, Attributes> current{}, next{};
    std::array<uint8_t, Attributes> maxima{Maximum, Maximum, Maximum, Maximum};
    int32_t background = -1;
};
