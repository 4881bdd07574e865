#pragma once
// What the game core asks of the trade slice (the NPC shop, the bank and the other trade windows): one
// door, which the slice implements and app/ installs at start-up. Until then the null implementation
// below answers, doing nothing, so a test that makes no trade slice runs the core alone.
#include <string>

#include "base/hook.h"

class TradeServices {
public:
    virtual ~TradeServices() = default;
    // A visit to an NPC shop begins: the shop's answers fill a fresh shop model.
    virtual void PrepareNpcShop() {}
    // The headquarters cabinet's store choice shows the bank's store window.
    virtual void OpenBankStoreWindow() {}
    // The command panel's trade commands: the auction house (its controller made when missing, which
    // opens it), the auction search's name question with its prompt, the item mall (made once and
    // opened) and the received-objects window.
    virtual void OpenAuctionHouse() {}
    virtual void AskAuctionSearch(const std::string& /*prompt*/) {}
    virtual void OpenItemMall() {}
    virtual void OpenReceivedObjects() {}
};

HostSlot<TradeServices>& TradeServicesSlot();
inline TradeServices& TheTradeServices() { return TradeServicesSlot().Get(); }
