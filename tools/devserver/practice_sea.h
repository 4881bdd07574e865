#pragma once
// The practice server's sea: accounts starting with "sailor" enter the sea map 9804 aboard their own
// ship (186/30), with two other players' ships (186/60) and an NPC ship (186/100) in view. A steering
// request [156][16] (heading, x, y, direction) is answered with the own ship's move (186/27) toward the
// point; the walk request [156][46] of the deck and every other 156 is read and logged. It keeps its own
// reader of what the client sends, and logs every message it sends with its exact bytes.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeSeaAnswer {
    std::string log;                  // empty: not a ship request
    std::vector<std::string> toSender;
};

class PracticeSea {
public:
    static constexpr uint16_t SeaMap = 9804;
    static constexpr uint16_t StartX = 1800, StartY = 1500;
    static constexpr uint8_t OwnType = 3;
    static constexpr int32_t OtherShips[2] = {90001, 90002};
    static constexpr int32_t NpcShip = 100000123;  // type 3

    static bool IsSailor(const std::string& account);
    // What a sailor hears after entering the sea map.
    static std::vector<std::string> Greeting(int32_t ownId, uint16_t x, uint16_t y);
    // One message of type 156 (type byte first); an empty log for any other type.
    PracticeSeaAnswer Request(int32_t ownId, const std::string& message);

    // The ship messages as the server writes them.
    static std::string Boarding(int32_t id, uint8_t type, const std::string& name, const std::string& parts);  // 186/30
    struct ShipRecord {
        int32_t id = 0;
        uint8_t type = 1;
        std::string name;
        uint16_t maxHull = 0, hull = 0, x = 0, y = 0;
    };
    static std::string ShipsInView(const std::vector<ShipRecord>& ships);  // 186/60
    static std::string NpcShips(int32_t id, uint16_t hull, uint16_t x, uint16_t y, int32_t target);  // 186/100
    static std::string Move(int32_t id, int32_t vx, int32_t vy, uint16_t x, uint16_t y, uint16_t dx, uint16_t dy, uint8_t direction);  // 186/27

    // Where the own ship is, as this server last told it.
    uint16_t shipX = StartX, shipY = StartY;
};

// The bytes as hexadecimal pairs, for the log.
std::string PracticeSeaHex(const std::string& bytes);
