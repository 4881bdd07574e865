#pragma once
// The practice server's ship crew: one ship for two sailors. The first sailor who invites another aboard
// ([156][13]) is its captain; the invited player hears 186/17 and answers [156][14]: a yes boards him
// (186/30 with the ship's parts, 186/31 and 186/32) and tells the captain (186/16, 186/18). The captain's
// job list [156][15] comes back as the result 186/20 to the crew; setting out [156][18] as 186/25 with the
// wind, the supplies and the ammunition (186/61, 186/74, 186/76); sails, anchor and oars [156][17], [40],
// [41], [42] as 186/24, 186/70, 186/71, 186/72; a load [156][30] as 186/50; an aimed shot [156][31] as the
// shot and its landing (186/51, 186/52) and the ammunition left (186/76); a landing [156][52] ends the
// voyage for the one who lands (186/26). It keeps its own readers of what the client sends and logs
// every request and reply with its exact bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeShipCrew {
public:
    static constexpr uint8_t ShipType = 3;
    static constexpr uint16_t Wind = 90;

    struct Answer {
        std::vector<std::string> log;  // empty: not a crew request
        std::vector<PracticeRelay> relays;
    };
    // One message of type 156 (type byte first) from a player.
    Answer Request(int32_t fromId, std::string_view message);
    // The practice path of the crew windows, as chat commands at the end of a chat message: "/shipinvite"
    // invites the first other player in `others`, "/shipjob N" gives him job N (the captain keeps the
    // first mast), "/shipout" sets out. Each runs as the request it stands for; empty log for other text.
    Answer Chat(int32_t fromId, std::string_view message, const std::vector<int32_t>& others);
    // The ship's fitted parts as the boarding message carries them: {slot, part id, durability}.
    static std::string Parts();
    // The ship's name (GBK).
    static std::string ShipName();

    int32_t captain = 0;
    std::vector<int32_t> crew;  // the captain first
    std::vector<int32_t> invited;
    std::array<uint16_t, 7> ammunition{0, 20, 10, 0, 5, 0, 0};  // kinds 1..6
    uint16_t nextShot = 700;
    uint8_t lastKind = 2;  // the kind last loaded
};
