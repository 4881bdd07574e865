#include "app/contest_wiring.h"

#include "features/events/npc_hero_roles.h"
#include "handlers/contest_horse_race.h"

void WireContestEventCounters() {
    // The server's race horses carry the hero-role names.
    TheContestRaceHooks().heroRoleName = [](int32_t role) { return NpcHeroRoleNames[role - 1]; };
}

void UnwireContestEventCounters() { TheContestRaceHooks() = ContestRaceHooks{}; }
