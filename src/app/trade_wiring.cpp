/*
 * Passes the trade slice to the world layer by address.
 */
#include "app/trade_wiring.h"

#include "trade/trade_slice.h"
#include "world/trade_services.h"

void WireTrade() { TradeServicesSlot().Install(&TheTradeSlice()); }
