#pragma once
// The practice server's secure trade between two players: the request (28/1/1) opens the table for
// both (31); item and money offers (28/1/3, 28/1/4) are echoed to both (32, 33); when both confirmed
// (28/1/2 action 1, echoed as 35/1) both get the final question (35/4); both yes (action 3) completes
// the trade (34), any no or cancel (actions 4, 0) cancels it for both (35/0).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeTrade {
public:
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request);
    bool Open() const { return sides_[0].id != 0; }

private:
    struct Side {
        int32_t id = 0;
        bool confirmed = false, agreed = false;
    };
    Side* SideOf(int32_t id);
    std::vector<PracticeRelay> ToBoth(std::string message) const;
    std::array<Side, 2> sides_{};
};
