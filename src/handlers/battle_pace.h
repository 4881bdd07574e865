#pragma once
// The pace of the battle: the server hands the own player his turn (198) and sets the action interval and
// move range of the combatants it lists (213), with the rules of the battle modes that impose their own.
#include <array>
#include <cstdint>
#include <string>

class TKesh_Fight;

// What the pace list reads beyond the battle state. Their owners fill them when the battle is set up.
struct BattlePaceSources {
    struct Hero {
        int32_t characterId = 0, hero = 0;
    };
    struct ClassEntry {
        int32_t characterId = 0, classNumber = 0;
        uint8_t extra = 0;
    };
    struct OwnerLife {
        int32_t ownerId = 0, maxLife = 0;
    };
    std::array<Hero, 10> mode11Heroes{};          // battle mode 11: each player's hero number
    std::array<ClassEntry, 80> mode13Classes{};  // battle mode 13: each player's class
    std::array<OwnerLife, 10> cartLives{};       // units of kinds 60236, 60237: maximum life by owner
    // The own sect-skill quick charge: while it is on, the own gauge runs at 1 and the received interval
    // is kept here.
    bool quickCharge = false;
    int32_t quickChargeInterval = 0;
};
BattlePaceSources& TheBattlePaceSources();

// 198: the own turn.
void BattleOwnTurn(TKesh_Fight& fight);
// 213: the pace list. RangeError when a record runs past the body or a hero or class number lies outside
// its table; the records before it stay applied.
void BattlePaceList(TKesh_Fight& fight, const std::string& body);
