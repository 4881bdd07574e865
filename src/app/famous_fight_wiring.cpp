#include "app/famous_fight_wiring.h"

#include "app/service_open_chain.h"
#include "base/global.h"
#include "features/events/event_lobby.h"
#include "featurewin/npc_services.h"
#include "featurewin/rald_famousbuy.h"
#include "featurewin/rald_famousfight.h"
#include "hud/zor_commandform.h"
#include "media/mainrole.h"
#include "platform/surface.h"
#include "ui/form_instance.h"

namespace {

ServiceOpenLink otherOpen;
ServiceIsOpenLink otherIsOpen;

}  // namespace

void WireFamousFight() {
    EventLobbyHooks& lobby = TheEventLobbyHooks();
    lobby.refreshMatch = [] { Trald_FamousFight::OpenMatch(); };
    // The match is over on the server's word: the window still says goodbye the way its leave button does.
    lobby.closeMatch = [] {
        if (auto* w = find<Trald_FamousFight>()) w->Leave();
    };
    Tzor_CommandForm::services.famousFightOpen = [] { return find<Trald_FamousFight>() != nullptr; };
    TheFamousWindowHooks().drawFigure = [](uint16_t figure, int32_t x, int32_t y, int32_t frame) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 1, figure);
    };
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Wire(h.open, [](ServiceWindow w, int32_t arg) {
        if (w == ServiceWindow::WarChestShop) return FormInstance<Trald_Famous_BuyItem>().Open();
        if (w == ServiceWindow::FighterHire) return FormInstance<Trald_FamousSelNpc>().Open();
        otherOpen.Next(w, arg);
    });
    otherIsOpen.Wire(h.isOpen, [](ServiceWindow w) {
        if (w == ServiceWindow::WarChestShop) return find<Trald_Famous_BuyItem>() != nullptr;
        if (w == ServiceWindow::FighterHire) return find<Trald_FamousSelNpc>() != nullptr;
        return otherIsOpen.Next(w);
    });
}

void UnwireFamousFight() {
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Unwire(h.open);
    otherIsOpen.Unwire(h.isOpen);
    TheFamousWindowHooks().drawFigure = nullptr;
    Tzor_CommandForm::services.famousFightOpen = nullptr;
    EventLobbyHooks& lobby = TheEventLobbyHooks();
    lobby.refreshMatch = nullptr;
    lobby.closeMatch = nullptr;
}
