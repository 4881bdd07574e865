/*
 * Hands out one shared slot, which starts on a do-nothing implementation.
 */
#include "world/society_services.h"

HostSlot<SocietyServices>& SocietyServicesSlot() {
    static SocietyServices none;
    static HostSlot<SocietyServices> slot{"SocietyServices", none};
    return slot;
}
