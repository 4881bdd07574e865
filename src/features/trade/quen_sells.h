#pragma once
// The auction house controller: the offer now on sale in each of the four channels. Items the player
// offers stay in the bag in state 21 until a result removes or releases them.
#include <array>
#include <cstdint>
#include <string>

struct AuctionExtraItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, flag = 0, cleared = 0;
    std::string name;
};

struct AuctionChannel {
    uint16_t ItemNumber = 0, ItemValue = 0;
    uint8_t Uses = 0, OfferFlag = 0;
    std::string ItemName, LeaderName;
    uint8_t Counter = 0;
    int32_t Price = 0;
    std::array<AuctionExtraItem, 5> ExtraItems{};
};

class TQuen_SellsHandle {
public:
    static constexpr uint8_t Offered = 21;  // the bag state of an item at auction

    // Channel 1..4; RangeError for another number.
    AuctionChannel& Channel(uint8_t number);
    // The first slot of the item's page holding the item with that value and uses in state 21 goes back
    // to state 0; false when none does.
    static bool ReleaseItem(uint16_t item, uint16_t value, uint8_t uses);

    std::array<AuctionChannel, 4> Channels{};
};
