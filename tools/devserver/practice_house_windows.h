#pragma once
// The house windows' requests as the practice village answers them: the door, the signboard, the
// house tax, the names a house is lent to and the organisation's right, and a rent offer between two
// players with its answer. The server keeps its own books: only the resident (the owner of a house not
// let, or its tenant) may change a house, only the owner may let it, an answer must match the offer that
// was made, and money moves only when the purse holds it. Every request is logged with its bytes and
// with what was sent back.
//  - 158/10 S -> 188/10 and 188/34 to everyone; 158/9 K TEXT -> 188/9 and 188/34.
//  - 158/15 40840 MAP CLASS -> 188/14 and the purse (123); the tax is HouseTax.
//  - 158/4 NAME, 158/5 NAME, 158/6, 158/7, 158/8 1|2 -> 188/4, 188/5, 188/6, 188/7, 188/8.
//  - 158/11 TENANT PRICE -> 188/11 to the tenant (or 188/13 to the owner); 158/12 MAP OWNER PRICE ANSWER
//    from the tenant -> on accepting, the money moves: the tenant's purse (123), 188/12 to the owner and
//    188/34 to everyone.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_shop.h"

class PracticeHousing;

class PracticeHouseWindows {
public:
    static constexpr int32_t HouseTax = 20'000;
    static constexpr size_t MostPermits = 20, SignBytes = 16;

    struct RentOffer {
        int32_t owner = 0;
        uint8_t plot = 0;
        int32_t price = 0;
    };
    // True when `request` is one of the house windows' requests; then `log` and `relays` say what happened.
    bool Request(PracticeHousing& housing, int32_t ownId, uint16_t map, const std::string& request,
                 const std::function<PracticeLedger&(int32_t)>& ledgerOf, const std::function<std::string(int32_t)>& nameOf,
                 std::string& log, std::vector<PracticeRelay>& relays);

    // The id of the player in the world with that name (compared without case), 0 for none; the server
    // that runs the village sets it.
    std::function<int32_t(const std::string& name)> idOfName;

    std::map<int32_t, RentOffer> rentOffers;                 // by the player the offer was made to
    std::map<uint8_t, std::vector<std::string>> permitNames;  // by plot
    std::map<uint8_t, bool> organisationPermit;               // by plot
    std::map<uint8_t, std::string> signText;                  // by plot
};
