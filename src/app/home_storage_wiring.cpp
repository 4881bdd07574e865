#include "app/home_storage_wiring.h"

#include <functional>
#include <string_view>

#include "base/global.h"
#include "trade/windows/jewel_box.h"
#include "featurewin/npc_services.h"
#include "trade/windows/portable_services.h"
#include "handlers/logistics_messages.h"
#include "handlers/merge_lantern_messages.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"

namespace {

std::function<void(std::string_view, uint16_t, int32_t)>& HomeStoragePreviousUse() {
    static std::function<void(std::string_view, uint16_t, int32_t)> previous;
    return previous;
}

}  // namespace

void WireHomeStorage() {
    ThePortableServiceHooks().setAuthorisationMode = [](uint8_t mode) { TheLogisticsState().listMode = mode; };

    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    HomeStoragePreviousUse() = use.openFeature.Function();
    use.openFeature = [](std::string_view what, uint16_t item, int32_t slot) {
        if (what == "portable service") {
            if (OpenPortableService(item, slot, false))
                if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
            return;
        }
        if (HomeStoragePreviousUse()) HomeStoragePreviousUse()(what, item, slot);
    };
}

void UnwireHomeStorage() {
    Tzor_ItemUse::Hooks().openFeature = HomeStoragePreviousUse();
    HomeStoragePreviousUse() = nullptr;
    ThePortableServiceHooks() = PortableServiceHooks{};
}
