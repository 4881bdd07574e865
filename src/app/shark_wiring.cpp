#include "app/shark_wiring.h"

#include <functional>
#include <string>

#include "account/list_actions.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/npc_services.h"
#include "hud/dask_notepop.h"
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

namespace {

struct Previous {
    std::function<void(ServiceWindow, int32_t)> open;
    std::function<int64_t(ServiceFact)> fact;
    std::function<void(std::string_view, uint16_t, int32_t)> openFeature;
    std::function<bool()> sparRoomOpen;
};
Previous& Before() {
    static Previous p;
    return p;
}

// The race room or its table window is on the screen.
bool RaceWindowOpen() {
    const auto* room = find<TBolk_SharkRaceMenu>();
    return room && (room->visible || (room->table && room->table->visible));
}

void OpenSharkWindow(ServiceWindow w, int32_t arg) {
    if (w == ServiceWindow::SharkMenu) {
        TBolk_SharkMenu& menu = FormInstance<TBolk_SharkMenu>();
        if (TheSharkRecord().Id() != 0) menu.Show();
        else notices::Notice("你没有鲨鱼了！"_gbk);
        return;
    }
    if (w == ServiceWindow::SharkRace) return FormInstance<TBolk_SharkRaceMenu>().Show();
    if (Before().open) Before().open(w, arg);
}

int64_t SharkFact(ServiceFact f) {
    if (f == ServiceFact::SharkPresent) return TheSharkRecord().Id() != 0;
    if (f == ServiceFact::SharkSatiety) return TheSharkRecord().Byte(SharkRecord::SatietyAt);
    return Before().fact ? Before().fact(f) : 0;
}

}  // namespace

void WireSharks() {
    ServiceHooks& s = TheServiceHooks();
    Before().open = s.open.Function();
    Before().fact = s.fact.Function();
    s.open = OpenSharkWindow;
    s.fact = SharkFact;
    ShortcutUse().sharkRaceOpen = RaceWindowOpen;
    TheListActionHooks().sharkRaceMenuVisible = RaceWindowOpen;
    // No spar invitation goes out from the race room either.
    Before().sparRoomOpen = TDask_NotePop::sparRoomOpen.Function();
    TDask_NotePop::sparRoomOpen = [] { return RaceWindowOpen() || (Before().sparRoomOpen && Before().sparRoomOpen()); };
    TheGuardianWindowHooks().drawFigure = [](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 1, figure);
    };
    ItemUseHooks& items = Tzor_ItemUse::Hooks();
    Before().openFeature = items.openFeature.Function();
    items.openFeature = [](std::string_view what, uint16_t item, int32_t slot) {
        if (what == "guardian god") return void(OpenGuardianForItem(item));
        if (Before().openFeature) Before().openFeature(what, item, slot);
    };
}

void UnwireSharks() {
    ServiceHooks& s = TheServiceHooks();
    s.open = Before().open;
    s.fact = Before().fact;
    Tzor_ItemUse::Hooks().openFeature = Before().openFeature;
    TDask_NotePop::sparRoomOpen = Before().sparRoomOpen;
    Before() = {};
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
