#pragma once
// The fighting commands (PK, challenge, sparring, joining and watching a battle, intimidation, the
// public-enemy arrest, the team's dice game) and the martial-art commands (inner force, practice, rapport,
// the life-and-death talismans, self-castration) of the command panel, with the map classes their
// refusals name. The rules run after the panel's common checks; their rows sit in the panel's one command
// table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "base/hook.h"
#include "base/name_dispatch.h"

class Tzor_CommandForm;

// What these rules read of subsystems above the panel or not built yet; start-up wires them. Unset hooks
// answer "no", which refuses what needs them.
struct CombatCommandServices {
    // A martial window the rules open, by name (the windows sit in a folder that includes the panel); the
    // rule ends there.
    NameDispatch<void(const std::string& window)> openWindow{"CombatCommandServices.openWindow"};
};

namespace combatcommands {

CombatCommandServices& Services();

// The NPC under the pointer at a pick's click: its number (the NPC kind, which the attack and intimidation
// rules and the battle request name), its id (its number within the scene) and its sect byte (its tag).
struct PickedNpc {
    int32_t number = 0, id = 0;
    uint8_t sect = 0;
};

// ---- map classes of the refusals ----
bool IsJailMap(int32_t map);
bool IsConferenceMap(int32_t map);
bool IsHeadquartersMap(int32_t map);
bool IsHomeMap(int32_t map);
bool IsGuardedMap(int32_t map);
bool IsInnMap(int32_t map);

// ---- the rules, one per command or group ----
void AttackRule(Tzor_CommandForm& form, int32_t command);        // 2000
void ChallengeRule(Tzor_CommandForm& form, int32_t command);     // 2003
void SparRule(Tzor_CommandForm& form, int32_t command);          // 2004
void JoinBattleRule(Tzor_CommandForm& form, int32_t command);    // 2005, 2006
void WatchRule(Tzor_CommandForm& form, int32_t command);         // 2007
void IntimidateRule(Tzor_CommandForm& form, int32_t command);    // 2013
void ArrestRule(Tzor_CommandForm& form, int32_t command);        // 2014
void TeamDiceRule(Tzor_CommandForm& form, int32_t command);      // 2016
void InnerPracticeRule(Tzor_CommandForm& form, int32_t command); // 3000
void DrillRule(Tzor_CommandForm& form, int32_t command);         // 3001
void InnerShareRule(Tzor_CommandForm& form, int32_t command);    // 3002
void UseForceRule(Tzor_CommandForm& form, int32_t command);      // 3003
void RapportRule(Tzor_CommandForm& form, int32_t command);       // 3004
void TalismanRule(Tzor_CommandForm& form, int32_t command);      // 3007..3010
void CastrationRule(Tzor_CommandForm& form, int32_t command);    // 3011

// The pointer stamp of the last inner-force practice (5 s apart).
inline bool innerPractised = false;
inline uint32_t lastInnerPractice = 0;
constexpr uint32_t InnerPracticeGapMs = 5000;

}  // namespace combatcommands
