/*
 * Routes each battle message to its handler and supplies the lookups and field readers the
 * handlers share. BattleHandleMessage finds the running fight, resets the common flags, looks the
 * type up in Rows and calls the handler found there. Handlers report a short body or a bad slot by
 * throwing RangeError, which is caught here and nowhere deeper in the dispatch. Because there is
 * no rollback, a handler must leave the fight usable after every record it applies.
 */
#include "battle/handlers/battle_messages.h"

#include <algorithm>

#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_actions.h"
#include "battle/handlers/battle_cell_items.h"
#include "battle/handlers/battle_effects.h"
#include "battle/handlers/battle_joins.h"
#include "battle/handlers/battle_markers.h"
#include "battle/handlers/battle_notices.h"
#include "battle/handlers/battle_pace.h"
#include "battle/handlers/battle_removals.h"
#include "battle/handlers/battle_rosters.h"
#include "battle/handlers/battle_siege.h"
#include "battle/handlers/battle_units.h"
#include "battle/handlers/battle_updates.h"
#include "battle/handlers/battle_walks.h"

// Fighters are searched for, units are addressed directly. The returned pointer refers into the
// fight's own tables, so callers change the combatant in place, and BattlePaceList even derives
// the unit's slot from it.
Human* FindCombatantById(TKesh_Fight& fight, int32_t id, int32_t firstFighter) {
    if (id < FirstUnitId) {
        // unitCap may exceed the fighter table, so the smaller of the two bounds the scan.
        const int32_t used = std::min<int32_t>(fight.unitCap, TKesh_Fight::FighterCount);
        for (int32_t i = std::max(firstFighter, 0); i < used; ++i) {
            Human& h = fight.fighters[static_cast<size_t>(i)];
            if (h.inUse && h.id == id) return &h;
        }
        return nullptr;
    }
    // Id 100,260,991 leaves 260,991 after the modulo, and dividing by 100,000 gives slot 2. Ids
    // reaching this point are at least FirstUnitId, so the slot cannot be negative and only the
    // upper bound needs a check.
    const int64_t slot = UnitSlotOfId(id);
    if (slot >= TKesh_Fight::UnitCount) throw RangeError();
    Human& u = fight.units[static_cast<size_t>(slot)];
    // Several ids share a slot, so the stored id must match as well; an id whose slot now holds
    // another unit gives null.
    return u.inUse && u.id == id ? &u : nullptr;
}

// Never throws. A body ending in bytes 34 12 (hex) at this offset gives 0x1234, and an offset past
// the end gives 0, so callers that need a complete field must check the size themselves.
int32_t BattleFieldInt32(std::string_view body, size_t at) {
    uint32_t v = 0;
    // The test at + i >= at stops the loop if the offset wraps around. The bytes are gathered
    // unsigned because shifting into the sign bit of a signed value is best avoided.
    for (size_t i = 0; i < 4 && at + i >= at && at + i < body.size(); ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(body[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

int16_t BattleFieldInt16(std::string_view body, size_t at) {
    // The view is cut two bytes after the offset, so the wider reader takes nothing from the next
    // field. Bytes FF FF read as 65535, which the cast turns into -1.
    return static_cast<int16_t>(BattleFieldInt32(body.substr(0, std::min(body.size(), at + 2)), at));
}

uint8_t BattleFieldByte(std::string_view body, size_t at) {
    // Unlike the wider readers this one throws, which is how a handler reading a kind or a
    // coordinate stops at the end of the body.
    if (at >= body.size()) throw RangeError();
    return static_cast<uint8_t>(body[at]);
}

namespace {

using Handler = void (*)(TKesh_Fight&, uint8_t type, const std::string& body);

// These small adapters give handlers with different parameters the one signature that Handler
// demands. Handlers that already take fight, type and body stand in the table directly.
void OwnTurn(TKesh_Fight& fight, uint8_t, const std::string&) { BattleOwnTurn(fight); }
void PaceList(TKesh_Fight& fight, uint8_t, const std::string& body) { BattlePaceList(fight, body); }
void Roster(TKesh_Fight&, uint8_t, const std::string& body) { BattleReadRoster(body); }
void CampRoster(TKesh_Fight&, uint8_t, const std::string& body) { BattleReadCampRoster(body); }
void Walk(TKesh_Fight& fight, uint8_t type, const std::string& body) { BattleCombatantWalk(fight, type, body); }
void Join(TKesh_Fight& fight, uint8_t, const std::string& body) { BattleFightersJoin(fight, body); }
void Camps(TKesh_Fight& fight, uint8_t, const std::string& body) { BattleCampAssignments(fight, body); }
void Action(TKesh_Fight& fight, uint8_t, const std::string& body) { BattleActionStarts(fight, body); }
void Life(TKesh_Fight& fight, uint8_t, const std::string& body) { BattleLifeValues(fight, body); }
void Update(TKesh_Fight& fight, uint8_t type, const std::string& body) { BattleCombatantUpdate(fight, type, body); }

// One line of the dispatch table. Several types may share a handler, which then tells them apart
// by the type passed to it.
struct Row {
    uint8_t type;
    Handler handler;  // null: the message does nothing beyond the common flags
    const char* meaning;
};

// Types 199..209 and 252 have no row: like 218 and 253 they do nothing beyond the common flags.
constexpr Row Rows[] = {
    {198, OwnTurn, "own turn: the own gauge at the fastest pace"},
    {210, BattleMarkers, "battlefield markers and two single-value updates"},
    {211, Walk, "a fighter walks to a cell"},
    {212, Walk, "a unit walks to a cell"},
    {213, PaceList, "action interval and move range of listed combatants"},
    {214, Camps, "camp assignments"},
    {215, Action, "a combatant starts an action"},
    {216, Life, "life values of listed combatants"},
    {217, nullptr, "value list with no effect on the client"},
    {218, nullptr, "nothing"},
    {219, Join, "fighters join the battle"},
    {220, Roster, "positioned roster"},
    {221, CampRoster, "camp roster"},
    {222, Update, "action phase of one fighter or unit"},
    {223, Update, "the own action gauge becomes full"},
    {224, Update, "scores of fighters and units"},
    {225, Update, "status-effect values"},
    {226, BattleRemovals, "formation state of the own camp's fighters"},
    {227, Update, "new cell and facing of one fighter or unit"},
    {228, BattleCellItems, "items placed on or cleared from cells"},
    {229, BattleCellItems, "joint skill shown by a fighter"},
    {230, BattleRemovals, "a fighter or unit leaves the battlefield"},
    {231, Update, "facings of fighters and units"},
    {232, BattleCellItems, "a fighter picked up a cell's item"},
    {233, BattleUnitsJoin, "an NPC unit joins"},
    {234, BattleUnitsJoin, "a player's cart joins as a unit"},
    {235, BattleSiege, "this client drives the NPC units or not"},
    {236, BattleEffects, "formation chosen per fighter"},
    {237, BattleNotices, "lag probe"},
    {238, BattleEffects, "formation values in force per fighter"},
    {239, BattleEffects, "effect results per fighter or unit"},
    {240, BattleSiege, "headquarters siege building list"},
    {241, BattleSiege, "siege slot number"},
    {242, BattleSiege, "siege building hit counts"},
    {243, BattleSiege, "a siege building's activity and target cell"},
    {244, BattleNotices, "the end countdown starts"},
    {245, BattleNotices, "a fighter holds the tiger tally"},
    {246, BattleNotices, "refusal of a battle action"},
    {247, BattleUnitsJoin, "a unit's behaviour mode"},
    {248, BattleUnitsJoin, "carts refreshed"},
    {249, BattleNotices, "escape result"},
    {250, BattleSiege, "battlefield objects set"},
    {251, BattleSiege, "battlefield objects damaged or destroyed"},
    {253, nullptr, "nothing"},
};

// The first matching row wins, so a second row for the same type would never be reached. Null
// means the type is not listed, which the caller treats like a row without a handler.
const Row* RowOf(uint8_t type) {
    for (const Row& r : Rows)
        if (r.type == type) return &r;
    return nullptr;
}

}  // namespace

void BattleHandleMessage(uint8_t type, const std::string& body) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    // The first battle message tells the battle screen that the server's lists have come.
    if (auto* screen = find<TKesh>()) screen->battleInfoReady = true;
    // The flags are set before dispatch because handlers overrule them: the countdown and the
    // refusal clear mergeNeeded again, and a join raises fightersMoved and outcomeRequest.
    // Resetting them afterwards would wipe out those answers.
    fight->mergeNeeded = 1;
    fight->fightersMoved = fight->unitsMoved = 0;
    fight->outcomeRequest = 0;
    const Row* row = RowOf(type);
    if (!row || !row->handler) return;
    try {
        // Only RangeError ends a message quietly; any other exception passes on to the caller.
        row->handler(*fight, type, body);
    } catch (const RangeError&) {
        // The message ends where its body or a slot ran out; what it changed so far stays.
    }
}
