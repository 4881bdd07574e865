#include "app/world_map_wiring.h"

#include "artwin/fyx_faceoffform.h"
#include "base/filelog.h"
#include "base/global.h"
#include "features/world/pick_actions.h"
#include "features/world/prison_list.h"
#include "featurewin/fyx_purelistform.h"
#include "featurewin/npc_services.h"
#include "hud/bolk_mapform.h"
#include "hud/zor_commandform.h"
#include "itemwin/zor_itemform.h"
#include "player/rule_tables.h"
#include "sea/windows/vosk_mapform.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/prison_maps.h"
#include "world/window_openers.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

void WmwHide(Tzor_GrBasic* w) {
    if (!w || !w->visible) return;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, w);
        m->QueueHide(w);
    } else {
        w->visible = false;
    }
}

}  // namespace

void HideJailAndFaceWindows() {
    WmwHide(find<Tfyx_PureListForm>());
    WmwHide(find<Tfyx_FaceOffForm>());
}

void WireWorldMap() {
    // The region map marks the end of the own walk.
    TBolk_MapForm::Hooks().walkDestination = [] {
        const auto* men = find<Tzor_ManManager>();
        if (!men || men->pathIndex < 0) return MapPlace{};
        return MapPlace{TVosk_MapForm::OwnPlace().map, men->pathTargetX, men->pathTargetY};
    };

    // Pointers 59 and 102 away from any world object place a snowman or a sand castle.
    TheWorldObjectHooks().placeAtPointer = [](int32_t kind) {
        if (kind == 4) return pick::PlaceSnowman();
        if (kind == 6) return pick::PlaceSandCastle();
        LogInfo("world object kind " + std::to_string(kind) + ": nothing is placed at the pointer");
    };
    Tzor_ItemForm::Hooks().isPrisonMap = IsPrisonMap;
    // The jailer's services make the prisoner list in their list mode; the list keeps the jail they ask
    // for, which a rescue's result asks for again.
    TheWindowOpeners().Register(ServiceWindow::JailList,
                                [](int32_t mode) { FormInstance<Tfyx_PureListForm>().mode = static_cast<uint8_t>(mode); });
    TheServiceHooks().prisonMapOfSect = [](int32_t region) {
        const uint16_t map = prisonlist::JailRequestMap(static_cast<uint8_t>(region));
        if (auto* list = find<Tfyx_PureListForm>()) list->prisonNumber = map;
        return map;
    };
}

void UnwireWorldMap() {
    TBolk_MapForm::Hooks().walkDestination = nullptr;
    TheWorldObjectHooks().placeAtPointer = nullptr;
    Tzor_ItemForm::Hooks().isPrisonMap = nullptr;
    TheServiceHooks().prisonMapOfSect = nullptr;
    TheWindowOpeners().Unregister({ServiceWindow::JailList});
}

