#include "app/shipyard_windows_wiring.h"

#include "account/zor_textinput.h"
#include "base/global.h"
#include "features/sea/ship_control.h"
#include "featurewin/do_new_boat.h"
#include "featurewin/sea_supply.h"
#include "handlers/helpers.h"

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
}

void UnwireShipyardWindows() {
    if (auto* w = find<TDask_SeaSupply>()) w->Close();
    if (auto* w = find<TDask_DoNewBoat>()) w->Close();
    TDask_Editor::seaSupplyCurrentField = nullptr;
    TDask_Editor::seaSupplyCheckField = nullptr;
    TheShipControlHooks().openSupplyWindow = nullptr;
    TheShipyardWindowHooks() = ShipyardWindowHooks{};
}
