#pragma once
// The practice server's pet trade and pet shop. A pet owner's [151][21] + id opens the trade for both
// players (183/27); the owner's pet entry and the other side's item offers ([151][23] 1/2) are echoed
// to both (183/28), the money offer ([151][24]) as 183/29; [151][22] 1 and 2 confirm and withdraw
// (183/31 1/3, an offer change withdraws both confirmations), 0 cancels for both (183/31 0). When both
// confirmed, the goods change hands: 183/30 to both, then the pet's transfer: 183/15 to the owner and
// 183/10 with the server's money to the other side, and the owner's money as an attribute update.
// The server keeps each trader's money and items itself, reads the requests with its own cursor and
// refuses what a side does not hold. [151][7][1][code] sells a pet of the shop's list for its price.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

struct PracticeTradeItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool operator==(const PracticeTradeItem&) const = default;
};

class PracticePetTrade {
public:
    static constexpr int64_t PetPrice = 1000;

    // Every relay of one type-151 request; none for other requests.
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request);
    bool Open() const { return sides_[0].id != 0; }
    // What the server holds of a character: the items start as the practice bag.
    std::vector<PracticeTradeItem>& ItemsOf(int32_t id);
    int32_t PetsOf(int32_t id) const;

private:
    struct Side {
        int32_t id = 0;
        bool confirmed = false;
        std::vector<PracticeTradeItem> offered;
        int64_t money = 0;
        uint16_t pet = 0;
    };
    Side* SideOf(int32_t id);
    std::vector<PracticeRelay> ToBoth(const std::string& message) const;
    std::vector<PracticeRelay> Finish();
    std::vector<PracticeRelay> Buy(int32_t id, uint8_t code);
    std::array<Side, 2> sides_{};
    std::map<int32_t, std::vector<PracticeTradeItem>> items_;
    std::map<int32_t, int32_t> boughtPets_;
};

PracticePetTrade& ThePracticePetTrade();
