#include "app/shipyard_windows_wiring.h"

#include <functional>
#include <string>

#include "account/zor_textinput.h"
#include "base/global.h"
#include "features/sea/ship_control.h"
#include "features/sea/build_ship.h"
#include "featurewin/build_stock.h"
#include "featurewin/do_new_boat.h"
#include "featurewin/do_ship_item.h"
#include "featurewin/sea_supply.h"
#include "featurewin/ship_channel.h"
#include "handlers/helpers.h"
#include "ui/form_instance.h"

void WireShipyardWindows() {
    ShipyardWindowHooks& yard = TheShipyardWindowHooks();
    yard.acceptableName = [](const std::string& text) { return IsAcceptableName(text); };

    // Sub-codes 33 (in port) and 73 of the ship control window open the supply window.
    TheShipControlHooks().openSupplyWindow = [](uint8_t mode, std::string_view payload) {
        TDask_SeaSupply::OpenWindow(mode, payload);
    };
    // The supply window's editors: the row clicked last, and the check of the row left.
    TDask_Editor::seaSupplyCurrentField = []() -> int32_t* {
        auto* w = find<TDask_SeaSupply>();
        return w ? &w->editingRow : nullptr;
    };
    TDask_Editor::seaSupplyCheckField = [](int32_t row) {
        if (auto* w = find<TDask_SeaSupply>()) w->ValidateRow(row);
    };
    WireBuildingPanel();
}

void WireBuildingPanel() {
    BuildShipHooks& build = TheBuildShipHooks();
    build.openPanel = [] { TDask_BuildStock::OpenPanel(); };
    build.closePanel = [] {
        if (auto* panel = find<TDask_BuildStock>()) panel->Close();
        if (auto* item = find<TDask_DoShipItem>()) item->Close();
    };
    build.openItemWindow = [] { FormInstance<TDask_DoShipItem>().Open(); };
    build.showPartButtons = [] {
        if (auto* panel = find<TDask_BuildStock>()) panel->ShowPartButtons();
    };
    build.startJobBar = [](uint8_t place) {
        if (auto* panel = find<TDask_BuildStock>()) panel->StartJobBar(place);
    };
    build.freeJobBar = [](uint8_t place) {
        if (auto* panel = find<TDask_BuildStock>()) panel->FreeJobBar(place);
    };

    ShipChannelHooks& channel = TheShipChannelHooks();
    channel.buildingFocusChatLine = [] {
        if (auto* panel = find<TDask_BuildStock>()) panel->FocusChat();
    };
    channel.buildingSelectChannel = [](int32_t index) {
        if (auto* panel = find<TDask_BuildStock>()) panel->SelectChannel(index);
    };
    channel.hideBuildStrip2 = [] {
        if (auto* panel = find<TDask_BuildStock>()) panel->HideStrip2ForSmallShip();
    };

}

void UnwireBuildingPanel() {
    if (auto* item = find<TDask_DoShipItem>()) item->Close();
    if (auto* panel = find<TDask_BuildStock>()) panel->Close();
    BuildShipHooks& build = TheBuildShipHooks();
    build.openPanel = nullptr;
    build.closePanel = nullptr;
    build.openItemWindow = nullptr;
    build.showPartButtons = nullptr;
    build.startJobBar = nullptr;
    build.freeJobBar = nullptr;
    ShipChannelHooks& channel = TheShipChannelHooks();
    channel.buildingFocusChatLine = nullptr;
    channel.buildingSelectChannel = nullptr;
    channel.hideBuildStrip2 = nullptr;
}

void UnwireShipyardWindows() {
    UnwireBuildingPanel();
    if (auto* w = find<TDask_SeaSupply>()) w->Close();
    if (auto* w = find<TDask_DoNewBoat>()) w->Close();
    TDask_Editor::seaSupplyCurrentField = nullptr;
    TDask_Editor::seaSupplyCheckField = nullptr;
    TheShipControlHooks().openSupplyWindow = nullptr;
    TheShipyardWindowHooks() = ShipyardWindowHooks{};
}
