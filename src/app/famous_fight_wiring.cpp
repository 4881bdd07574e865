/*
 * Hands the command form a test for the fight window and registers two more windows with the
 * openers, each as a pair: one callable opens the window, the other reports whether its object
 * exists.
 */
#include "app/famous_fight_wiring.h"

#include "base/global.h"
#include "events/windows/rald_famousbuy.h"
#include "events/windows/rald_famousfight.h"
#include "hud/zor_commandform.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

void WireFamousFight() {
    Tzor_CommandForm::services.famousFightOpen = [] { return find<Trald_FamousFight>() != nullptr; };
    WindowOpeners& openers = TheWindowOpeners();
    // The opener's number is ignored, so any value opens the same window.
    openers.Register(ServiceWindow::WarChestShop, [](int32_t) { FormInstance<Trald_Famous_BuyItem>().Open(); },
                     [] { return find<Trald_Famous_BuyItem>() != nullptr; });
    openers.Register(ServiceWindow::FighterHire, [](int32_t) { FormInstance<Trald_FamousSelNpc>().Open(); },
                     [] { return find<Trald_FamousSelNpc>() != nullptr; });
}

void UnwireFamousFight() {
    TheWindowOpeners().Unregister({ServiceWindow::WarChestShop, ServiceWindow::FighterHire});
    Tzor_CommandForm::services.famousFightOpen = nullptr;
}
