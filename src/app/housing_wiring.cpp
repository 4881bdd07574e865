/*
 * Puts the housing slice into the core's service slot, and empties the slot on unwiring.
 */
#include "app/housing_wiring.h"

#include "housing/housing_slice.h"
#include "world/housing_services.h"

void WireHousing() {
    HousingServicesSlot().Install(&TheHousingSlice());
}

void UnwireHousing() {
    HousingServicesSlot().Install(nullptr);
}
