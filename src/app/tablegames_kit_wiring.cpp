#include "app/tablegames_kit_wiring.h"

#include "base/global.h"
#include "features/tablegames/bolk_unit.h"
#include "itemwin/zor_iteminfoform.h"
#include "ui/zor_menuhandler.h"

void WireTableGamesKit() {
    TheBolkKitHooks().showItemTip = [](uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y,
                                       int32_t price) {
        if (auto* tip = find<Tzor_ItemInfoForm>()) tip->ShowItem(item, value, uses, x, y, price);
    };
}

void UnwireTableGamesKit() {
    TheBolkKitHooks().showItemTip = nullptr;
    // The hint pop-up lives until the game windows go; it is made on first use, so it may not exist.
    if (auto* hint = find<TBolk_ShowHint>()) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(hint);
        destroy<TBolk_ShowHint>();
    }
}
