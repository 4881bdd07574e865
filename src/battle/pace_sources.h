#pragma once
// What the battle's pace and its units read beyond the battle state: kept by the battle, filled by their
// owners when the battle is set up, read by the pace list (213), the unit reports and the set-up.
#include <array>
#include <cstdint>
#include <optional>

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
    // The own character wears item 27173 (the worn-item change sets and clears it): its move range in a
    // battle is halved, and the range before the halving is kept to give back when the item comes off.
    bool wearsHalvingItem = false;
    uint8_t savedMoveRange = 0;
};
BattlePaceSources& TheBattlePaceSources();

// The maximum life the owner list pairs with this owner; nothing for owner 0 or an owner not listed.
std::optional<int32_t> ListedMaxLife(int32_t ownerId);
