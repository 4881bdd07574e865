#include "battle/handlers/battle_removals.h"

#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/formations.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/handlers/battle_messages.h"
#include "world/own_character.h"
#include "world/zor_scene.h"

namespace {

constexpr uint8_t Formations = 226, Removal = 230;
constexpr uint8_t FighterTable = 1, UnitTable = 2;
constexpr int32_t RidableKind = 38179;
// A removal of the own player this long or longer keeps him on the field as a watcher.
constexpr size_t WatcherBodyLength = 5;
constexpr uint8_t Watching = 6;
constexpr size_t FormationRecord = 7;
// A battle array's art is 4126 + its pattern (1..4); a led array is stored as art x 100 + 1.
constexpr int32_t ArrayArtBase = 4126;
constexpr uint8_t CompletePlace = 9;
// The laid array's state bytes: the place of the last record, its third byte, and complete or not.
constexpr size_t ArrayPlace = 0, ArrayByte = 1, ArrayFormed = 2;

bool RmWatcherLeavesScreen(uint8_t mode) { return mode == 6 || mode == 10 || mode == 18 || mode == 32; }

void RmClearPosition(Human& h) {
    h.targetX = h.targetY = 0;
    h.row = h.column = 0;
    h.screenX = h.screenY = 0;
}

void RmRemoveUnit(TKesh_Fight& fight, Human& u) {
    const auto slot = static_cast<int32_t>(&u - fight.units.data());
    fight.RecordUnitTrail(UnitTable, static_cast<uint8_t>(slot));
    u.inUse = 0;
    fight.RemoveFootprint(u.row, u.column, u.footprintShape, u.camp, 1);
    // A ridden unit hands its rider back onto the field before its own cell is forgotten.
    if (u.kind == RidableKind) BattleDetachUnit(fight, slot);
    RmClearPosition(u);
}

void RmRemoveFighter(TKesh_Fight& fight, Human& f, bool staysToWatch) {
    const auto slot = static_cast<int32_t>(&f - fight.fighters.data());
    const bool own = slot == 0;
    if (own) fight.keptOwnRecord = f;
    if (f.formationId != 0) BattleCancelFormation(fight, slot);
    if (f.camp == fight.fighters[0].camp && !f.defeated) BattleRemoveArrayMarks(fight, slot);
    fight.RecordUnitTrail(FighterTable, static_cast<uint8_t>(slot));
    f.inUse = 0;
    if (own) fight.frozen = true;
    // The footprint goes for the camp it was stamped with, before a watcher gives up his camp.
    fight.RemoveFootprint(f.row, f.column, 0, f.camp, 1);
    if (own && staysToWatch) {
        f.inUse = 1;
        fight.frozen = false;
        f.carried = 1;
        f.camp = 0;
        fight.setup.typeByte = Watching;
        fight.resultCode = 0;
        fight.previousOutcome = 0;
        fight.outcomeStopwatch.Restart();
    }
    f.tigerTally = 0;
    f.partyMember = 0;
    RmClearPosition(f);
    f.roleKind = 0;
    fight.outcomeForce = 1;
}

// Returns true when the battle screen has to be left: the battle state must not be touched after that.
bool RmRemove(TKesh_Fight& fight, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    bool leave = false;
    if (Human* h = FindCombatantById(fight, id)) {
        if (id >= FirstUnitId) {
            RmRemoveUnit(fight, *h);
        } else {
            RmRemoveFighter(fight, *h, body.size() >= WatcherBodyLength);
            leave = id == OwnCharacterId() && fight.setup.typeByte == Watching &&
                    RmWatcherLeavesScreen(fight.battleKind);
        }
    }
    fight.UpdateUnitCounts();
    fight.CountCampMembers();
    fight.fightersMoved = fight.outcomeRequest = fight.rangeRefresh = 1;
    return leave;
}

// The own camp's fighter the record names: camp mates only, whether in use or not; unit ids name none.
int32_t RmCampMateSlot(const TKesh_Fight& fight, int32_t id) {
    if (id >= FirstUnitId) return -1;
    const uint8_t camp = fight.fighters[0].camp;
    const int32_t used = std::min<int32_t>(fight.unitCap, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        const Human& h = fight.fighters[static_cast<size_t>(i)];
        if (h.id == id && h.camp == camp) return i;
    }
    return -1;
}

int32_t RmLedPattern(const Human& f) { return f.arrayLaid / 100 - ArrayArtBase; }

// Lays the fighter's array pattern around it. Cells it stamped before come off first: a formation
// that is still forming gets a record per change, and the cells' counters must count it once, as
// taking the array up lowers them once.
void RmStampArray(TKesh_Fight& fight, int32_t slot, bool stampedBefore) {
    Human& f = fight.fighters[static_cast<size_t>(slot)];
    const int32_t pattern = RmLedPattern(f);
    if (pattern < 1 || pattern > 4) return;
    if (stampedBefore) {
        const auto k = static_cast<size_t>(pattern - 1);
        for (const Human::ArrayCell& c : f.arrayCells) {
            BattleCell* cell = fight.CellAt(c.row, c.column);
            if (cell && cell->effects[k] > 0) --cell->effects[k];
        }
    }
    BattlePlaceArrayMarks(fight, slot, pattern);
}

void RmFormationRecord(TKesh_Fight& fight, int32_t slot, uint8_t pattern, uint8_t place, uint8_t third) {
    Human& f = fight.fighters[static_cast<size_t>(slot)];
    Human& own = fight.fighters[0];
    if (pattern == 0) {
        if (slot == 0) {
            notices::Notice("取消布阵"_gbk, 0);
            const int32_t left = RmLedPattern(own);
            own.lastFormationPattern = left >= 1 && left <= 4 ? static_cast<uint8_t>(left) : 0;
        }
        BattleRemoveArrayMarks(fight, slot);
        f.arrayState = {};
    } else if (pattern <= 4) {
        const bool led = f.arrayLaid != 0;
        if (!led) f.arrayLaid = (pattern + ArrayArtBase) * 100 + 1;
        if (f.arrayState[ArrayFormed] == 0) RmStampArray(fight, slot, led);
    }
    if (place == CompletePlace) {
        f.arrayState[ArrayFormed] = 1;
        if (slot == 0) notices::Notice("阵型成立"_gbk, 0);
    } else {
        f.arrayState[ArrayFormed] = 0;
    }
    f.arrayState[ArrayPlace] = place;
    f.arrayState[ArrayByte] = third;
}

void RmFormations(TKesh_Fight& fight, const std::string& body) {
    for (size_t at = 0; at < body.size(); at += FormationRecord) {
        const int32_t id = BattleFieldInt32(body, at);
        // A record cut short ends the message before it changes anything.
        const uint8_t pattern = BattleFieldByte(body, at + 4);
        const uint8_t place = BattleFieldByte(body, at + 5);
        const uint8_t third = BattleFieldByte(body, at + 6);
        const int32_t slot = RmCampMateSlot(fight, id);
        if (slot >= 0) RmFormationRecord(fight, slot, pattern, place, third);
    }
}

}  // namespace

void BattleRemovals(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
        case Formations: RmFormations(fight, body); return;
        case Removal:
            if (RmRemove(fight, body))
                if (auto* scene = find<Tzor_SceneCtrl>()) scene->ReturnFromBattle();
            return;
        default: return;
    }
}
