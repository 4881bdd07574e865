#pragma once
// The auction house's messages: 55 the offer now on sale in a channel, 56 the results of the player's
// offers and purchases, 58 a new highest bid and 60 a channel's counter.
#include <cstdint>
#include <string>

#include "base/hook.h"

// The auction's main window, which the auction's own subsystem builds.
struct AuctionWindowHooks {
    Hook<bool()> mainWindowExists{"AuctionWindowHooks.mainWindowExists"};
    Hook<bool()> queuePanelVisible{"AuctionWindowHooks.queuePanelVisible"};
    // With a name marks that waiting offer of the channel's queue; with none moves the queue on.
    Hook<void(uint8_t channel, const std::string& name)> updateQueue{"AuctionWindowHooks.updateQueue"};
};
AuctionWindowHooks& TheAuctionWindowHooks();

void HandleAuctionChannel(const std::string& body);  // 55
void HandleAuctionResult(const std::string& body);   // 56
void HandleAuctionBid(const std::string& body);      // 58
void HandleAuctionCounter(const std::string& body);  // 60
