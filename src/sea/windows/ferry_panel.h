#pragma once
// The bottom panel shown in the control panel's place while the own character rides a ferry: it looks
// like the ship control panel of an owned ship, with fixed figures and no ship commands, and keeps chat
// working: its chat line and channel button mirror those of the hidden control panel and send through it.
// The carriage manager's ferry hooks make it on boarding and free it on leaving (app/ wires them).
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_dlgbutton.h"
#include "ui/zor_menu.h"

class TDask_ChannelPop;
class TDask_WorkerPop;
class Tzor_AddButton;
class Tzor_Button;
class Tzor_Editor;

// The panel's chat channel button: each press moves to the next channel and the control panel's button
// follows.
class TDask_TempDlgButton : public Tzor_DlgButton {
public:
    using Tzor_DlgButton::Tzor_DlgButton;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The channel after `index`: 0..7 in turn, back to 0 past the last channel that has a name.
    int32_t NextChannel(int32_t index) const;
};

class TDask_BoatMenuTemp : public Tzor_Form {
public:
    static constexpr int32_t ChatMaxLength = 84;
    static constexpr uint32_t ZoneHoverMs = 400;
    static constexpr int32_t CommandCount = 8;

    // Builds the panel and its controls; the channel button copies the control panel's channel; both
    // pop-ups are registered with the window manager when there is one.
    TDask_BoatMenuTemp();
    // Unregisters and frees both pop-ups.
    ~TDask_BoatMenuTemp() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    void Focus();
    // Index and caption of the channel button; the control panel's button the same; index 1 opens the
    // private-partner input.
    void SelectChannel(int32_t index);
    void ShowChannelPop();
    // The chat line goes out through the control panel; the panel's line clears once it went.
    void EditorEnter();
    void EditorHistoryUp();
    void EditorHistoryDown();
    // The sea-zone name over the zone icon: the first hover waits 400 ms, later ones show at once.
    void HoverZoneIcon(int32_t px, int32_t py, uint32_t now);

    // The hint of command button n (1..8).
    static const std::string& CommandHint(int32_t n);

    int32_t barSheet = -1;    // "seaf45"
    int32_t labelSheet = -1;  // "seaf65" simplified, "seaf44" traditional
    int32_t iconSheet = -1;   // "seaf63"
    int32_t zoneIcon = -1;    // "seaf69"
    int32_t background = -1;  // "seaf37"
    std::array<Tzor_AddButton*, CommandCount> commandButtons{};
    Tzor_Editor* chatEditor = nullptr;
    Tzor_Button* channelPopButton = nullptr;
    TDask_ChannelPop* channelPop = nullptr;
    TDask_WorkerPop* infoPop = nullptr;
    TDask_TempDlgButton* channelButton = nullptr;
    uint8_t hoverSeen = 0;
    uint32_t hoverTime = 0;
    std::string zoneName;
};

// The panel's place-taking steps, which the carriage manager's ferry hooks run: the control panel hides,
// the panel is made, registered and focused; leaving frees it and shows the control panel again.
void OpenFerryPanel();
void CloseFerryPanel();
bool FerryPanelOpen();
