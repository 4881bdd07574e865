/*
 * Carries a channel choice made on a ship panel to the places that need it. A press on the button
 * computes the next index, stores it with its caption, copies both to the control panel's button
 * and moves the focus to the owner's chat line. The pop-up instead passes the clicked row number,
 * which is the channel index, to the owning panel's SelectChannel.
 */
#include "sea/windows/ship_channel.h"

#include "base/global.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ferry_panel.h"
#include "hud/zor_controlform.h"

namespace {

// The channel choice reaches the panel the button stands on.
void ShipChannelOf(ShipPanelKind owner, int32_t channel) {
    // The panel is looked up at each click, so a choice made after it has gone is dropped.
    switch (owner) {
        case ShipPanelKind::Control:
            if (auto* w = find<TDask_CtrlBoat>()) w->SelectChannel(channel);
            return;
        case ShipPanelKind::Building:
            if (auto* panel = find<TDask_BuildStock>()) panel->SelectChannel(channel);
            return;
        case ShipPanelKind::Ferry:
            if (auto* ferry = find<TDask_BoatMenuTemp>()) ferry->SelectChannel(channel);
            return;
    }
}

// Only the control and building panels have a chat line focused here; for the ferry nothing
// happens.
void ShipChannelFocus(ShipPanelKind owner) {
    if (owner == ShipPanelKind::Control) {
        if (auto* w = find<TDask_CtrlBoat>()) w->FocusChatLine();
        return;
    }
    if (auto* panel = find<TDask_BuildStock>(); panel && owner == ShipPanelKind::Building) panel->FocusChat();
}

void ShipChannelBuildStrip() {
    if (auto* panel = find<TDask_BuildStock>()) panel->HideStrip2ForSmallShip();
}

}  // namespace

TDask_DlgButton::TDask_DlgButton(Tzor_GrBasic* parent, ShipPanelKind owner) : Tzor_DlgButton(parent), owner(owner) {}

// Without a control panel or its button the present channel and caption stay.
void TDask_DlgButton::CopyFromPanel() {
    const auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->channelButton) return;
    channel = panel->channelButton->channel;
    SetCaption(panel->channelButton->caption);
}

void TDask_DlgButton::SetChannel(int32_t index) {
    // An index outside the name table becomes channel 0, which also keeps the lookup below in
    // range.
    if (index < 0 || index >= NameCount) index = 0;
    channel = index;
    SetCaption(names[static_cast<size_t>(index)]);
    if (auto* panel = find<Tzor_ControlForm>(); panel && panel->channelButton) {
        panel->channelButton->channel = index;
        panel->channelButton->SetCaption(caption);
    }
}

int32_t TDask_DlgButton::NextChannel(int32_t index, bool gameMaster) {
    const int32_t next = index + 1;
    // From 6 an ordinary player gets 7, above the limit 6, and so returns to 0; a game master gets
    // 7 and returns to 0 on the next press.
    return next > (gameMaster ? 7 : 6) || next < 0 ? 0 : next;
}

void TDask_DlgButton::MouseDown(uint8_t, int32_t, int32_t) {
    // An unset hook counts as not being a game master.
    const bool master = services.gameMaster && services.gameMaster();
    SetChannel(NextChannel(channel, master));
    ShipChannelFocus(owner);
    ShipChannelBuildStrip();
}

TDask_ChannelPop::TDask_ChannelPop(ShipPanelKind owner) : owner(owner) {
    if (owner == ShipPanelKind::Building) SetBounds(152, 322, width, height);
    else SetBounds(140, 406, width, height);
}

// Rows follow one another without a gap: row 2 runs from top + 50 to top + 68.
UiRect TDask_ChannelPop::ShipRowRect(int32_t k) const {
    return {left + 12, top + 14 + 18 * k, left + 76, top + 32 + 18 * k};
}

int32_t TDask_ChannelPop::ShipRowCount() const { return HandOverList() ? 3 : 8; }

int32_t TDask_ChannelPop::ShipRowAt(int32_t x, int32_t y) const {
    for (int32_t k = 0; k < ShipRowCount(); ++k)
        if (ShipRowRect(k).Holds(x, y)) return k;
    return -1;
}

void TDask_ChannelPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = ShipRowAt(x, y);
    if (row >= 0) ShipChannelOf(owner, row);
    // This runs even when the click met no row.
    ShipChannelBuildStrip();
}
