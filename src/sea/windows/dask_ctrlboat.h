#pragma once
// The ship control window: the bottom strip (800 x 158 at (0, 442)) that takes the control panel's place
// while the player is aboard a ship at sea. The crew, sails, supplies and power are its model
// (sea/ship_control.h); the window adds the eight ship commands, the sail and gun controls, the
// hot keys, its own chat line and the drawing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/hook.h"
#include "sea/ship_control.h"
#include "ui/zor_menu.h"

class Tzor_AddButton;
class Tzor_Button;
class Tzor_Editor;
class TDask_Editor;
class TDask_DlgButton;
class TDask_ChannelPop;
class Tzor_PopForm;
class TDask_TimeBar;

class TDask_CtrlBoat : public Tzor_Form, public ShipControlModel {
public:
    static constexpr int32_t Left = 0, Top = 442, Width = 800, Height = 158;
    static constexpr int32_t CommandCount = 8;

    TDask_CtrlBoat();
    ~TDask_CtrlBoat() override;

    // ---- commands and controls ----
    void RunCommand(int32_t n);
    void MeleePicked();
    void AssistPicked();
    // A click at a screen point while the landing pointer is armed.
    void LandingPicked(int32_t screenX, int32_t screenY);
    void RepairConfirmed(bool ok, int32_t room);
    void TurnSailLeft();
    void TurnSailRight();
    void ApplySail();
    void CancelSail();
    void RequestLoad();
    void BeginAim();
    void PreviousAmmo();
    void NextAmmo();
    // The aimed shot went out, was refused or the aim was cancelled.
    void EndAim() { loadingLock = false; }
    void StartShotFlash();

    // ---- chat and talk target ----
    void SelectChannel(int32_t n);
    void SetChannel(int32_t n);
    virtual void SetTalkTarget(int32_t playerId);
    void SetTalkTargetByName(const std::string& name);
    void ChatLineEnter();
    void ChatLinePrevious();
    void ChatLineNext();
    void OpenChannelPop();
    void Focus();
    void FocusChatLine();

    // ---- window slots ----
    void KeyDown(uint16_t& key, uint8_t shift) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Animate(uint32_t now);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // ---- the model's window side ----
    void SetCommandHint(int32_t n, const std::string& hint) override;
    void ShowGunButtons(bool on) override;
    void ShowInPlaceOfPanel() override;
    void CloseShipWindow() override;
    void StartLoadingBar(int32_t seconds) override;
    void CancelPointerAction() override;

    // Elevation text as the editor holds it.
    std::string ElevationText() const;
    void SetElevationText(const std::string& text);

    // ---- controls (children of the window, freed with it) ----
    std::array<Tzor_AddButton*, CommandCount + 1> commands{};  // 1..8
    std::array<std::string, CommandCount + 1> hints{};
    Tzor_Editor* chatLine = nullptr;
    TDask_DlgButton* channelButton = nullptr;
    Tzor_Button* channelListButton = nullptr;
    Tzor_Button* sendSail = nullptr;
    Tzor_Button* cancelSail = nullptr;
    Tzor_Button* sailLeft = nullptr;
    Tzor_Button* sailRight = nullptr;
    Tzor_Button* aim = nullptr;
    Tzor_Button* load = nullptr;
    Tzor_Button* previousAmmo = nullptr;
    Tzor_Button* nextAmmo = nullptr;
    TDask_Editor* elevationEdit = nullptr;
    // The crew information pop-up the window owns reads `hoverGroup` (1..5) for the crew group under the
    // pointer.
    // Pop-ups registered with the window manager by the window.
    TDask_ChannelPop* channelPop = nullptr;
    Tzor_PopForm* workerPop = nullptr;
    std::unique_ptr<TDask_TimeBar> loadingBar;

    // ---- animation ----
    uint8_t sailFrame = 1, windFrame = 1, flashFrame = 0;
    bool sendBlink = false;
    uint32_t frameStamp = 0, flashStamp = 0, blinkStamp = 0, hoverStamp = 0;
    bool flashRunning = false, popHover = false;
    uint16_t flashDelay = 100;
    int32_t hoverGroup = 0;

    // The partner the private-talk window offers first (the window's own talk target).
    int32_t talkTarget = 0;
};
