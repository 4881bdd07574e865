#include "app/shipyard_windows_wiring.h"

#include <functional>
#include <string>

#include "account/zor_textinput.h"
#include "base/global.h"
#include "sea/ship_control.h"
#include "sea/build_ship.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/do_ship_item.h"
#include "sea/windows/sea_supply.h"
#include "sea/windows/ship_channel.h"
#include "handlers/helpers.h"
#include "ui/form_instance.h"

void WireShipyardWindows() {
    ShipyardWindowHooks& yard = TheShipyardWindowHooks();
    yard.acceptableName = [](const std::string& text) { return IsAcceptableName(text); };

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
}

void UnwireShipyardWindows() {
    UnwireBuildingPanel();
    if (auto* w = find<TDask_SeaSupply>()) w->Close();
    if (auto* w = find<TDask_DoNewBoat>()) w->Close();
    TDask_Editor::seaSupplyCurrentField = nullptr;
    TDask_Editor::seaSupplyCheckField = nullptr;
    TheShipyardWindowHooks() = ShipyardWindowHooks{};
}
