#include "app/home_storage_wiring.h"

#include <functional>
#include <string_view>

#include "base/global.h"
#include "featurewin/jewel_box.h"
#include "featurewin/npc_services.h"
#include "featurewin/portable_services.h"
#include "handlers/logistics_messages.h"
#include "handlers/merge_lantern_messages.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"

void WireHomeStorage() {
    MergeLanternHooks& box = TheMergeLanternHooks();
    box.treasureBoxOpen = [] { return find<Tmirv_JewelBox>() != nullptr; };
    box.showTreasureBox = [](std::string_view contents) { FormInstance<Tmirv_JewelBox>().Open(contents); };
    box.closeTreasureBox = [] {
        if (auto* w = find<Tmirv_JewelBox>()) w->Close();
    };

    ThePortableServiceHooks().setAuthorisationMode = [](uint8_t mode) { TheLogisticsState().listMode = mode; };

    Tzor_ItemUse::Hooks().openFeature.Register("portable service", [](uint16_t item, int32_t slot) {
        if (OpenPortableService(item, slot, false))
            if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
    });
}

void UnwireHomeStorage() {
    Tzor_ItemUse::Hooks().openFeature.Unregister("portable service");
    ThePortableServiceHooks() = PortableServiceHooks{};
    MergeLanternHooks& box = TheMergeLanternHooks();
    box.treasureBoxOpen = nullptr;
    box.showTreasureBox = nullptr;
    box.closeTreasureBox = nullptr;
}
