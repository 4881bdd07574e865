#pragma once
// The battle state: it exists exactly while the own character is in a battle.
#include <array>
#include <cstdint>

// What the effects and banners read of a fighter.
struct KeshFighter {
    int32_t id = 0;
    uint8_t specialStatus = 0;   // special-skill status, cleared by the banner
    uint8_t specialStatus2 = 0;  // second special-skill status
    uint8_t innerStatus = 0;     // inner-art status
};

class TKesh_Fight {
public:
    static constexpr int32_t FighterCount = 250;
    // Ending a battle takes the banners down and forgets the fighters' speed statuses.
    virtual ~TKesh_Fight();
    // The fighters, entry 0 the own one.
    std::array<KeshFighter, FighterCount> fighters{};
    // The art the own fighter uses now (4-digit number, 0 none) and its level.
    int32_t ownArtInUse = 0;
    uint16_t ownArtLevel = 0;
    // 6 recorded battles, 19 team battles; the others as the battle messages give them.
    uint8_t battleKind = 0;
    // Set when the battle is an escort robbery: the robber's escape is refused.
    bool escortRobbery = false;
    // The cells a fighter may move in battle mode 19.
    uint8_t moveRange = 0;
    // The command buttons follow the worn weapon.
    virtual void SetupCommandButtons() {}
    // The battle commands take the selected martial arts again.
    virtual void AssignSkillsToCommands() {}
};
