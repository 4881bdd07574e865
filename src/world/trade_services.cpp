/*
 * Hands out one shared slot, which starts on a do-nothing implementation.
 */
#include "world/trade_services.h"

HostSlot<TradeServices>& TradeServicesSlot() {
    static TradeServices none;
    static HostSlot<TradeServices> slot{"TradeServices", none};
    return slot;
}
