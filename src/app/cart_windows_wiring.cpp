#include "app/cart_windows_wiring.h"

#include "artwin/zor_wugonform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
#include "handlers/scene.h"
#include "net/msgsender.h"
#include "pets/handlers/horse_messages.h"
#include "pets/windows/zor_horseform.h"
#include "player/zor_role.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_schedule.h"
#include "sea/transport/cart_stations.h"
#include "sea/transport/cart_ticket.h"
#include "ui/form_instance.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_objects.h"
#include "world/window_openers.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

bool madeCartStations = false;

Tzor_Man* CartOwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

}  // namespace

KeptMount& TheKeptMount() {
    static KeptMount kept;
    return kept;
}

void RememberOwnMount() {
    const Tzor_Man* own = CartOwnMan();
    if (!own || !own->horse) return;
    KeptMount& k = TheKeptMount();
    k.kept = true;
    k.kind = own->horse->kind;
    k.name = own->horse->GetName();
    k.stamina = static_cast<uint16_t>(own->horse->stamina);
    k.staminaMax = static_cast<uint16_t>(own->horse->staminaMax);
    const auto* role = find<Tzor_Role>();
    k.roleByte = role ? role->mountKind : 0;
    k.riding = own->riding;
}

void RestoreOwnMount() {
    KeptMount& k = TheKeptMount();
    if (!k.kept) return;
    k.kept = false;
    Tzor_Man* own = CartOwnMan();
    if (!own) return;
    if (!own->horse) {
        own->SetHorse(k.kind);
        if (!own->horse) return;
        own->horse->SetName(k.name);
        own->horse->stamina = k.stamina;
        own->horse->staminaMax = k.staminaMax;
    }
    if (auto* role = find<Tzor_Role>()) role->SetMountKind(k.roleByte);
    if (k.riding && !own->riding) own->Mount();
    if (own->riding) own->horse->SetRidden();
}

void WireCartWindows() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(
        ServiceWindow::CartTicket,
        [](int32_t station) { FormInstance<TDask_CartTicket>().OpenAtStation(static_cast<uint8_t>(station)); },
        [] { return find<TDask_CartTicket>() != nullptr; });
    openers.Register(
        ServiceWindow::CartSchedule,
        [](int32_t station) { FormInstance<TDask_CartSchedule>().OpenAtStation(static_cast<uint8_t>(station)); },
        [] { return find<TDask_CartSchedule>() != nullptr; });
    // The ticket tooltips name the stations of the line.
    if (!find<TDask_CartStations>()) {
        make<TDask_CartStations>();
        madeCartStations = true;
    }

    TheEventWorldHooks().hasMount = [] {
        const Tzor_Man* own = CartOwnMan();
        return own && own->horse;
    };
    TheBattleScreenHooks().dismount = [] {
        if (Tzor_Man* own = CartOwnMan(); own && own->horse) own->horse->RequestDismount();
        if (auto* arts = find<Tzor_WugonForm>()) arts->RebuildSkillLists();
    };
    SceneChangeEffectHooks& change = TheSceneChangeEffectHooks();
    change.rememberMount = [] { RememberOwnMount(); };
    SceneHooks().mountSceneEntry = [](uint16_t, uint16_t) {
        // The own character stays through the entry; what it had is put back should the entry take it.
        RememberOwnMount();
        RestoreOwnMount();
    };
}

void UnwireCartWindows() {
    TheWindowOpeners().Unregister({ServiceWindow::CartTicket, ServiceWindow::CartSchedule});
    if (madeCartStations) {
        destroy<TDask_CartStations>();
        madeCartStations = false;
    }
    TheEventWorldHooks().hasMount = nullptr;
    TheBattleScreenHooks().dismount = nullptr;
    SceneChangeEffectHooks& change = TheSceneChangeEffectHooks();
    change.rememberMount = nullptr;
    SceneHooks().mountSceneEntry = nullptr;
    TheKeptMount() = {};
}
