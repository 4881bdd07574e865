#include "battle/handlers/team_battle.h"

#include "base/bytes.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "features/teambattle/team_player_table.h"
#include "player/zor_role.h"

bool TeamBattleSeatPlayer(int32_t teamSlot, const TeamBattlePlayer& record) {
    if (teamSlot < 1 || teamSlot > TeamBattlePlayerTable::Slots) return false;
    TeamBattlePlayers().players[static_cast<size_t>(teamSlot - 1)] = record;
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || record.characterId == 0) return true;
    const auto slot = static_cast<uint8_t>(teamSlot);
    // The set-up of this mode leaves the own fighter's id and kind open: the own character's record gives
    // them (the roster may have given the id already).
    Human& own = fight->fighters[0];
    const Tzor_Role* role = find<Tzor_Role>();
    if (role && role->id == record.characterId && (own.id == 0 || own.id == record.characterId))
        own.id = own.kind = record.characterId;
    for (Human& h : fight->fighters)
        if (h.id == record.characterId) h.teamSlot = slot;
    for (Human& h : fight->merged)
        if (h.id == record.characterId) h.teamSlot = slot;
    return true;
}

void HandleTeamBattleMessage(const std::string& body) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    if (sub != TeamSeatSubCode) return;
    const uint8_t teamSlot = c.U8();
    TeamBattlePlayer record;
    record.characterId = c.I32();
    for (TeamBattleItemEntry& e : record.items) {
        e.active = c.U8();
        e.item = c.U16();
        for (uint8_t& b : e.extra) b = c.U8();
    }
    // A cut record is dropped whole rather than half written into the slot.
    c.Require();
    TeamBattleSeatPlayer(teamSlot, record);
}
