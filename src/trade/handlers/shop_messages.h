#pragma once
// The NPC shop's messages: 9 the stock, 27 the prices the shop pays (the shop opens), 10 the purchase
// results and 52 the sale results, which fill the shop's data object and open or refresh its window.
#include <string>

// Type 9: status 1 and 2 show their notices; any other status appends the 8-byte entries behind it to
// the stock (a partial tail is ignored; a negative price or a 201st entry ends the message).
void HandleShopStock(const std::string& body);
// Type 27: purchase marks and prices on the bag, the window, [36][5][2], the shop may close.
void HandleShopOpen(const std::string& body);
// Type 10: 9-byte results; a bought unit enters the bag with full uses and the money follows the server.
void HandleShopBuyResult(const std::string& body);
// Type 52: 10-byte results; a sold unit leaves its sell-basket slot, and only then the money changes.
void HandleShopSellResult(const std::string& body);
