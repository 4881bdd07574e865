/*
 * Lets the player of a ship panel pick a chat channel, by clicking a button that steps to the next
 * channel or by choosing a row of a pop-up list. Both carry an owner kind, which the helpers use
 * to reach the control boat window directly or the other panels through shared hooks. The button
 * also keeps the channel button of Tzor_ControlForm in step with itself.
 */
#include "featurewin/ship_channel.h"

#include "base/global.h"
#include "featurewin/dask_ctrlboat.h"
#include "hud/zor_controlform.h"

// One shared set, made on first use and returned by reference, so a hook stored by a caller is the
// one the helpers call. The helpers skip an empty hook.
ShipChannelHooks& TheShipChannelHooks() {
    static ShipChannelHooks hooks;
    return hooks;
}

namespace {

// Channel choices of the panels that live elsewhere (the ship-building and the ferry panels).
void ShipChannelOf(ShipPanelKind owner, int32_t channel) {
    if (owner == ShipPanelKind::Control) {
        if (auto* w = find<TDask_CtrlBoat>()) w->SelectChannel(channel);
        return;
    }
    ShipChannelHooks& h = TheShipChannelHooks();
    if (owner == ShipPanelKind::Building && h.buildingSelectChannel) h.buildingSelectChannel(channel);
    if (owner == ShipPanelKind::Ferry && h.ferrySelectChannel) h.ferrySelectChannel(channel);
}

void ShipChannelFocus(ShipPanelKind owner) {
    if (owner == ShipPanelKind::Control) {
        if (auto* w = find<TDask_CtrlBoat>()) w->FocusChatLine();
        return;
    }
    // Only Control and Building owners move the focus; for Ferry nothing happens.
    if (auto& focus = TheShipChannelHooks().buildingFocusChatLine; owner == ShipPanelKind::Building && focus) focus();
}

void ShipChannelBuildStrip() {
    if (auto& hide = TheShipChannelHooks().hideBuildStrip2; hide) hide();
}

}  // namespace

TDask_DlgButton::TDask_DlgButton(Tzor_GrBasic* parent, ShipPanelKind owner) : Tzor_DlgButton(parent), owner(owner) {}

void TDask_DlgButton::CopyFromPanel() {
    const auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->channelButton) return;
    channel = panel->channelButton->channel;
    SetCaption(panel->channelButton->caption);
}

void TDask_DlgButton::SetChannel(int32_t index) {
    // An index outside the name table becomes 0 before it is used to read names.
    if (index < 0 || index >= NameCount) index = 0;
    channel = index;
    SetCaption(names[static_cast<size_t>(index)]);
    if (auto* panel = find<Tzor_ControlForm>(); panel && panel->channelButton) {
        panel->channelButton->channel = index;
        panel->channelButton->SetCaption(caption);
    }
}

int32_t TDask_DlgButton::NextChannel(int32_t index, bool gameMaster) {
    // From 6 a game master goes on to 7, while others wrap to 0; from 7 both wrap to 0.
    const int32_t next = index + 1;
    return next > (gameMaster ? 7 : 6) || next < 0 ? 0 : next;
}

void TDask_DlgButton::MouseDown(uint8_t, int32_t, int32_t) {
    const bool master = services.gameMaster && services.gameMaster();
    SetChannel(NextChannel(channel, master));
    ShipChannelFocus(owner);
    ShipChannelBuildStrip();
}

TDask_ChannelPop::TDask_ChannelPop(ShipPanelKind owner) : owner(owner) {
    if (owner == ShipPanelKind::Building) SetBounds(152, 322, width, height);
    else SetBounds(140, 406, width, height);
}

UiRect TDask_ChannelPop::ShipRowRect(int32_t k) const {
    // Rows are 18 high without gaps: row 2 spans top + 50 to top + 68.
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
    ShipChannelBuildStrip();
}
