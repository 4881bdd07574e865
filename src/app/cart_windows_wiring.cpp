/*
 * Lets the services open the ticket and timetable windows at a given station and gives the event
 * world and the battle screen their access to the own character's mount. The mount is looked up
 * through the character manager at each call, so a missing manager, character or horse simply
 * means no mount. Wiring may also create the station table, which unwiring then removes.
 */
#include "app/cart_windows_wiring.h"

#include "artwin/zor_wugonform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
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

// Remembers whether the station table was made here, so that unwiring destroys just its own and
// leaves one that already stood.
bool madeCartStations = false;

Tzor_Man* CartOwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

}  // namespace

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
        // The dismount is requested only with a horse present, but the skill lists are rebuilt in
        // either case.
        if (Tzor_Man* own = CartOwnMan(); own && own->horse) own->horse->RequestDismount();
        if (auto* arts = find<Tzor_WugonForm>()) arts->RebuildSkillLists();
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
    // Empties the kept mount, so none is carried over into the next wiring.
    TheKeptMount() = {};
}
