/*
 * Connects three window openers to the system command panel, and the card collection also to the
 * bag's item use, where it is registered under a feature name; unwiring empties the same slots.
 */
#include "app/card_gift_wiring.h"

#include <functional>
#include <string_view>

#include "base/global.h"
#include "events/windows/card_collection.h"
#include "events/windows/item_exchange.h"
#include "handlers/bulletins.h"
#include "hud/zor_commandform_system.h"
#include "player/item_use_frame.h"

namespace {

void OpenCardCollection() { TCard_System::Open(); }

}  // namespace

void WireCardGift() {
    SystemCommandServices& commands = TheSystemCommandServices();
    commands.openItemExchange = OpenItemExchange;
    commands.openDailyGift = OpenDailyGiftWindow;
    commands.openCardCollection = OpenCardCollection;
    // The name is the key Unregister needs later, so both have to match. The item's two arguments
    // are ignored.
    Tzor_ItemUse::Hooks().openFeature.Register("TCard_System", [](uint16_t, int32_t) { OpenCardCollection(); });
}

void UnwireCardGift() {
    SystemCommandServices& commands = TheSystemCommandServices();
    commands.openItemExchange = nullptr;
    commands.openDailyGift = nullptr;
    commands.openCardCollection = nullptr;
    Tzor_ItemUse::Hooks().openFeature.Unregister("TCard_System");
}
