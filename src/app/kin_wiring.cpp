/*
 * Shutdown replaces the whole apprentice state with a freshly constructed one.
 */
#include "app/kin_wiring.h"

#include "handlers/apprentice_messages.h"

void UnwireKin() {
    TheApprenticeState() = ApprenticeState{};
}
