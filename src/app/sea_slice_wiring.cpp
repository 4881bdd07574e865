/*
 * Hands the core's sea services slot a pointer to the slice.
 */
#include "app/sea_slice_wiring.h"

#include "sea/sea_slice.h"
#include "world/sea_services.h"

void WireSeaSlice() { SeaServicesSlot().Install(&TheSeaSlice()); }
