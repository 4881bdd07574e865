/*
 * Registers openers for the shark menu and the shark race, plus the item-use feature that opens
 * the guardian window. Unwiring withdraws those entries before it destroys the windows, so no
 * registered opener can create one again afterwards.
 */
#include "app/shark_wiring.h"

#include <functional>
#include <string>

#include "account/list_actions.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/shortcut_use.h"
#include "media/mainrole.h"
#include "pets/windows/bolk_sharkmenu.h"
#include "pets/windows/bolk_sharkpoint.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/bolk_smallmenu.h"
#include "pets/windows/rald_godangel.h"
#include "platform/surface.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

namespace {

void OpenSharkMenu(int32_t) {
    TBolk_SharkMenu& menu = FormInstance<TBolk_SharkMenu>();
    // Id 0 means the player has no shark: the menu instance is still obtained, but only a notice
    // appears.
    if (TheSharkRecord().Id() != 0) menu.Show();
    else notices::Notice("你没有鲨鱼了！"_gbk);
}

}  // namespace

void WireSharks() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::SharkMenu, OpenSharkMenu);
    openers.Register(ServiceWindow::SharkRace, [](int32_t) { FormInstance<TBolk_SharkRaceMenu>().Show(); });
    Tzor_ItemUse::Hooks().openFeature.Register("guardian god", [](uint16_t item, int32_t) { OpenGuardianForItem(item); });
}

void UnwireSharks() {
    TheWindowOpeners().Unregister({ServiceWindow::SharkMenu, ServiceWindow::SharkRace});
    // The key must match the one used in WireSharks, or the entry stays registered.
    Tzor_ItemUse::Hooks().openFeature.Unregister("guardian god");
    destroy<TBolk_SharkPoint>();
    destroy<TBolk_SharkMenu>();
    destroy<TBolk_SharkRaceMenu>();
    destroy<TRald_God_Angel_Point>();
    destroy<TRald_God_Angel>();
    TheSharkRecord() = {};
}
