#include "app/house_windows_wiring.h"

#include <string_view>

#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_homeatt.h"
#include "hud/zor_commandform_rules.h"
#include "player/item_use_frame.h"

void WireHouseWindows() {
    TheSocialCommandServices().openWindow.Register("Tmirv_homeAttForm", [](int32_t) { Tmirv_homeAttForm::Open(); });
    // The tax voucher asks for the own plots and marks the house tax list as paid with the voucher.
    Tzor_ItemUse::Hooks().openWindow.Register("house tax voucher", [](int32_t, const ItemClick&) {
        auto* home = find<Tmirv_homeHandle>();
        if (!home) return false;
        home->taxRequested = true;
        home->itemFlag = 1;
        return true;
    });
}

void UnwireHouseWindows() {
    Tzor_ItemUse::Hooks().openWindow.Unregister("house tax voucher");
    TheSocialCommandServices().openWindow.Unregister("Tmirv_homeAttForm");
}
