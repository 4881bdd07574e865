#pragma once
// The practice server's stall scripts: chat lines send the stall sub-codes of 189 and the server keeps
// its own books of what each message means for the player's stall stock, bag and stall money, so that a
// test can hold the client's view against them. "/stall" opens the portable stall (money, rental days,
// the open flag, a stock of 5 cloth priced at 3 ore apiece) and sets it up where the speaker stands, for
// every player to see and buy from (189/46 to everyone); "/stallsell" reports 4 cloth sold for ore;
// "/stallbuy" reports 2 ore bought into the bag; "/stallrefuse" answers a price change with a refusal
// (result 2) and "/stalldrop" with a result the client drops (3): neither moves anything; "/stallstreet"
// sends the same as the street stall (21, 32, 29), "/stallclose" closes the portable stall (47 to everyone).
//
// Between players it serves both stalls from the stall requests (0xA0) with its own reader and its own
// books (each character's bag and money are the shop ledger's; the stall stock, prices, hawking lines
// and open state are kept here): put in (20/41) -> 189/22 (42); take back (21/42) -> 23 (43); price
// (22/43) -> 24 (44) result 1, or 2 when refused; hawking line (23/44) -> 25 (45); set up (24/45) ->
// 26 (46) to everyone; pack up (25/46) -> 27 (47) to everyone; view (47) -> 28 (48) to the viewer; buy
// (27/48) -> 29 (49) kind 2 to the buyer and kind 1 to the seller, both purses as attribute updates
// (the portable stall's takings as 53), 30 (50) to everyone when a shown line sells out; withdraw (50)
// -> 53 and the owner's purse. The server checks the buyer's money and room and the seller's stock
// itself; every request's bytes go to the log. "/stallbuyrefuse" refuses the next purchase (kind 2,
// count 0) and "/stallbuydrop" drops the next purchase's answers: neither moves anything. "/stallgoods"
// gives the speaker 12 cloth (119) and trade-skill level 10 (189/33) to stock a stall with.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_shop.h"

struct PracticeStallAnswer {
    std::string log;  // empty: not a command of these scripts
    std::vector<std::string> messages;
    std::vector<std::string> toEveryone{};  // every player in the world, the speaker included
};

class PracticeStalls {
public:
    static constexpr uint16_t Cloth = 11001, Ore = 20001;
    static constexpr int32_t Money = 700;
    // `at`: where the speaker stands ("/stall" sets the portable stall up there).
    PracticeStallAnswer Chat(int32_t ownId, std::string_view chatRequest, std::pair<int32_t, int32_t> at = {});

    // The books, by (item, value).
    std::map<std::pair<uint16_t, uint16_t>, int32_t> stock, bag;
    int32_t money = 0;
    bool open = false;

    // --- stalls between players ---
    struct Line {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
        int32_t count = 0;
        uint16_t priceItem = 0, priceCount = 0;
        int32_t money = 0;
    };
    struct Stall {
        std::vector<Line> lines;  // at most 50 kinds
        std::array<std::string, 5> hawking{};
        bool open = false, portable = false;
        int64_t takings = 0;  // the portable stall's money
        std::vector<std::pair<uint16_t, uint16_t>> shown;  // display slot n + 1 -> (item, value)
    };
    struct Outcome {
        std::string log;  // empty: not a stall request
        std::vector<PracticeRelay> relays;
    };
    using Ledgers = std::function<PracticeLedger&(int32_t id)>;
    // `at`: where the requester stands (the portable stall is shown there).
    Outcome Request(int32_t ownId, const std::string& request, const Ledgers& ledgerOf, std::pair<int32_t, int32_t> at = {});
    Stall& StallOf(int32_t id) { return stalls_[id]; }
    int refuseBuys = 0, dropBuys = 0;
    static constexpr uint8_t GoodsUses = 50;
    static constexpr int32_t GoodsGiven = 12;

private:
    std::map<int32_t, Stall> stalls_;
    std::map<int32_t, int32_t> granted_;  // cloth given by "/stallgoods", entered in the ledger at the next request
};

// What a stall keeper's account (its name holds "stall") hears on entering the world: the portable
// stall's remaining term (189/54, one and a half days) and trade-skill level 10 (189/33), so that both
// stall items of the starting bag open stalls that can be stocked and set up. Other accounts hear
// nothing: their portable stall has no term and their street stall no trade skill.
std::vector<std::string> PracticeStallKeeperGreeting(const std::string& account);
