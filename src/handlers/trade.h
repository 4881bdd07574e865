#pragma once
// The secure trade between two players: start (31), item change (32), money change (33), completion
// (34) and state changes (35). The server's echo is what moves goods on the client.
#include <functional>
#include <string>
#include "base/hook.h"

struct TradeHooks {
    // The "安全交易" option (on when unwired).
    Hook<bool()> secureTradeOn{"TradeHooks.secureTradeOn"};
    // The shop window or the recipe window of item composition is open; with `start` the inlay window
    // counts too. Unwired: none is open.
    Hook<bool(bool start)> blockingWindowOpen{"TradeHooks.blockingWindowOpen"};
};
TradeHooks& TheTradeHooks();

void HandleTradeStart(const std::string& body);
void HandleTradeItem(const std::string& body);
void HandleTradeMoney(const std::string& body);
void HandleTradeComplete(const std::string& body);
void HandleTradeState(const std::string& body);
// 172/51 (the sub-code cut off): the entertainment coins a side put on the table, shown only.
void HandleTradeCoins(const std::string& body);
