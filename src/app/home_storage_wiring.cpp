/*
 * Hooks portable service items into item use: using one tries to open its window, and the bag
 * closes only when that window opened. Wiring and unwiring share one registration name, which must
 * match.
 */
#include "app/home_storage_wiring.h"

#include <functional>
#include <string_view>

#include "base/global.h"
#include "trade/windows/jewel_box.h"
#include "featurewin/npc_services.h"
#include "trade/windows/portable_services.h"
#include "handlers/merge_lantern_messages.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"

void WireHomeStorage() {
    Tzor_ItemUse::Hooks().openFeature.Register("portable service", [](uint16_t item, int32_t slot) {
        if (OpenPortableService(item, slot, false))
            if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
    });
}

void UnwireHomeStorage() {
    Tzor_ItemUse::Hooks().openFeature.Unregister("portable service");
}
