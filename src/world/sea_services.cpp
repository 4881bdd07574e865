/*
 * Gives a character's own map coordinates as both default places, and holds the slot with a plain
 * SeaServices as fallback.
 */
#include "world/sea_services.h"

#include "world/zor_manmanager.h"

std::pair<int32_t, int32_t> SeaServices::ViewFocus(const Tzor_Man& own) { return {own.x, own.y}; }
std::pair<int32_t, int32_t> SeaServices::ShipPlace(const Tzor_Man& man) { return {man.x, man.y}; }

HostSlot<SeaServices>& SeaServicesSlot() {
    static SeaServices none;
    static HostSlot<SeaServices> slot{"SeaServices", none};
    return slot;
}
