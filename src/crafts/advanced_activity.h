#pragma once
// What the stage helpers ask of the advanced-skill controller and its neighbours: the automatic supply
// (the porter's slots and its store kind), the burst-skill question of a weapon just put on and the
// sources of the saved activity. The helpers' host in app/ calls these directly.
#include <cstdint>

#include "world/saved_activity.h"

class Tmirv_HighLevelSkill;

// The automatic supply's kind: 1 to the bank, 2 to the strong box, 0 while no porter runs (no porter
// check time, or a store kind the porter window never sets).
uint8_t AutoSupplyKind(const Tmirv_HighLevelSkill& skills);
// The supply of the game's controller is on.
bool AutoSupplyRunning();
// An ancient weapon put into the hand whose attribute entry (matched by item number and item value)
// holds the burst attribute without a value yet asks for the martial art to pair with it: the feature
// choice list in its burst mode with the weapon's item value as decimal text.
void AskBurstArtForWeapon(uint16_t item);
// The practice window, the role, the own character, the pointer and the advanced-skill controller as
// the saved activity reads them.
ActivitySources GatherAdvancedActivitySources();
