#pragma once
// The practice server's ship supplies: the supply list of the practice ship at the shipyard (186/45, on
// the chat command "/supplylist"), and the supply requests of the supply window: loading the own ship
// ([156][21]), a ship at the shipyard ([156][26]) and an aid to another ship ([156][44]). Its own readers
// check the rows, the amounts against the ship's room, the receiving ship and the money, and answer
// 186/46 (money left, 1 supplied or 2 refused). Every request and reply is logged with its exact bytes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PracticeShipSupply {
public:
    using MoneyOf = std::function<uint32_t&(int32_t id)>;
    static constexpr std::array<uint16_t, 8> UnitPrices{0, 10, 500, 200, 400, 600, 700, 800};  // rows 1..7

    struct Answer {
        std::vector<std::string> log;  // empty: not a supply request
        std::vector<std::string> replies;
    };

    explicit PracticeShipSupply(MoneyOf money) : money_(std::move(money)) {}

    // One message of type 156 (type byte first) from a player.
    Answer Request(int32_t fromId, std::string_view message);
    // "/supplylist" at the end of a chat message: the shipyard's list of the practice ship.
    Answer Chat(int32_t fromId, std::string_view message);
    // 186/45: u8 row, u16 limit, u16 amount for rows 1..8.
    std::string SupplyList() const;

    // The practice ship at the shipyard, rows 1..8 (index 0 unused); shells 3..7 share the room of row 3.
    std::array<uint16_t, 9> limit{0, 500, 60, 100, 100, 100, 100, 100, 40};
    std::array<uint16_t, 9> amount{0, 200, 20, 30, 0, 0, 0, 0, 0};

private:
    MoneyOf money_;
};
