#pragma once
// What the battlefield view reaches through a slot: the zone records' pointer marks.
#include <cstdint>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

struct BattleViewHooks {
    // The zone records under the pointer cell are marked.
    Hook<void(TKesh_Fight& fight)> markZonesUnderPointer{"BattleViewHooks.markZonesUnderPointer"};
};
BattleViewHooks& TheBattleViewHooks();
