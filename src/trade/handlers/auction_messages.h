#pragma once
// The auction house's messages: 55 the offer now on sale in a channel, 56 the results of the player's
// offers and purchases, 58 a new highest bid and 60 a channel's counter.
#include <cstdint>
#include <string>

void HandleAuctionChannel(const std::string& body);  // 55
void HandleAuctionResult(const std::string& body);   // 56
void HandleAuctionBid(const std::string& body);      // 58
void HandleAuctionCounter(const std::string& body);  // 60
