#include "battle/handlers/battle_joins.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// A join record: id (4), camp (1), life (4), label (2), then the status mask, 8 bits in a record of
// exactly 12 bytes and 16 bits in a longer one.
constexpr size_t JoinShortRecord = 12;
// A camp record: id (4), camp (1).
constexpr size_t CampRecord = 5;
// A joining fighter is not placed on the grid until it walks on.
constexpr uint8_t NotPlaced = 2;
constexpr uint8_t PartyMode = 28;

struct BjRecord {
    int32_t id = 0;
    uint8_t camp = 0;
    int32_t life = 0;
    int16_t label = 0;
    uint16_t mask = 0;
};

// The first free fighter slot, the own one included: the own player who left the tables comes back
// through it. -1 when all are taken.
int32_t BjFreeSlot(const TKesh_Fight& f) {
    for (int32_t i = 0; i < TKesh_Fight::FighterCount; ++i)
        if (!f.fighters[static_cast<size_t>(i)].inUse) return i;
    return -1;
}

void BjJoin(TKesh_Fight& f, const BjRecord& r, size_t k) {
    const int32_t slot = BjFreeSlot(f);
    if (slot < 0) return;
    Human& h = f.fighters[static_cast<size_t>(slot)];
    const BattlePlayerLooks looks = BattlePlacePlayer(f, h, r.id, r.camp, r.life, static_cast<uint8_t>(k));
    h.kind = r.id;
    h.organisation = looks.organisation;
    h.targetX = h.targetY = h.screenX = h.screenY = 0;
    h.row = h.column = 0;
    h.carried = NotPlaced;
    // A player missing from the scene joins down.
    if (!looks.man) h.life = 0;
    h.maxLife = std::max(looks.maxLife, h.life);
    h.labelNumber = r.label;
    // The own record's statuses come from the own role, never from the message.
    if (slot != 0) BattleSetStatuses(h, r.mask);
    BattleCopySceneStatuses(f, slot);
    h.defeated = 0;
    if (f.battleKind == PartyMode) h.partyMember = BattlePartyMember(r.id) ? 1 : 0;
    f.MarkUnitDefeated(slot, false);
    f.StopIdleCountdown(r.camp);
}

}  // namespace

void BattleFightersJoin(TKesh_Fight& f, const std::string& body) {
    bytes::Cursor head(body);
    const uint8_t n = head.U8();
    head.Require();
    if (n == 0) throw RangeError();
    const size_t size = (body.size() - 1) / n;
    const bool longForm = size != JoinShortRecord;
    // Records shorter than their fields overlap the next one, and the last ones reach past the body:
    // a wider field reads the bytes missing there as 0, a single byte past the end ends the message.
    for (size_t k = 0; k < n; ++k) {
        const size_t at = 1 + k * size;
        BjRecord r;
        r.id = BattleFieldInt32(body, at);
        r.camp = BattleFieldByte(body, at + 4);
        r.life = BattleFieldInt32(body, at + 5);
        r.label = BattleFieldInt16(body, at + 9);
        r.mask = longForm ? static_cast<uint16_t>(BattleFieldInt16(body, at + 11)) : BattleFieldByte(body, at + 11);
        if (r.id >= FirstUnitId) continue;  // units join by messages of their own
        BjJoin(f, r, k);
    }
    f.UpdateUnitCounts();
    f.CountCampMembers();
    f.fightersMoved = f.outcomeRequest = f.rangeRefresh = 1;
}

void BattleCampAssignments(TKesh_Fight& f, const std::string& body) {
    // Whole records only: a tail shorter than a record is no record, and a body without one still recounts
    // the camps and asks for the outcome check.
    const size_t count = body.size() / CampRecord;
    for (size_t j = 0; j < count; ++j) {
        bytes::Cursor c(body, j * CampRecord);
        const int32_t id = c.I32();
        const uint8_t camp = c.U8();
        c.Require();
        Human* h = FindCombatantById(f, id, 0);
        if (!h) continue;
        h->camp = camp;
        f.NoteCampNumber(camp);
    }
    f.CountCampMembers();
    f.outcomeRequest = f.rangeRefresh = 1;
}

void BattleCopySceneStatuses(TKesh_Fight& f, int32_t slot) {
    if (slot < 0 || slot >= TKesh_Fight::FighterCount) throw RangeError();
    Human& h = f.fighters[static_cast<size_t>(slot)];
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(h.id) : nullptr;
    if (!man) return;
    // The scene's mark for each status: 0 off, 1 on, anything else says nothing of it.
    for (size_t t = 21; t <= 27; ++t) {
        const uint8_t v = man->statusMarks[t];
        if (v <= 1) h.statusSlots[t] = v;
    }
}
