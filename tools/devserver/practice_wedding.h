#pragma once
// The practice server's weddings, with its own reader of the wedding requests (138). A proposal [138][6]
// (the picked player's id, after the matchmaker's pick) or a chat line ending in "/propose" (the other
// player in the world) asks that player with 174/5 and the proposer's id; the answer
// [138][7] (proposer id, 1 yes or 2 no) is taken only from the player proposed to and only for that
// proposer, and goes to both as 174/6 (married) or 174/7 (refused). The calendar (138/1, or the chat
// lines "/bookings" and "/viewbookings") is answered with 174/1 or 174/16: the start of the current game
// day and every booked slot; 138/1 from a player who has booked is answered with the kept prizes (174/9). A booking [138][2] (slot time) takes a free slot of the calendar for a
// player without one, the deposit of 2,000 from the server's purse (never below 0) and answers 174/2
// with 1, and the booker receives its invitation cards (practice_invitations.h); a taken slot, a time outside the calendar or a second booking is answered with 0 and costs
// nothing. Prizes [138][3] and [138][8] (three 5-byte items) are kept with the booking and answered
// 174/3 (1 set, 3 no booking); "/prizes" sends the kept prizes as 174/9. Every request is logged with
// its exact bytes; a malformed one is refused and logged.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeWedding {
public:
    static constexpr uint32_t Deposit = 2000;

    struct Booking {
        int32_t owner = 0;
        std::string name;
        std::string prizes = std::string(15, '\0');  // three item descriptors as the client sent them
    };
    struct Outcome {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty when the message was not the wedding's
        int32_t booker = 0;  // the player whose booking was just taken, who receives the invitation cards
    };
    // The invitation cards a couple receives with its booking.
    static constexpr int32_t BookingCards = 10;

    // Chat commands; `others` are the other players in the world.
    Outcome Chat(int32_t senderId, std::string_view chatRequest, const std::vector<int32_t>& others, int32_t gameClock);
    // A [138] request; `purse` is the sender's money as the server keeps it.
    Outcome Answer(int32_t senderId, const std::string& name, std::string_view request, int32_t gameClock, uint32_t& purse);

    // The proposer waiting for each player's answer.
    std::map<int32_t, int32_t> proposals;
    // Bookings by slot time.
    std::map<int32_t, Booking> bookings;
    // Deposits taken, per player.
    std::map<int32_t, int> deposits;

private:
    std::string Calendar(uint8_t subCode, int32_t gameClock) const;
    const Booking* BookingOf(int32_t owner) const;
};

// The server's one wedding book (a test starts it afresh with `ThePracticeWedding() = {}`).
PracticeWedding& ThePracticeWedding();
