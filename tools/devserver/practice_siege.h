#pragma once
// The practice server's headquarters siege and dialogue scripts, with its own reader of what the client
// sends. Chat lines: "/siegedays" sends the schedule (181/9: the guard's dialogue for a leader, the
// schedule for the others), "/siegeguard" the guard at siege time (181/10), "/siegebook" the booking
// window (181/11), "/siegerank" the score ranking (181/34), "/encounter N" road encounter N (1..11,
// 188/61) with a drawn outcome. It answers a booking (148/10) with 181/12: a free slot 1..10 of a leader
// is booked, a slot already taken, one outside 1..10 or a non-leader's is refused; it logs an encounter
// choice (158/54) with its exact bytes.
// The headquarters map HqMap (a door from the open country 1000 and back): a click on its guard steps the
// guard's event (111), answered with the guard at siege time (181/10), and on the keeper's (event 3)
// with the siege times (181/9); the merchant's call ([163][15][1]
// [slot]) and its NPC action MerchantAction are logged byte for byte, and the action is answered with the
// NPC shop's stock and prices (the caller's shop, practice_shop.h).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PracticeHqSiegeAnswer {
    std::string log;  // empty: not a request or command of these scripts
    std::vector<std::string> replies;
};

// The doors between the open country 1000 and the headquarters map.
bool HasHqSiegeDoor(uint16_t from, uint16_t to);

class PracticeHqSiege {
public:
    static constexpr uint16_t BookingDay = 45000;  // 2023-03-15
    // A chat line ending in one of the commands; an empty log for any other line.
    PracticeHqSiegeAnswer Chat(std::string_view chatRequest);
    // A booking or an encounter choice; an empty log for any other message.
    PracticeHqSiegeAnswer Answer(std::string_view request, bool leader);

    static std::string Schedule();
    static std::string Booking(const std::array<uint8_t, 10>& booked);
    static std::string Ranking();
    static std::string Encounter(uint8_t kind, uint8_t outcome);

    static constexpr uint16_t HqMap = 9606, GuardEvent = 1, KeeperEvent = 3, MerchantAction = 36;
    // The guard's event step, the merchant's call or its NPC action; an empty log for any other message.
    // `shopAction` is set when the NPC shop should answer the merchant's action.
    PracticeHqSiegeAnswer AnswerHqNpc(std::string_view request, bool& shopAction) const;

    std::array<uint8_t, 10> booked{};  // the headquarters (1..8) that booked slot 1..10, 0 free
    uint8_t nextOutcome = 2;
};
