#pragma once
// The practice server's escort consignments between players, read with its own readers of what the
// client sends, on the shop ledger's books (each character's bag and money):
//  - 61 name-length name item value uses count: the units leave the sender's bag and 100 a unit leaves
//    the money; the sender gets 26 code 14 (count, item, value, uses: the units leave the client's bag)
//    and 74 with its money; the receiver gets 74 naming the sender. Refusals answer 26 with 17 (too
//    little money), 18 (no such player online) or 15 (the receiver's store is full) and move nothing;
//    a sender without the units is refused with a log line only;
//  - 62: 73 with the objects held for the player (name length, sender, item, value, uses each), or
//    26 code 16 when there are none;
//  - 63 check, then 1-based line numbers: those objects go into the bag with 75 (item, value, uses
//    each); a number out of range or twice refuses the whole request;
//  - 22 slot (taking a worn piece off): the piece worn there on the books goes into the bag, so that it
//    can be consigned (the bag's answer 24 confirms it to the client).
// Every request's exact bytes go to the log.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_shop.h"

class PracticeConsignments {
public:
    static constexpr uint32_t FeePerUnit = 100;
    static constexpr size_t HeldLimit = 240;  // the lines the received-objects list can show
    static constexpr uint8_t WornSlots = 9;

    struct Held {
        std::string sender;  // GBK, as the wire carries it
        PracticeShopItem item;
    };
    struct Outcome {
        std::string log;  // empty: not a consignment request
        std::vector<PracticeRelay> relays;
    };
    using Ledgers = std::function<PracticeLedger&(int32_t id)>;
    // The online character with this name (GBK), 0 when none.
    using FindPlayer = std::function<int32_t(std::string_view name)>;
    // The name of a character (GBK).
    using NameOf = std::function<std::string(int32_t id)>;

    Outcome Request(int32_t ownId, std::string_view request, const Ledgers& ledgers, const FindPlayer& find,
                    const NameOf& nameOf);

    std::map<int32_t, std::vector<Held>> held;  // receiver -> objects waiting, in arrival order
    std::map<int32_t, std::array<PracticeShopItem, WornSlots>> worn;  // character -> pieces on slots 1..9
};
