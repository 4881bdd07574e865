#pragma once
// Installs the trade slice as the core's door to it (world/trade_services.h).
void WireTrade();
