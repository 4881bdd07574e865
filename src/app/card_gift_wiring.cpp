#include "app/card_gift_wiring.h"

#include <functional>
#include <string_view>

#include "base/global.h"
#include "features/events/stage_events.h"
#include "events/windows/card_collection.h"
#include "events/windows/daily_gift.h"
#include "events/windows/item_exchange.h"
#include "handlers/bulletins.h"
#include "hud/zor_commandform_system.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"

namespace {


void OpenDailyGiftWindow() { FormInstance<TDay_Login>().ShowWindow(); }

void OpenCardCollection() { TCard_System::Open(); }

// The stage's switch 10 off and its counter 5 above 0: the server offers the gift window.
bool DailyGiftDue() {
    const auto* events = find<StageEvents>();
    return events && !events->TestEventFlag(10) && events->FindEventEntry(5).value > 0;
}

}  // namespace

void WireCardGift() {
    SystemCommandServices& commands = TheSystemCommandServices();
    commands.openItemExchange = OpenItemExchange;
    commands.openDailyGift = OpenDailyGiftWindow;
    commands.openCardCollection = OpenCardCollection;
    BulletinHooks& bulletins = TheBulletinHooks();
    bulletins.openDailyGift = OpenDailyGiftWindow;
    bulletins.dailyGiftDue = DailyGiftDue;
    Tzor_ItemUse::Hooks().openFeature.Register("TCard_System", [](uint16_t, int32_t) { OpenCardCollection(); });
}

void UnwireCardGift() {
    SystemCommandServices& commands = TheSystemCommandServices();
    commands.openItemExchange = nullptr;
    commands.openDailyGift = nullptr;
    commands.openCardCollection = nullptr;
    BulletinHooks& bulletins = TheBulletinHooks();
    bulletins.openDailyGift = nullptr;
    bulletins.dailyGiftDue = nullptr;
    Tzor_ItemUse::Hooks().openFeature.Unregister("TCard_System");
}
