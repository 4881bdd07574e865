#pragma once
// The options window: 32 switches in two columns. OK stores them in the client options, tells the server
// the twelve it enforces (message 0x24) and keeps the full-screen choice for the next start.
//
// The switches live in the options' byte block that starts at option 60 (option byte n is option
// 59 + n); the window works on a copy until OK. Switching automatic reconnection on asks for its password
// in the masked editor; the text goes straight to the stage controller, which holds it scrambled in
// memory only. This window never keeps it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

#include "ui/zor_menu.h"

struct SpecialFormHooks {
    // The main window's full-screen flag (saved at exit, applied at the next start).
    Hook<bool()> fullScreen{"SpecialFormHooks.fullScreen"};
    Hook<void(bool)> setFullScreen{"SpecialFormHooks.setFullScreen"};
    // Hands the typed reconnection password to the stage controller (upper-cased, scrambled, cut to 16).
    Hook<void(const std::string&)> storeReconnectPassword{"SpecialFormHooks.storeReconnectPassword"};
    // The material filter of the child menu (mode 9), made and shown when it does not exist.
    Hook<void()> openMaterialFilter{"SpecialFormHooks.openMaterialFilter"};
};

class Tzor_SpecialForm : public Tzor_Form {
public:
    static constexpr int32_t SwitchCount = 32;
    static constexpr int32_t FullScreenSwitch = 23;
    static constexpr int32_t ReconnectSwitch = 21;
    static constexpr int32_t FilterSwitch = 26;

    Tzor_SpecialForm();
    ~Tzor_SpecialForm() override;

    static SpecialFormHooks& Hooks();

    // The option number switch i (1..32) is stored in; -1 for the full-screen switch.
    static int32_t OptionOf(int32_t i);
    // The default of switch i when the options file is missing.
    static uint8_t DefaultOf(int32_t i);
    // The twelve (code, state) pairs of message 0x24 for the switches `sw`.
    static std::string SwitchMessage(const std::array<uint8_t, SwitchCount + 1>& sw);

    void ShowOptions();
    void LoadSwitches();
    void StoreSwitches();
    void StorePassword(bool ok, const std::string& text);
    void ApplyOptions();

    // The caption of switch i as it stands.
    std::string Caption(int32_t i) const;
    UiRect HitBox(int32_t i) const;  // screen rectangle

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<uint8_t, SwitchCount + 1> sw{};  // 1-based
    bool fullScreenChosen = false;              // the caption string of switch 23
    Tzor_GrBasic* okButton = nullptr;
};
