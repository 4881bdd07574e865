/*
 * Hands out one shared slot, built together with its fallback on first use.
 */
#include "world/crafts_services.h"

HostSlot<CraftsServices>& CraftsServicesSlot() {
    static CraftsServices none;
    static HostSlot<CraftsServices> slot{"CraftsServices", none};
    return slot;
}
