#include "features/teambattle/team_player_table.h"

const TeamBattlePlayer* TeamBattlePlayerTable::Slot(int32_t teamSlot) const {
    if (teamSlot < 1 || teamSlot > Slots) return nullptr;
    return &players[static_cast<size_t>(teamSlot - 1)];
}

const TeamBattlePlayer* TeamBattlePlayerTable::FindCharacter(int32_t characterId) const {
    // An empty record holds id 0: it must not pass for the record of a character without an id.
    if (characterId == 0) return nullptr;
    for (const TeamBattlePlayer& p : players)
        if (p.characterId == characterId) return &p;
    return nullptr;
}

bool TeamBattlePlayerTable::HasFreeItemSlot(int32_t characterId) const {
    const TeamBattlePlayer* p = FindCharacter(characterId);
    if (!p) return false;
    for (int32_t i = 0; i < TeamBattlePlayer::PickUpEntries; ++i)
        if (p->items[static_cast<size_t>(i)].item == 0) return true;
    return false;
}

TeamBattlePlayerTable& TeamBattlePlayers() {
    static TeamBattlePlayerTable table;
    return table;
}
