#pragma once
// The purchase and sales stalls of the village's houses, answering the client's own stall requests
// (type 158) for the house the speaker stands in. Its readers check every request against its own books
// before anything moves: the resident (the tenant of a let house, else the owner) alone sets up the
// stalls, visitors alone sell and buy; slot ids, entry numbers, counts, prices, money and the bag are
// checked; the sales stall's entries and the money come from the housing books and the shop ledgers.
// Every request is logged with its bytes and the bytes of each answer.
//  - 158/16 -> 188/17 the wanted items of the house; 158/29 closes (logged).
//  - 158/17 slot, item, quantity, money (the resident): 188/18 result 1 with the resident's money after
//    the money set aside, or result 0 (slot taken or outside 1..12, quantity above 200, money above
//    6,000,000 or the purse, twelve wanted already).
//  - 158/18 slot (the resident): 188/19 slot and the money given back.
//  - 158/19 slot (a visitor): the visitor's bag must hold the quantity of the item: the visitor gets the
//    money (123, 188/21) and loses the units (11 each), the resident gets the units (119 each) and 188/23;
//    otherwise 188/22 reason 1.
//  - 158/20 -> 188/24 the sales stall of the house; 158/28 closes (logged).
//  - 158/21 entry, item, value, uses, price (the resident, who holds the item): 188/26 result 1, or 2
//    when the stall is full, the price above 6,000,000 or the entry number not the next one.
//  - 158/22 entry (the resident) -> 188/27 with the removed entry; later entries move up.
//  - 158/23 entries of 6 bytes (a visitor, at most 12, each matching its stall entry): all paid at once
//    (119 and 123 to the buyer, 188/28; 11 and 188/30 to the resident), or 188/29 with the reason
//    (1 money, 2 room or goods) and nothing moves.
//  - the chat line "/purchasegoods" gives the speaker goods the purchase stall's list knows (the data
//    kit's goods of classes 1 and 2): two swords 11050 and a charm 13040 (119 each, in the bag's
//    ledger), to sell to a stall that wants them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devserver/practice_housing.h"

class PracticeHouseStalls {
public:
    static constexpr size_t Wanted = 12, PickLimit = 12;
    static constexpr int32_t MostQuantity = 200, MostMoney = 6'000'000;
    // The goods "/purchasegoods" gives; their records are the data kit's (house_purchase_goods.cpp).
    static constexpr uint16_t GoodsSword = 11050, GoodsGuard = 13040;
    static constexpr uint8_t GoodsUses = 50;

    struct WantedItem {
        uint8_t slot = 0;
        uint16_t item = 0, count = 0;
        int32_t money = 0;
    };

    // One request of a player standing on `map`; an empty log for anything that is not a stall request.
    PracticeHousing::Outcome Request(int32_t ownId, uint16_t map, const std::string& request, PracticeHousing& housing,
                                     const PracticeHousing::Ledgers& ledgerOf);

    std::map<uint8_t, std::vector<WantedItem>> wanted;  // by plot
};
