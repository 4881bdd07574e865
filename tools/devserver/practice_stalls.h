#pragma once
// The practice server's stall scripts: chat lines send the stall sub-codes of 189 and the server keeps
// its own books of what each message means for the player's stall stock, bag and stall money, so that a
// test can hold the client's view against them. "/stall" opens the portable stall (money, rental days,
// the open flag, a stock of 5 cloth priced at 3 ore apiece); "/stallsell" reports 4 cloth sold for ore;
// "/stallbuy" reports 2 ore bought into the bag; "/stallrefuse" answers a price change with a refusal
// (result 2) and "/stalldrop" with a result the client drops (3): neither moves anything; "/stallstreet"
// sends the same as the street stall (21, 32, 29), "/stallclose" closes the portable stall.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PracticeStallAnswer {
    std::string log;  // empty: not a command of these scripts
    std::vector<std::string> messages;
};

class PracticeStalls {
public:
    static constexpr uint16_t Cloth = 11001, Ore = 20001;
    static constexpr int32_t Money = 700;
    PracticeStallAnswer Chat(int32_t ownId, std::string_view chatRequest);

    // The books, by (item, value).
    std::map<std::pair<uint16_t, uint16_t>, int32_t> stock, bag;
    int32_t money = 0;
    bool open = false;
};
