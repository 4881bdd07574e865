// The duel answer (the battle slice) reads the stage controller's waiting challenge (shell/): glue above
// the slices.
#include "app/contest_wiring.h"

#include "base/global.h"
#include "battle/handlers/battle_duels.h"
#include "shell/zor_stagectrl.h"

// The challenge the command panel sends leaves the stage controller's waiting flag set (the chat
// menu's spar invitation sets it); the duel answer reads and clears that same flag.
void WireContestDuels() {
    auto& hooks = TheDuelHooks();
    hooks.challengePending = [] {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->sparWaiting != 0;
    };
    hooks.clearChallengePending = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->sparWaiting = 0;
    };
}

void UnwireContestDuels() { TheDuelHooks() = DuelHooks{}; }
