#pragma once
// The battle slice's door as start-up installs it, for the life of a test: the windows and the other
// slices then see the battle the test starts.
#include "battle/battle_slice.h"
#include "player/battle_services.h"

struct ScopedBattleDoor {
    ScopedBattleDoor() { BattleServicesSlot().Install(&TheBattleSlice()); }
    ~ScopedBattleDoor() { BattleServicesSlot().Install(nullptr); }
    ScopedBattleDoor(const ScopedBattleDoor&) = delete;
    ScopedBattleDoor& operator=(const ScopedBattleDoor&) = delete;
};
