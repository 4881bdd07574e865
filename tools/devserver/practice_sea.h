#pragma once
// The practice server's sea: accounts starting with "sailor" enter the sea map 9804 aboard their own
// ship (186/30), with two other players' ships (186/60, one of them sailing by, 186/27) and an NPC ship
// (186/100) in view. A steering request [156][16] (heading, x, y, direction) is answered with the own
// ship's move (186/27) toward the point, cut short before the island's coast. The NPC ship's zone report
// [156][63] gives it the sailor as its target (186/102); its steering [156][60] is answered with its move
// (186/27), cut short where it would come into the sailor's berth, and its shots [156][62] with the shot (186/51), where it lands (186/52) and, on a hit, the
// sailor's new hull (186/53): this server judges the hits. The walk request [156][46] of the deck and every
// other 156 is read and logged. It keeps its own reader of what the client sends, and logs every message
// it sends with its exact bytes.
#include <cstdint>
#include <string>
#include <utility>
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

    // The island of map 9804 in 48-pixel cells (inclusive): land for ships.
    static constexpr int32_t IslandLeft = 50, IslandRight = 61, IslandTop = 18, IslandBottom = 27;
    static bool IsLand(int32_t x, int32_t y);
    // The last point of the straight course from (x0, y0) to (x1, y1) that stays 80 px off the island and,
    // with `clearOf`, out of that ship's berth: the NPC ship sails up to the sailor's ship, never over it.
    static std::pair<int32_t, int32_t> CourseEnd(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                 const std::pair<int32_t, int32_t>* clearOf = nullptr);
    // How close another ship comes to a ship's position: its hull and its name stay clear of the other's.
    static constexpr int32_t BerthAcross = 180, BerthDown = 130;

    static bool IsSailor(const std::string& account);
    // What a sailor hears after entering the sea map.
    static std::vector<std::string> Greeting(int32_t ownId, uint16_t x, uint16_t y);
    // One message of type 156 (type byte first) at the server's clock; an empty log for any other type.
    PracticeSeaAnswer Request(int32_t ownId, const std::string& message, int64_t nowMs = 0);
    // The ships that have arrived by now stop where they were sent (186/27 with no velocity); logged.
    PracticeSeaAnswer Due(int32_t ownId, int64_t nowMs);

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
    static std::string NpcTarget(int32_t npc, int32_t target);  // 186/102
    static std::string ShotFired(int32_t shooter, uint16_t shotId, uint16_t x, uint16_t y, uint8_t mode, uint8_t kind);  // 186/51
    static std::string ShotLanded(uint16_t shotId, int32_t x, int32_t y, int32_t hitShip, uint8_t shipType);  // 186/52
    static std::string Hull(int32_t id, uint16_t hull);  // 186/53

    // A ship as this server sails it: from where it was at `since` toward its destination, 0.1259 of its
    // velocity every 100 ms, as the client steps it.
    struct Track {
        int32_t x = 0, y = 0, vx = 0, vy = 0, destX = 0, destY = 0;
        int64_t since = 0;
        std::pair<int32_t, int32_t> At(int64_t nowMs) const;
        // A new course from where it is now; answers the move message.
        std::string SetCourse(int32_t id, int32_t toX, int32_t toY, uint8_t direction, int64_t nowMs);
        // Within a step of its destination while under way.
        bool Arrived(int64_t nowMs) const;
        uint8_t direction = 0;
    };
    Track own{StartX, StartY, 0, 0, StartX, StartY, 0};
    Track npc{StartX + 200, StartY - 250, 0, 0, StartX + 200, StartY - 250, 0};
    uint16_t ownHull = 1500;
    uint16_t nextShot = 1;
};

// The bytes as hexadecimal pairs, for the log.
std::string PracticeSeaHex(const std::string& bytes);
