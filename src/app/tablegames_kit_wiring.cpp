#include "app/tablegames_kit_wiring.h"

#include "base/global.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_commandform_rules.h"
#include "features/tablegames/bolk_unit.h"
#include "itemwin/zor_iteminfoform.h"
#include "ui/zor_menuhandler.h"

void WireTableGamesKit() {
    TheBolkKitHooks().showItemTip = [](uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y,
                                       int32_t price) {
        if (auto* tip = find<Tzor_ItemInfoForm>()) tip->ShowItem(item, value, uses, x, y, price);
    };
    // The command panel's hall command: the pointer's action is kept before the kind pop-up shows.
    TheSocialCommandServices().openWindow.Register("TDask_CasinoMenu", [](int32_t mode) {
        KeepHallPointer();
        TDask_CasinoMenu::Open(static_cast<uint8_t>(mode));
    });
    TheSocialCommandServices().windowExists.Register("TDask_Casino", [] { return find<TDask_Casino>() != nullptr; });
}

void UnwireTableGamesKit() {
    TheBolkKitHooks().showItemTip = nullptr;
    TheSocialCommandServices().openWindow.Unregister("TDask_CasinoMenu");
    TheSocialCommandServices().windowExists.Unregister("TDask_Casino");
    // The hint pop-up lives until the game windows go; it is made on first use, so it may not exist.
    if (auto* hint = find<TBolk_ShowHint>()) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(hint);
        destroy<TBolk_ShowHint>();
    }
}
