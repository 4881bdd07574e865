#include "app/famous_fight_wiring.h"

#include "base/global.h"
#include "features/events/event_lobby.h"
#include "featurewin/rald_famousbuy.h"
#include "featurewin/rald_famousfight.h"
#include "hud/zor_commandform.h"
#include "media/mainrole.h"
#include "platform/surface.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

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
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::WarChestShop, [](int32_t) { FormInstance<Trald_Famous_BuyItem>().Open(); },
                     [] { return find<Trald_Famous_BuyItem>() != nullptr; });
    openers.Register(ServiceWindow::FighterHire, [](int32_t) { FormInstance<Trald_FamousSelNpc>().Open(); },
                     [] { return find<Trald_FamousSelNpc>() != nullptr; });
}

void UnwireFamousFight() {
    TheWindowOpeners().Unregister({ServiceWindow::WarChestShop, ServiceWindow::FighterHire});
    TheFamousWindowHooks().drawFigure = nullptr;
    Tzor_CommandForm::services.famousFightOpen = nullptr;
    EventLobbyHooks& lobby = TheEventLobbyHooks();
    lobby.refreshMatch = nullptr;
    lobby.closeMatch = nullptr;
}
