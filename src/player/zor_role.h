#pragma once
// The own character.
#include <array>
#include <cstdint>

class Tzor_Role {
public:
    ~Tzor_Role();

    // True when any of the seven belt-bag slots holds an item.
    bool HasBeltItems() const;

    int32_t id = 0;
    // Set by the server in the own character's record; the game-master keys act only while it is set,
    // and the server checks every game-master request again.
    uint8_t gameMaster = 0;
    uint16_t transport = 0;  // 0 none
    int32_t shipId = 0;      // 0 not on a ship
    int32_t internalEnergy = 0;
    bool paralysed = false;
    bool sealed = false;
    int32_t unconscious = 0;
    bool waitingAnswer = false;
    uint8_t workValue = 0;
    // The two equipment entries the leap checks for its special items.
    std::array<uint16_t, 2> leapEntries{};
    std::array<uint16_t, 7> beltItems{};  // item numbers, 0 = empty
};
