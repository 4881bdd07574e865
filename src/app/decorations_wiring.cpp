#include "app/decorations_wiring.h"

#include "base/global.h"
#include "featurewin/npc_services.h"
#include "handlers/merge_lantern_messages.h"
#include "handlers/training_owl_messages.h"
#include "trade/windows/mirv_importantmes.h"
#include "trade/windows/mirv_wishmsg.h"
#include "ui/form_instance.h"
#include "world/man_triple_effect.h"
#include "world/shows/map_decorations.h"
#include "world/window_openers.h"
#include "world/wish_lanterns.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// The NPC the head scene effect runs for, when it is a scene NPC.
Tzor_NPC* HeadEffectNpc() {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene || scene->EffectNpcs.empty()) return nullptr;
    return dynamic_cast<Tzor_NPC*>(scene->EffectNpcs.front());
}

int32_t SceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

void StartVolley() {
    if (find<Tmirv_MovingArrow>()) return;
    const auto* map = find<Tzor_MapCtrl>();
    make<Tmirv_MovingArrow>(map ? map->viewX : 0, map ? map->viewY : 0);
}

// The trap springs at the home point of the effect's NPC, which must be one of the trap NPCs; it
// remembers that NPC so that the very one it hides comes back when it ends.
void StartTrap(int32_t kind) {
    Tzor_NPC* npc = HeadEffectNpc();
    if (find<Tmirv_MovinGjiguan>() || !npc) return;
    if (npc->FKind < Tmirv_MovinGjiguan::FirstNpcKind || npc->FKind > Tmirv_MovinGjiguan::LastNpcKind) return;
    auto& trap = make<Tmirv_MovinGjiguan>(kind, npc->FHomeX, npc->FHomeY);
    trap.hiddenNpc = npc->FNumber;
    trap.hiddenOnMap = SceneMap();
}

void HideTrapNpc() {
    Tzor_NPC* npc = HeadEffectNpc();
    const auto* trap = find<Tmirv_MovinGjiguan>();
    // Only the NPC a running trap will show again is hidden, or it could stay hidden for good.
    if (npc && trap && trap->hiddenNpc != 0 && trap->hiddenNpc == npc->FNumber) npc->SetShown(0);
}

}  // namespace

void WireDecorations() {
    ServiceHooks& services = TheServiceHooks();
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::MovingArrow, [](int32_t) { StartVolley(); },
                     [] { return find<Tmirv_MovingArrow>() != nullptr; });
    openers.Register(ServiceWindow::MovingTrap, StartTrap, [] { return find<Tmirv_MovinGjiguan>() != nullptr; });
    services.hideEffectNpc = &HideTrapNpc;
    TheSceneEffectHooks().startTripleEffect = [] {
        auto* men = find<Tzor_ManManager>();
        if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) {
            TheTrainingOwlState().tripleEffect.insert(own->id);
            StartTripleEffect(*own);
        }
    };
}

void UnwireDecorations() {
    ServiceHooks& services = TheServiceHooks();
    TheWindowOpeners().Unregister({ServiceWindow::MovingArrow, ServiceWindow::MovingTrap});
    services.hideEffectNpc = nullptr;
    TheSceneEffectHooks().startTripleEffect = nullptr;
    destroy<Tmirv_MovingArrow>();
    destroy<Tmirv_MovinGjiguan>();
    ClearTripleEffects();
}
