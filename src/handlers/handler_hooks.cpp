/*
 * Holds the one set of slots, created empty on first use.
 */
#include "handlers/handler_hooks.h"

HandlerHooks& Hooks() {
    static HandlerHooks hooks;
    return hooks;
}
