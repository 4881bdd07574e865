#include "app/shipyard_windows_wiring.h"

#include <functional>
#include <string>

#include "account/zor_textinput.h"
#include "base/global.h"
#include "handlers/helpers.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/do_ship_item.h"
#include "sea/windows/sea_supply.h"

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
}

void UnwireShipyardWindows() {
    // The building panel and the ship item window go with the game stage.
    if (auto* item = find<TDask_DoShipItem>()) item->Close();
    if (auto* panel = find<TDask_BuildStock>()) panel->Close();
    if (auto* w = find<TDask_SeaSupply>()) w->Close();
    if (auto* w = find<TDask_DoNewBoat>()) w->Close();
    TDask_Editor::seaSupplyCurrentField = nullptr;
    TDask_Editor::seaSupplyCheckField = nullptr;
    TheShipyardWindowHooks() = ShipyardWindowHooks{};
}
