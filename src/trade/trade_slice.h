#pragma once
// The trade slice's side of the core's door (world/trade_services.h).
class TradeServices;

TradeServices& TheTradeSlice();
