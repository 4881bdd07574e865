#include "handlers/walking.h"

#include "base/bytes.h"
#include "base/global.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

void HandleWalkOrder(const std::string& body) {
    bytes::Cursor in(body);
    int32_t x = in.U16();
    const int32_t y = in.U16();
    in.Require();
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The leader walks by its own clicks, a character in no group by nobody's orders.
    if (!own || own->groupLeader == 0 || own->groupLeader == own->id) return;
    // Walk points keep an even coordinate sum.
    if ((x + y) % 2 != 0) ++x;
    switch (CurrentSceneKind()) {
        case 0: men->WalkToWorld(x, y); break;
        case 1: men->WalkToInterior(x, y); break;
        case 6:
        case 8: men->WalkToBuilding(x, y); break;
        default: break;
    }
}
