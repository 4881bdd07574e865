/*
 * Matches map numbers against the event state's fixed ranges, for the event scene and for the
 * event side, and looks that shared state up for callers, who get null when there is none.
 */
#include "world/zor_controlform_events.h"

#include "base/global.h"

namespace {

bool CtlEvInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

bool Tzor_ControlEvents::IsEventSceneActive(int32_t m) const {
    return state == 4 && (CtlEvInRange(m, 3301, 3305) || m == 3307);
}

bool Tzor_ControlEvents::IsOwnSideMap(int32_t m) const {
    switch (side) {
        // Numbers in the gaps do not count: 3306 and 3308 are refused.
        case 1: return CtlEvInRange(m, 3300, 3305) || m == 3307 || CtlEvInRange(m, 3309, 3317) || m == 3320 || m == 3321;
        case 2: return CtlEvInRange(m, 1300, 1306) || CtlEvInRange(m, 1309, 1317);
        case 3: return CtlEvInRange(m, 2800, 2805) || CtlEvInRange(m, 2822, 2829);
        case 4: return CtlEvInRange(m, 8100, 8107) || CtlEvInRange(m, 8115, 8117) || CtlEvInRange(m, 8120, 8124);
        default: return false;
    }
}

Tzor_ControlEvents* ControlEvents() { return find<Tzor_ControlEvents>(); }
