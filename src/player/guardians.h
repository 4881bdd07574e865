#pragma once
// The guardian gods and the ancient weapons' attributes the server keeps for the own character, read the
// way the item-use and choice lists need them. Both come whole from the server: the two 24-byte guardian
// records of message 169 sub-code 186 (kept by the stage's event state) and the own 25-byte records of the
// stage's second attribute-weapon table (message 50). Nothing here keeps a copy of its own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// One guardian as its 24-byte record holds it: kind at 0, level at 1, the six effect points at 2, experience
// at 8, piety at 9, free points at 10, flower offerings at 11, the entrusted value (f64) at 12, the
// possession (i32) at 20.
struct GuardianRecord {
    static constexpr size_t Bytes = 24;
    static constexpr int32_t Effects = 6;
    uint8_t kind = 0;  // 1..6; 0 none; 249..254 cannot act
    uint8_t level = 0;  // 0..10
    std::array<uint8_t, Effects> points{};
    uint8_t experience = 0, piety = 0, freePoints = 0, offerings = 0;  // piety 0..100, offerings 0..9
    double entrusted = 0;  // not 0 while the guardian is entrusted (away at the shrine)
    int32_t possession = 0;
    static GuardianRecord Decode(const std::array<uint8_t, Bytes>& raw);
    // Only the six kinds of the tables can act; 0, 7..248 and 249..254 cannot.
    bool CanAct() const { return kind >= 1 && kind <= 6; }
};

struct GuardianTable {
    static constexpr uint8_t MaxLevel = 10;
    uint8_t current = 0;  // the guardian at hand, 1 or 2 (0 none), set when its window opens
};
GuardianTable& TheGuardians();
// The name of a guardian kind 1..6, "" for any other.
const std::string& GuardianName(int32_t kind);

struct AncientWeaponEntry {
    uint16_t weaponValue = 0;  // the item value of the weapon
    uint16_t weaponItem = 0;
    uint8_t code1 = 0, level1 = 0;  // level 0: not set
    uint8_t code2 = 0, level2 = 0;
    uint16_t burstArt = 0;  // the martial art paired with the burst attribute, 0 none
};
constexpr int32_t OwnAncientWeaponRecords = 20;
constexpr uint8_t AncientWeaponMaxLevel = 10;
// Own record 1..20 (value at 0, item number at 6, kinds at 9 and 11 with their levels at 10 and 12, the
// paired art at 23); empty for a free place, a short record or a number outside 1..20.
std::optional<AncientWeaponEntry> OwnAncientWeapon(int32_t record);
// The first own record of the weapon with the item value; a free place never matches.
std::optional<AncientWeaponEntry> FindOwnAncientWeapon(uint16_t weaponValue);
