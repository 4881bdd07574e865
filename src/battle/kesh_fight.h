#pragma once
// The battle state: it exists exactly while the own character is in a battle.
#include <cstdint>

class TKesh_Fight {
public:
    virtual ~TKesh_Fight() = default;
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
