#pragma once
// The fixed tables behind an action's reach and area: the reach bands by level, the firearms, the clay
// puppets' actions and the area bands of the sect's area skills. The rules that use them are in
// action_reach.cpp; the data lives in reach_tables.cpp.
#include <cstdint>
#include <optional>

namespace reach {

// The reach of a level: form 0 the own fighter's bands (1..8 cells, doubling levels), form 1 a unit's.
uint8_t ReachBand(uint16_t level, uint8_t form);

// A firearm in hand turns the special attack into its own action with its own reach.
struct Firearm {
    uint16_t weapon;
    int32_t action;
    uint8_t reach;
};
const Firearm* FindFirearm(int32_t weapon);

// The action a clay puppet (items 58603..58635) puts in place of the own one, at level 200, 250 or 300.
struct ClayAction {
    int32_t action;
    int16_t level;
};
std::optional<ClayAction> ClayPuppetAction(int32_t item);

// The area of skills 1322, 1905 and 1906 for the sect that masters them, by level (0..4); 0 above 600.
uint8_t SectAreaForLevel(int32_t level);

// The actions that double their reach (at most 10) and hit an area of 4.
bool IsWideAreaAction(int32_t action);
// The inner-power skills whose support (sub-choice 1 or 2) reaches only the own cell.
bool IsSelfOnlyInnerSkill(uint8_t subChoice, int32_t skill);
// The skills the hero tournaments (modes 11 and 13) hold to an area of 1 and a reach of at most 8.
bool IsHeroAreaSkill(int32_t skill);

}  // namespace reach
