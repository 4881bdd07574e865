#pragma once
// The own character.
#include <array>
#include <cstdint>
#include <string>

class Tzor_Role {
public:
    ~Tzor_Role();

    // True when any of the seven belt-bag slots holds an item.
    bool HasBeltItems() const;

    const std::string& GetName() const { return name; }

    int32_t id = 0;
    std::string name;
    uint8_t gameMasterMode = 0;  // from the role data the server sends
    // Values the server's extended events set on the own character.
    std::array<uint8_t, 450> stateRecords{};  // 50 records of 9 bytes
    uint16_t battleCounter = 0;
    int32_t eventWord = 0;
    uint8_t eventMark = 0;
    uint16_t panelWord = 0;
    std::array<uint8_t, 5> stuntPoints{};  // stunts 1..5
    int32_t points = 0;
    std::array<uint16_t, 7> beltItems{};  // item numbers, 0 = empty
};
