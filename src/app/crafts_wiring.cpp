/*
 * Stores only the shared slice's address; nothing here takes it back out.
 */
#include "app/crafts_wiring.h"

#include "crafts/crafts_slice.h"
#include "world/crafts_services.h"

void WireCrafts() { CraftsServicesSlot().Install(&TheCraftsSlice()); }
