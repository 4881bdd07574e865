#pragma once
// The own character's four mercenaries and five pets, as the server's pet and mercenary messages fill
// them, and the pet skill tables. The role keeps the records; the companions on the map mirror a few
// values through PetHooks, which app/ wires.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

struct MercenaryRecord {
    std::string name;  // at most 10 bytes
    int32_t kind = 0, value1 = 0;
    uint16_t level = 0;
    int16_t value2 = 0, value3 = 0;
    int32_t experience = 0, qi = 0, maxQi = 0;
    uint8_t mode = 0;
    uint8_t state = 0;  // 0 = free slot
};

struct PetSkillEntry {
    int32_t experience = 0;
    uint8_t spare = 0;
};

struct PetRecord {
    std::string name;  // at most 10 bytes
    int32_t kind = 0;  // 52001..52019
    uint8_t learning = 0, stamina = 0, strength = 0, speed = 0;
    std::array<uint8_t, 2> spareA{};
    uint8_t tameness = 0;
    int32_t growth = 0;
    uint8_t satiety = 0, fatigue = 0, moodValue = 0, mood = 0, sick = 0, growthPoints = 0;
    std::array<uint8_t, 4> spareB{};
    uint8_t state = 0;  // 0 free, 1 with the player, others kept elsewhere
    int32_t money = 0;
    int32_t innateExperience = 0;
    std::array<uint8_t, 3> spareC{};
    std::array<PetSkillEntry, 6> skills{};
    // --- boarding ---
    int32_t boardedAt = 0;  // game time stamp (ke) of the day the pet was boarded
};

// Mirrors of the current pet on the own character's map record.
struct PetHooks {
    // A pet field changed on a shown companion ("tameness", ..., "name" with the text in `text`).
    Hook<void(const char* field, int64_t value, const std::string& text)> petChanged{"PetHooks.petChanged"};
    // The pet kind changed: the own character makes its companion or the companion takes the kind.
    Hook<void(int32_t kind)> petKindChanged{"PetHooks.petKindChanged"};
};
PetHooks& ThePetHooks();

constexpr uint16_t FirstPetSkill = 50051, LastPetSkill = 50061;
// The name (GBK) of a pet skill; false for other numbers.
bool PetSkillName(uint16_t skill, std::string& name);
// The innate skill of a pet kind, 0 for none.
uint16_t PetInnateSkill(int32_t kind);
// Learnt-skill level from experience: within band i every level costs i; 1,050 and above is level 100.
int32_t PetSkillLevel(int32_t experience);
int32_t PetInnateSkillLevel(int32_t experience);
// Mood category of a mood value; -1 above 100 (left as it was).
int32_t PetMoodFromValue(int32_t value);
