/*
 * Builds the one host slot on first use, with the null host behind it.
 */
#include "handlers/handler_host.h"

HostSlot<HandlerHost>& HandlerHostSlot() {
    static NullHandlerHost none;
    static HostSlot<HandlerHost> slot{"HandlerHost", none};
    return slot;
}
