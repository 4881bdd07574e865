#pragma once
// The practice server's auction house, item mall, card market and bounties, with their own readers of
// what the client sends. Bags and money follow the shop's ledgers (practice_shop.h), so every answer
// carries the server's own figures. Every request's bytes go to the log, except a card password,
// which is written as stars.
//
//   52 open -> 55 for every channel; [36][2] close; 53 list -> 56/1 (56/2 when the channel is full or the
//   script refuses); 54 bid -> 58 to everyone watching; [148][19] -> 181/32 the own lots
//   "/auction settle N": channel N's lot ends -> 56/4 to the seller and 56/9 to the buyer (56/5 unsold)
//   [0xC1][6][2] -> 93/9/2 the catalogue; [49][119] -> 50/111 the points; [159]['3'] pairs -> 119 each
//   item, 50/95 the result, 50/111 the points
//   [0x9B] 0x3B / 0x41 sell a card -> 169/106; 0x3D / 0x43 buy -> 169/108; 0x3C / 0x42 cancel -> 169/107;
//   "/cards" -> 169/105 the offers
//   0x64 post a bounty (logged); 0x65 licence -> 116
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_shop.h"

struct PracticeAuctionAnswer {
    std::string log;  // empty: not a request of these services
    std::vector<PracticeRelay> relays;
};

class PracticeAuction {
public:
    static constexpr uint32_t StartPoints = 1000;

    struct Lot {
        int32_t seller = 0;
        PracticeShopItem item;
        uint8_t count = 0;
        int32_t price = 0;
        int32_t holder = 0;  // the last bidder; 0 for none
        uint8_t counter = 0;
    };
    struct Channel {
        bool current = false;
        Lot lot;
        std::vector<Lot> queue;  // at most five
    };
    struct CardOffer {
        int32_t seller = 0;
        std::string name;
        int32_t price = 0;
        uint16_t count = 0, item = 0;
        uint8_t uses = 0, kind = 0;
    };
    struct Script {
        int refuseLots = 0;   // the next listings are refused (56/2)
        int dropAnswers = 0;  // the next listings are lost: no answer, nothing committed
    };

    PracticeAuctionAnswer Answer(int32_t ownId, const std::string& ownName, const std::string& request, PracticeShop& shop);
    // The lot of channel 1..4 ends: sold to its last bidder, or back to its seller.
    PracticeAuctionAnswer Settle(int32_t channel, PracticeShop& shop);
    PracticeAuctionAnswer CardOffers(int32_t ownId) const;

    std::array<Channel, 4> channels{};
    std::set<int32_t> watching;
    std::map<int32_t, uint32_t> points;
    std::vector<CardOffer> offers;
    Script script;

private:
    uint32_t& PointsOf(int32_t id);
    // Units of the item the seller still holds outside his lots.
    int32_t FreeUnits(int32_t seller, const PracticeShopItem& item, PracticeShop& shop) const;
    std::string ChannelState(int32_t channel) const;
    PracticeRelay ToWatchers(std::string message) const;
};
