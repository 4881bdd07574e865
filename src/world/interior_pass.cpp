/*
 * Holds one shared set of hooks, built on first use.
 */
#include "world/interior_pass.h"

InteriorPassHooks& TheInteriorPassHooks() {
    static InteriorPassHooks hooks;
    return hooks;
}
