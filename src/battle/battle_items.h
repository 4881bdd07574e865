#pragma once
// The battle state's side of using items: the targeting an item starts and ends, the summoning items,
// the clay figure in force, the attribute-weapon effects and the item-use block the shortcut bar reads.
// The item windows, the shortcut bar and the equipment reach these through slots that app/ wires; each
// answer below takes the battle state or null, and null is "no battle": nothing is blocked, no effect
// runs, nothing changes.
#include <cstdint>

#include "base/hook.h"

class TKesh_Fight;

namespace battleitems {

// The fixed action numbers of the item commands: hidden weapon (4), poison (5), healing (6).
inline constexpr int32_t HiddenWeaponAction = 801401, PoisonAction = 800901, HealingAction = 801001;
// The gauge the own fighter needs to act.
inline constexpr uint8_t ReadyGauge = 35;

// The items aimed at a cell through the special-use number (the summoned bombs and the talismans).
bool IsSpecialUseItem(uint16_t item);
// The bombs that go straight into the special attack.
bool IsBombItem(uint16_t item);
bool IsClayFigureItem(uint16_t item);

// The item-use block: set while the own thrown bomb's action is on its way (the shortcut bar then does
// nothing with items).
bool ItemUseBlocked(const TKesh_Fight* fight);
// One of the four attribute-weapon effects runs, or the clay figure is in force; either refuses
// equipping and unequipping.
bool AttributeWeaponEffect(const TKesh_Fight* fight);
bool ClayFigureEffect(const TKesh_Fight* fight);
// A clay figure put in force for the rest of the battle; other items are not figures and change nothing.
void SetClayFigure(TKesh_Fight* fight, uint16_t item);
// A new battle asked for while the battle state still stands (a second start reuses it) takes over
// nothing of the last one's item use: no item held ready, no special item, no summon picture or
// bodyguard, no clay figure or attribute-weapon effect, no item-use block, no armed continuous action.
void ClearCarryOver(TKesh_Fight* fight);
// The item action's targeting: its reach (raised to at least `leastReach` cells), the held item's area,
// the target marks from the own cell, the range highlight and the target flags.
void PrepareItemTargeting(TKesh_Fight& fight, uint8_t leastReach);

}  // namespace battleitems
