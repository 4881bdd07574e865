#pragma once
// The channel button and channel pop-up of the ship panels (the ship-building panel, the ship control
// window and the ferry panel), which stand in for the control panel's chat line while they are shown.
// Both keep the control panel's channel button in step, so that the line sent through the hidden panel
// goes to the channel chosen here.
#include <cstdint>

#include "base/hook.h"
#include "hud/zor_channelpop.h"
#include "ui/zor_dlgbutton.h"

// The panels a pop-up belongs to.
enum class ShipPanelKind : uint8_t { Building = 1, Control = 2, Ferry = 3 };

// The channel button of a ship panel: each press moves to the next channel.
class TDask_DlgButton : public Tzor_DlgButton {
public:
    TDask_DlgButton(Tzor_GrBasic* parent, ShipPanelKind owner);
    // Takes the control panel's channel index and caption.
    void CopyFromPanel();
    // Index and caption, and the control panel's button the same.
    void SetChannel(int32_t index);
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The channel after `index`: 0..6, or 0..7 for a game master.
    static int32_t NextChannel(int32_t index, bool gameMaster);

    ShipPanelKind owner;
};

// The channel pop-up of a ship panel: 8 rows of 64 x 18 (3 in the hand-over mode off maps 17334..17336).
class TDask_ChannelPop : public Tzor_ChannelPop {
public:
    explicit TDask_ChannelPop(ShipPanelKind owner);
    // Row k (from 0) on the screen.
    UiRect ShipRowRect(int32_t k) const;
    // Rows offered now.
    int32_t ShipRowCount() const;
    // The row under a screen point, -1 for none.
    int32_t ShipRowAt(int32_t x, int32_t y) const;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    ShipPanelKind owner;
};
