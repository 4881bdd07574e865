#pragma once
// The practice server's shipyard and harbour on port map 9853: every player owns a small fleet (three
// ships, the second waiting for repair). The menu's requests of type 156 come back as the own-ship lists
// (9 → 186/14 rebuild, 11 → 15 launch, 24 → 44 supply, 27 → 47 sell, 22 → 49 repair) and the
// consignment market (66 → 104, 68 → 107 a ship's equipment, 67 a purchase, 69 leaving it; other
// watchers hear 105 and 106). The picks on a list (10 rebuild, 12 launch, 25 supply, 28 sell, 45 repair,
// 53 shells, 65 consign) and the harbour's new ship (51) are checked here with the server's own readers:
// the ship must be the player's, the money must cover the cost, a consigned ship must be small and its
// price 0..12,000,000. Every request is logged with its exact bytes and its verdict.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeHarbour {
public:
    static constexpr uint16_t PortMap = 9853;
    static constexpr uint32_t RebuildCost = 10'000;
    static constexpr uint32_t NewShipCost = 200'000;
    static constexpr int32_t MaxConsignPrice = 12'000'000;
    // A shipwright (an account whose name holds "harbour", "testerharbour" say) enters the port at
    // (StartX, StartY); the keepers stand a few 48-pixel cells away.
    static constexpr uint16_t StartX = 400, StartY = 520;
    static constexpr uint16_t KeeperCellX = 10, KeeperCellY = 9;
    static bool IsShipwright(const std::string& account) { return account.find("harbour") != std::string::npos; }

    struct Ship {
        uint8_t id = 0;
        uint8_t kind = 1;
        std::string name;  // GBK
        uint8_t waitsForRepair = 0;
        int32_t value = 0;
        int32_t repairCost = 0;
    };
    struct Entry {
        uint8_t id = 0;
        int32_t owner = 0;
        Ship ship;
        int32_t price = 0;
    };
    struct Answer {
        std::vector<std::string> log;  // empty: not a shipyard request
        std::vector<std::string> toSender;
        std::vector<PracticeRelay> relays;
    };

    // The player's money lives with the shop's ledger.
    explicit PracticeHarbour(std::function<uint32_t&(int32_t id)> money) : money_(std::move(money)) {}

    // One message of type 156 (type byte first) from a player.
    Answer Request(int32_t fromId, std::string_view message);
    std::vector<Ship>& ShipsOf(int32_t id);

    std::vector<Entry> market;
    std::set<int32_t> watchers;  // players with the market open

private:
    Answer ShipList(int32_t fromId, uint8_t sub, uint8_t answer);
    Answer Market(int32_t fromId, uint8_t sub, std::string_view payload);
    Answer Pick(int32_t fromId, uint8_t sub, std::string_view payload);
    std::function<uint32_t&(int32_t)> money_;
    std::map<int32_t, std::vector<Ship>> fleets_;
    uint8_t nextEntry_ = 1;
};
