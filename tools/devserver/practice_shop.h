#pragma once
// The practice server's NPC shop and bank, with their own readers of what the client
// sends. Each character has a ledger (bag and money as the server knows them, the bank's balance and
// stored items), started from the practice role; every answer follows the ledger, and every request's
// bytes go to the log. A script can answer the next units with status 2 or 3 or drop the next answers.
//
//   9 (NPC action ShopAction) -> 9 stock, 27 the prices the shop pays
//   10 buy, 8-byte entries    -> 10 results (a unit with no room in the bag is not sold: 26 code 39)
//   50 sell, 9-byte entries   -> 52 results
//   43 refresh                -> logged
//   35 open bank -> 40; 33/0,1 money -> 38; 34/0,1 items -> 39; 113 store offer -> 136 fee
//   0xC1 1 3 refresh received objects -> 93 1 1 (at most the free entries the client names)
//   0xC1 1 2 claim                    -> 119 the item into the bag, then 93 1 3 the key
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct PracticeShopItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

struct PracticeStored {
    PracticeShopItem item;
    uint16_t count = 0;
};

// A gift or returned item the server keeps until the player claims it.
struct PracticeReceived {
    uint32_t key = 0;
    uint16_t item = 0;
    uint16_t count = 0;
};

struct PracticeLedger {
    uint32_t money = 0;
    std::vector<PracticeShopItem> bag;
    int32_t bankBalance = 0;
    std::vector<PracticeStored> bank;
    std::vector<PracticeReceived> received;
    int32_t Count(uint16_t item) const;
};

struct PracticeShopScript {
    std::deque<uint8_t> buyStatuses;   // the next bought units' statuses (2 prices changing, 3 no money)
    std::deque<uint8_t> sellStatuses;  // the next sold units' statuses (2 prices changing, 3 no goods)
    int dropAnswers = 0;               // the next answers are lost, and nothing changes
    int refuseClaims = 0;              // the next claims of received objects are refused, unanswered
};

struct PracticeShopAnswer {
    std::string log;  // empty: not a request of these services
    std::vector<std::string> replies;
};

class PracticeShop {
public:
    static constexpr uint16_t ShopAction = 10;
    static constexpr size_t BagRoom = 515;  // the client's whole bag
    static constexpr uint32_t StoreFee = 10;

    PracticeShopAnswer Answer(int32_t ownId, const std::string& request);
    PracticeLedger& LedgerOf(int32_t ownId);

    PracticeShopScript script;

private:
    std::map<int32_t, PracticeLedger> ledgers_;
};

// The stock the practice shop sells and the prices it pays for bag items.
struct PracticeShopOffer {
    PracticeShopItem item;
    int32_t price = 0;
};
const std::vector<PracticeShopOffer>& PracticeShopStock();
const std::vector<PracticeShopOffer>& PracticeShopPurchases();
