// The battle set-up's scattering of the open field's trees and rocks, done by the movement code on the
// running battle.
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"

void WireBattleMove() {
    TheBattleScreenHooks().scatterFieldObjects = [] {
        if (auto* fight = find<TKesh_Fight>()) BattleScatterFieldObjects(*fight);
    };
}
