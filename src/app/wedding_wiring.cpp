#include "app/wedding_wiring.h"

#include "base/global.h"
#include "featurewin/npc_services.h"
#include "player/zor_role.h"
#include "world/zor_man.h"

void WireWedding() {
    // The divorce asks for the spouse by name: only a spouse the player directory knows is on line.
    TheServiceHooks().spouseOnlineId = []() -> std::optional<int32_t> {
        const auto* role = find<Tzor_Role>();
        auto* players = find<Tzor_PlayerManager>();
        if (!role || !players || role->spouseName.empty()) return std::nullopt;
        const Tzor_Player* spouse = players->GetPlayer(players->IndexOfName(role->spouseName));
        if (!spouse) return std::nullopt;
        return spouse->id;
    };
}

void UnwireWedding() {
    TheServiceHooks().spouseOnlineId = nullptr;
}
