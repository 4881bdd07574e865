// The incoming battle messages' wiring: what the messages' handlers leave for the outgoing side and the
// set-up to read.
#include <optional>

#include "battle/battle_send.h"
#include "battle/deployment.h"
#include "battle/kesh_fight.h"
#include "handlers/battle_pace.h"

void WireBattleMessages() {
    // The own turn lowers the own interval to 1 so the gauge fills at once; the move that uses the turn
    // gives the interval of the last pace list back.
    TheBattleSendHooks().restoreSpeed = [](Human& own) {
        if (own.actionInterval == 1) own.actionInterval = own.savedInterval;
    };
    TheDeploymentHooks().listedMaxLife = [](int32_t ownerId) -> std::optional<int32_t> {
        if (ownerId == 0) return std::nullopt;
        for (const auto& e : TheBattlePaceSources().cartLives)
            if (e.ownerId == ownerId) return e.maxLife;
        return std::nullopt;
    };
}

void UnwireBattleMessages() {
    TheBattleSendHooks().restoreSpeed = nullptr;
    TheDeploymentHooks().listedMaxLife = nullptr;
}
