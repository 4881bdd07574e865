#include "battle/handlers/battle_actions.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/zone_records.h"
#include "battle/handlers/battle_messages.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t ServerKindCombined = 16;  // a fighter's action kind 16 is stored as 3
constexpr uint8_t StoredKindCombined = 3;
constexpr uint8_t ToggleCode = 20;
constexpr int32_t RoleLifeCode = 24;  // the own character's current life among the role's attributes
constexpr int32_t LifeRecordBytes = 8;
constexpr int32_t LowLifeKind = 60393;
constexpr uint8_t LowLifeBehaviour = 7;

bool BaOneOf(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

int32_t BaClamp(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Effect code 20 lasts two life values: the first flips the step on, the second ends the state here and on
// the combatant's merged entry.
void BaToggle(TKesh_Fight& fight, Human& h) {
    if (h.toggleState != ToggleCode) return;
    h.toggleStep = h.toggleStep == 0 ? 1 : 0;
    if (h.toggleStep != 0) return;
    h.toggleState = 0;
    const int32_t m = fight.FindById(h.id);
    if (m >= 0 && static_cast<size_t>(m) < fight.merged.size()) fight.merged[static_cast<size_t>(m)].toggleState = 0;
    h.toggleStep = 0;
}

// The damage or healing the value shows, on a combatant still standing.
void BaApplyLife(Human& h, int32_t v, bool fighter) {
    if (h.life > v) h.damagedCounter = 1;
    if (h.life < v) h.healed = 1;
    int64_t shown = int64_t{h.life} - v;
    if (fighter)
        for (Human::DamagePart& part : h.damageParts)
            if (part.flag != 0) {
                shown -= part.amount;
                part.amount = 0;
            }
    h.pendingDamage = BaClamp(shown);
    // --- the damage trail ---
    // The trail's counter starts with the pending value: without it the rising numbers never show.
    h.damageTrailCounter = 1;
    // --- end of the damage trail ---
    h.life = v;
    if (fighter && h.life > h.maxLife) h.maxLife = h.life;
    h.lifeChanged = 1;
}

// Battle mode 26: a fighter reported at 0 is left alone by the first unit that hunts it.
void BaDropHunter(TKesh_Fight& fight, int32_t fighterId) {
    const int32_t n = std::min<int32_t>(fight.unitCap, static_cast<int32_t>(fight.merged.size()));
    for (int32_t i = 0; i < n; ++i) {
        Human& e = fight.merged[static_cast<size_t>(i)];
        if (!e.inUse || e.defeated || e.carried || e.id <= FirstUnitId) continue;
        if (e.targetIndex < 0 || e.targetIndex >= static_cast<int32_t>(fight.merged.size())) continue;
        if (fight.merged[static_cast<size_t>(e.targetIndex)].kind != fighterId) continue;
        e.targetIndex = -1;
        e.targetTable = 0;
        // The merged table is rebuilt from the units table: the unit itself lets go as well.
        if (e.sourceTable == 2 && e.sourceIndex < TKesh_Fight::UnitCount) {
            Human& u = fight.units[e.sourceIndex];
            u.targetIndex = -1;
            u.targetTable = 0;
        }
        return;
    }
}

// The own character follows the own fighter's life outside the tournaments, which keep their own.
void BaOwnLife(TKesh_Fight& fight, int32_t v) {
    if (BaOneOf(fight.battleKind, {11, 13, 15})) return;
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(RoleLifeCode, v);
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter()) own->qi = v;
}

// False when the record ends the whole message (battle mode 31 reports a fighter at 0).
bool BaFighterLife(TKesh_Fight& fight, Human& h, int32_t v) {
    const auto slot = static_cast<int32_t>(&h - fight.fighters.data());
    if (v == 0) {
        if (fight.battleKind == 26) {
            v = h.life;
            BaDropHunter(fight, h.id);
        }
        if (fight.battleKind == 31) return false;
    }
    // A fallen fighter does not rise through a life value.
    if (h.life > 0) {
        BaApplyLife(h, v, true);
        BaToggle(fight, h);
        fight.MarkUnitDefeated(slot, false);
    }
    if (slot == 0) BaOwnLife(fight, v);
    fight.roleChanged = true;
    return true;
}

void BaUnitLife(TKesh_Fight& fight, Human& u, int32_t v) {
    if (u.life <= 0) return;
    const auto slot = static_cast<int32_t>(&u - fight.units.data());
    BaApplyLife(u, v, false);
    BaToggle(fight, u);
    BattleZoneBuildingLife(slot, v);
    BattleSwitchLowLifeBehaviour(fight, slot);
    fight.MarkUnitDefeated(slot, true);
}

// Money gained while the battle ran is told once, when the next life values come.
void BaMoneyNotice(TKesh_Fight& fight) {
    Human& own = fight.fighters[0];
    const auto* role = find<Tzor_Role>();
    if (!role || own.moneyNoted == 0 || own.defeated) return;
    const uint32_t money = role->Money();
    if (own.moneyNoted >= money) return;
    notices::Notice("得到金钱"_gbk + std::to_string(money - own.moneyNoted) + "两"_gbk, 0);
    own.moneyNoted = money;
}

}  // namespace

void BattleSwitchLowLifeBehaviour(TKesh_Fight& fight, int32_t unit) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) throw RangeError("unit " + std::to_string(unit));
    Human& u = fight.units[static_cast<size_t>(unit)];
    if (u.kind != LowLifeKind || u.behaviourClass == LowLifeBehaviour) return;
    if (u.life > u.maxLife / 5) return;
    u.behaviourClass = LowLifeBehaviour;
    BattleSetUnitBehaviour(fight, unit);
    u.behaviour = fight.behaviourProfiles[static_cast<size_t>(unit)];
}

void BattleActionStarts(TKesh_Fight& fight, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    Human* h = FindCombatantById(fight, id);
    if (!h) return;
    if (id < FirstUnitId) {
        const bool own = h == &fight.fighters[0];
        const int32_t series = fight.setup.battleNumber / 100;
        if (fight.battleKind == 14 && BaOneOf(series, {3802, 3803, 3809})) ++h->actionCount;
        if (h->flashEnabled) h->flashStep = 1;
        // The own action runs on the own animation; only the others start from its first phase.
        if (!own) h->actionPhase = 0;
        const uint8_t kind = BattleFieldByte(body, 4);
        h->actionState = kind == ServerKindCombined ? StoredKindCombined : kind;
    } else {
        h->actionPhase = 0;
        h->actionState = BattleFieldByte(body, 4);
    }
    h->actionByte = BattleFieldByte(body, 5);
    h->actionNumber = BattleFieldInt32(body, 6);
    h->areaShape = BattleFieldByte(body, 10);
    h->actionTargetRow = BattleFieldByte(body, 11);
    h->actionTargetColumn = BattleFieldByte(body, 12);
    h->secondTargetRow = BattleFieldByte(body, 13);
    h->secondTargetColumn = BattleFieldByte(body, 14);
    h->facing = BattleFieldByte(body, 15);
    if (id >= FirstUnitId) h->gauge = 0;
}

void BattleLifeValues(TKesh_Fight& fight, const std::string& body) {
    // Position 1 is not read; whole 8-byte records follow it.
    const size_t count = body.empty() ? 0 : (body.size() - 1) / LifeRecordBytes;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = 1 + LifeRecordBytes * k;
        const int32_t id = BattleFieldInt32(body, at);
        const int32_t v = BattleFieldInt32(body, at + 4);
        Human* h = FindCombatantById(fight, id);
        if (!h) continue;
        if (id < FirstUnitId) {
            if (!BaFighterLife(fight, *h, v)) return;
        } else {
            BaUnitLife(fight, *h, v);
        }
    }
    BaMoneyNotice(fight);
    const int32_t number = fight.setup.battleNumber;
    if (!BaOneOf(fight.battleKind, {5, 11, 13, 15}) && !BaOneOf(number, {9601, 9602, 9603})) fight.outcomeRequest = 1;
}
