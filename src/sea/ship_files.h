#pragma once
// The two ship tables of the data folder: dat\ShipItem.dat (a 32-bit record count, then 54-byte
// records of ship parts and items) and dat\SerShip.Dat (up to 500 records of 31 bytes, no header: the
// NPC ships' names and home points). Pure readers of bytes; the manager opens the files.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ShipItemRecord {
    static constexpr size_t Bytes = 54;
    static constexpr size_t NameBytes = 20;
    struct Material {
        uint16_t item = 0;  // 0: no material
        uint8_t count = 0;
    };
    struct Skill {
        uint8_t skill = 0;  // life-skill number, 0: none
        uint8_t level = 0;
    };
    uint8_t id = 0;        // its tens digit is the part group
    std::string name;      // GBK
    uint8_t durability = 0;
    std::array<Material, 5> materials{};
    std::array<Skill, 3> skills{};
    int8_t power = 0;         // added to the sailing power per fitted part
    uint8_t fittingClass = 0; // 1..6: the hull slot class it fits
    uint8_t load = 0;
};

struct ServerShipRecord {
    static constexpr size_t Bytes = 31;
    static constexpr size_t NameBytes = 22;
    int32_t id = 0;
    std::string name;  // GBK
    uint16_t homeX = 0, homeY = 0;
};

constexpr size_t ServerShipCapacity = 500;
using ServerShipTable = std::array<ServerShipRecord, ServerShipCapacity>;

// The records of a ShipItem.dat. A file shorter than its count announces raises RangeError (the count
// is checked against the bytes before anything is kept); bytes after the records are ignored. A name's
// length byte beyond the 20-byte field is cut to the field.
std::vector<ShipItemRecord> ReadShipItems(std::string_view file);
// The table of a SerShip.Dat: the first 15,500 bytes fill the records from the start, the rest stay
// zero (a record cut by the file's end keeps the bytes it has).
ServerShipTable ReadServerShips(std::string_view file);
