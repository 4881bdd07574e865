#pragma once
// Small rules of the command panel, the item use and the martial-arts windows: the ice talisman check,
// the requirements of the self-made martial-art sets, and the two confirmations that record the
// player's arts and start the fight against oneself.
#include <cstdint>

class Tzor_Role;

namespace cmdrule {

// A sect-36 player with the six-yang palm (3607 or 3616) at level 50 or more.
bool HasIceTalismanSkill(const Tzor_Role& role);

// What the self-made sets ask of the role, in the order they are tested.
struct SelfMadeFacts {
    int64_t combatExperience = 0;
    int64_t innerSkillLevel = 0;  // the basic inner skill
    int64_t fame = 0;
    int64_t jianghuExperience = 0;
    int64_t comprehension = 0;
    int64_t learningPoints = 0;
};
SelfMadeFacts SelfMadeFactsOf(const Tzor_Role& role);
// Set 1..3: 0 when every requirement is met, else the first one short (1 combat experience, 2 basic inner
// skill, 3 fame, 4 jianghu experience, 5 comprehension, 6 learning points). A set outside 1..3 asks the
// most of the three.
int32_t CheckSelfMadeSetRequirements(uint8_t set, const SelfMadeFacts& facts);
int32_t CheckSelfMadeSetRequirements(uint8_t set);

// The class code the self-challenge is fought in, by the category chosen in the self-made art window.
uint8_t SelfMadeClassOf(int32_t category);

// Recording the arts for a fee: OK asks the server (152/5).
void OnRecordSkillsConfirmed(bool ok);
// The fight against oneself before making an art: OK keeps the class, sends the category (150/13) and
// the battle request and marks a battle pending; Cancel declines (150/10) and closes the art window
// through the hook below.
void OnSelfChallengeConfirmed(bool ok, int32_t category);

}  // namespace cmdrule
