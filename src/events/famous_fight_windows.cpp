/*
 * Registers an opener and an is-open test for each of two war-chest windows, and removes both
 * again on detach.
 */
#include "events/famous_fight_windows.h"

#include "base/global.h"
#include "events/windows/rald_famousbuy.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

void AttachFamousFightWindows() {
    WindowOpeners& openers = TheWindowOpeners();
    // The opener ignores its number argument. The second function only looks for an instance, so
    // asking whether the window is open never creates it.
    openers.Register(ServiceWindow::WarChestShop, [](int32_t) { FormInstance<Trald_Famous_BuyItem>().Open(); },
                     [] { return find<Trald_Famous_BuyItem>() != nullptr; });
    openers.Register(ServiceWindow::FighterHire, [](int32_t) { FormInstance<Trald_FamousSelNpc>().Open(); },
                     [] { return find<Trald_FamousSelNpc>() != nullptr; });
}

void DetachFamousFightWindows() {
    TheWindowOpeners().Unregister({ServiceWindow::WarChestShop, ServiceWindow::FighterHire});
}
