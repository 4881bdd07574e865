#pragma once
// The secure trade between two players: start (31), item change (32), money change (33), completion
// (34) and state changes (35). The server's echo is what moves goods on the client.
#include <string>

// The trade messages act only while the secure-trade option is on and no window that holds the bag's
// items in its cells is open; `start` (message 31) counts the inlay window too.
bool SecureTradeGateOpen(bool start);

void HandleTradeStart(const std::string& body);
void HandleTradeItem(const std::string& body);
void HandleTradeMoney(const std::string& body);
void HandleTradeComplete(const std::string& body);
void HandleTradeState(const std::string& body);
// 172/51 (the sub-code cut off): the entertainment coins a side put on the table, shown only.
void HandleTradeCoins(const std::string& body);
