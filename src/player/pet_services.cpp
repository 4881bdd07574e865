/*
 * Provides the shared pets door, building its null fallback first.
 */
#include "player/pet_services.h"

HostSlot<PetServices>& PetServicesSlot() {
    static PetServices none;
    static HostSlot<PetServices> slot{"PetServices", none};
    return slot;
}
