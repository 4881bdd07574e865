/*
 * Puts the society slice into its service slot before attaching its command windows, and undoes
 * both in reverse order.
 */
#include "app/society_wiring.h"

#include "society/society_slice.h"
#include "world/society_services.h"

void WireSociety() {
    SocietyServicesSlot().Install(&TheSocietySlice());
    AttachSocietyCommandWindows();
}

void UnwireSociety() {
    DetachSocietyCommandWindows();
    SocietyServicesSlot().Install(nullptr);
}
