#pragma once
// The guardian gods and the ancient weapons' attributes the server keeps for the own character. Their
// messages fill these tables; the item-use lists read them.
#include <array>
#include <cstdint>
#include <string>

struct GuardianSlot {
    uint8_t kind = 0;  // 0 empty, 1..6
    uint8_t level = 0;     // 0..10
    uint8_t devotion = 0;  // 0..100
    // --- the offering and entrusting lists ---
    uint8_t flowers = 0;     // flower offerings made, 0..9
    double entrustTime = 0;  // above 0 while the guardian is entrusted (away at the shrine)
};

struct GuardianTable {
    static constexpr uint8_t MaxLevel = 10;
    std::array<GuardianSlot, 2> slots{};  // slots 1 and 2
    // --- the offering and entrusting lists ---
    uint8_t current = 0;  // the guardian at hand, 1 or 2 (0 none)
};
GuardianTable& TheGuardians();
// The name of a guardian kind 1..6, "" for any other.
const std::string& GuardianName(int32_t kind);

struct AncientWeaponEntry {
    uint16_t weaponValue = 0;  // the item value of the weapon
    uint16_t weaponItem = 0;
    uint8_t code1 = 0, level1 = 0;  // level 0: not set
    uint8_t code2 = 0, level2 = 0;
};

struct AncientWeaponTable {
    static constexpr size_t Capacity = 40;
    static constexpr uint8_t MaxLevel = 10;
    std::array<AncientWeaponEntry, Capacity> entries{};
    // The first entry of the weapon with the item value, null when none.
    const AncientWeaponEntry* Find(uint16_t weaponValue) const;
};
AncientWeaponTable& TheAncientWeapons();
