/*
 * Resolves an id to an index, then to a record, afresh on each call; no pointer is kept.
 */
#include "world/known_players.h"

#include "base/global.h"
#include "world/zor_man.h"

Tzor_Player* KnownPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

std::string KnownPlayerName(int32_t id) {
    const Tzor_Player* p = KnownPlayer(id);
    return p ? p->GetName() : std::string();
}
