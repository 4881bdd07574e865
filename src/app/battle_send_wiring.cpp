// The outgoing battle messages' wiring, and the send pacing that a battle lifts.
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "net/zor_comm.h"
#include "world/zor_manmanager.h"

void WireBattleSend() {
    // The transport sends its whole normal list each frame while a battle runs, so that the battle's
    // messages keep pace with the battle, and while the own character is in the ship state.
    if (auto* commute = find<Tzor_Commute>())
        commute->sendUnpaced = [] {
            if (find<TKesh_Fight>()) return true;
            const auto* men = find<Tzor_ManManager>();
            const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
            return own && own->crew != 0;
        };
}

void UnwireBattleSend() {
    if (auto* commute = find<Tzor_Commute>()) commute->sendUnpaced = nullptr;
}
