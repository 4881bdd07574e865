/*
 * Lets the text editors reach the supply window through two static callbacks, which look the
 * window up on every call and so cope with its absence. Detaching closes the windows before it
 * clears the callbacks.
 */
#include "sea/windows/shipyard_windows_session.h"

#include "account/zor_textinput.h"
#include "base/global.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/do_ship_item.h"
#include "sea/windows/sea_supply.h"

void AttachShipyardWindows() {
    TDask_Editor::seaSupplyCurrentField = []() -> int32_t* {
        auto* w = find<TDask_SeaSupply>();
        // Points into the window itself, so it must not be kept beyond the window's life.
        return w ? &w->editingRow : nullptr;
    };
    TDask_Editor::seaSupplyCheckField = [](int32_t row) {
        if (auto* w = find<TDask_SeaSupply>()) w->ValidateRow(row);
    };
}

void DetachShipyardWindows() {
    if (auto* item = find<TDask_DoShipItem>()) item->Close();
    if (auto* panel = find<TDask_BuildStock>()) panel->Close();
    if (auto* w = find<TDask_SeaSupply>()) w->Close();
    if (auto* w = find<TDask_DoNewBoat>()) w->Close();
    TDask_Editor::seaSupplyCurrentField = nullptr;
    TDask_Editor::seaSupplyCheckField = nullptr;
}
