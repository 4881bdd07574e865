#include "app/shark_wiring.h"

#include <functional>
#include <string>

#include "account/list_actions.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/shortcut_use.h"
#include "media/mainrole.h"
#include "petwin/bolk_sharkmenu.h"
#include "petwin/bolk_sharkpoint.h"
#include "petwin/bolk_sharkracemenu.h"
#include "petwin/bolk_sharkrecord.h"
#include "petwin/bolk_smallmenu.h"
#include "petwin/rald_godangel.h"
#include "platform/surface.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

namespace {

void OpenSharkMenu(int32_t) {
    TBolk_SharkMenu& menu = FormInstance<TBolk_SharkMenu>();
    if (TheSharkRecord().Id() != 0) menu.Show();
    else notices::Notice("你没有鲨鱼了！"_gbk);
}

}  // namespace

bool SharkRaceRoomOpen() {
    const auto* room = find<TBolk_SharkRaceMenu>();
    return room && (room->visible || (room->table && room->table->visible));
}

void WireSharks() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::SharkMenu, OpenSharkMenu);
    openers.Register(ServiceWindow::SharkRace, [](int32_t) { FormInstance<TBolk_SharkRaceMenu>().Show(); });
    ShortcutUse().sharkRaceOpen = SharkRaceRoomOpen;
    TheListActionHooks().sharkRaceMenuVisible = SharkRaceRoomOpen;
    TheGuardianWindowHooks().drawFigure = [](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 1, figure);
    };
    Tzor_ItemUse::Hooks().openFeature.Register("guardian god", [](uint16_t item, int32_t) { OpenGuardianForItem(item); });
}

void UnwireSharks() {
    TheWindowOpeners().Unregister({ServiceWindow::SharkMenu, ServiceWindow::SharkRace});
    Tzor_ItemUse::Hooks().openFeature.Unregister("guardian god");
    ShortcutUse().sharkRaceOpen = nullptr;
    TheListActionHooks().sharkRaceMenuVisible = nullptr;
    TheGuardianWindowHooks().drawFigure = nullptr;
    destroy<TBolk_SharkPoint>();
    destroy<TBolk_SharkMenu>();
    destroy<TBolk_SharkRaceMenu>();
    destroy<TRald_God_Angel_Point>();
    destroy<TRald_God_Angel>();
    TheSharkRecord() = {};
}
