#include "world/sea_services.h"

#include "world/zor_manmanager.h"

std::pair<int32_t, int32_t> SeaServices::ViewFocus(const Tzor_Man& own) { return {own.x, own.y}; }

HostSlot<SeaServices>& SeaServicesSlot() {
    static SeaServices none;
    static HostSlot<SeaServices> slot{"SeaServices", none};
    return slot;
}
