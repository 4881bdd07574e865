#pragma once
// The practice server's secure trade between two players: the request (28/1/1) opens the table for
// both (31); item, money, coins and points offers (28/1/3 to 28/1/6) are echoed to both (32, 33, 172/51,
// 188/93); when both confirmed (28/1/2 action 1, echoed as 35/1) both get the final question (35/4);
// both yes (action 3) completes the trade (34), any no or cancel (actions 4, 0) cancels it for both
// (35/0). The server reads every request with its own cursor and keeps each trader's items and money
// itself (the pet trade's ledger): an offer of what a side does not hold, a 13th item or money above the
// purse is refused without an answer.
//
// Script (chat commands): "/traderefuse" answers the next offer or confirmation with the server's own
// cancellation (35/2, both sides take their offers back); "/tradedrop" leaves it unanswered.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_pet_trade.h"

class PracticeTrade {
public:
    static constexpr size_t MaxItems = 12;
    enum class Next { Answer, Refuse, Drop };

    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request);
    bool Open() const { return sides_[0].id != 0; }
    // A chat line of the script: true when it was one (it then sets what happens to the next request).
    bool Script(std::string_view chat);
    Next next = Next::Answer;
    // What the last request was, its exact bytes in hex and what became of it.
    std::string lastLog;

private:
    struct Side {
        int32_t id = 0;
        bool confirmed = false, agreed = false;
        std::vector<PracticeTradeItem> offered;
        int64_t money = 0;
    };
    Side* SideOf(int32_t id);
    std::vector<PracticeRelay> ToBoth(std::string message) const;
    std::vector<PracticeRelay> Offer(Side& side, uint8_t kind, std::string_view request);
    std::vector<PracticeRelay> Finish();
    std::vector<PracticeRelay> Unconfirm(std::vector<PracticeRelay> out);
    std::array<Side, 2> sides_{};
};
