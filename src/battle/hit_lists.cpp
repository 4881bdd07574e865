// The hit lists: whom an action, a zone or a battlefield object touches, reported as ids; the server
// decides what the touch does.
#include "battle/hit_lists.h"

#include <algorithm>
#include <array>
#include <deque>
#include <initializer_list>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/command_message.h"
#include "battle/kesh_fight.h"
#include "battle/range_tests.h"
#include "battle/zone_records.h"
#include "platform/clock.h"

namespace {

// An id of exactly 100,000,000 passes neither the own firearm's player test (below the limit) nor
// the NPC test in BattleActionTargets (above it).
constexpr int32_t PlayerIdLimit = 100'000'000;  // players' ids lie below, units' and NPCs' above
constexpr int32_t RidableKind = 38179;
constexpr int32_t LastOnlyItemValue = 28055;

bool HlIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool HlOneOf(int32_t v, std::initializer_list<int32_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The modes in which zones neither hit nor report.
bool HlZoneQuietMode(uint8_t mode) { return HlOneOf(mode, {11, 12, 13, 15, 23, 24, 25, 26, 28, 31}); }

Human& HlUnit(TKesh_Fight& f, int32_t n) {
    if (n < 0 || n >= TKesh_Fight::UnitCount) throw RangeError("hit list of unit " + std::to_string(n));
    return f.units[static_cast<size_t>(n)];
}

// The index comes from the unit's record, so it is checked before it reaches the fighters table.
Human& HlOwner(TKesh_Fight& f, const Human& u) {
    if (u.ownerIndex < 0 || u.ownerIndex >= TKesh_Fight::FighterCount)
        throw RangeError("owner of ridable unit " + std::to_string(u.ownerIndex));
    return f.fighters[static_cast<size_t>(u.ownerIndex)];
}

// The own fighter carries its own firearm (the player's character, with a charge timer).
bool HlOwnFirearm(const Human& own) {
    // The weapon range also guards FirearmReach: 14901..14911 minus 14901 gives the indexes 0..10
    // of its eleven entries.
    return HlIn(own.weapon, 14901, 14911) && own.id == BattleOwnCharacterId() &&
           own.id < PlayerIdLimit && own.chargeTimer.has_value();
}

// A zone's kinds that go first in the list of zones touched (the buildings that take the hit first).
bool HlFrontKind(int32_t kind) {
    return HlIn(kind, 44003, 44007) || HlIn(kind, 44016, 44018) || HlIn(kind, 41391, 41399);
}

bool HlActing25(const Human& h) { return h.inUse != 0 && h.defeated == 0 && HlIn(h.actionState, 2, 5); }

// A record that can't be read comes back as a default one with present 0, which the 241 and 242
// lists skip like an empty slot.
HitListZone HlZone(int32_t z) {
    if (z < 0 || z > HitListZoneLimit) throw RangeError("zone " + std::to_string(z));
    HitListZone zone;
    if (!BattleZoneForHitList(z, zone)) return HitListZone{};
    return zone;
}

// The limit is the highest index, so 1501 records may be in use; the clamp keeps the walk over
// zones from making HlZone throw.
int32_t HlZoneCount() { return std::clamp(BattleZoneRecordsInUse(), 0, HitListZoneLimit + 1); }

bool HlSafe(int32_t row) { return BattleZoneInSafeRow(row); }

// Sends 216 or 223 for the own fighter (byte 0) or unit n (byte 1). The targets are gathered
// before anything is reset, because the walk reads the action fields and cell marks that the steps
// after it change.
void HlActionList(TKesh_Fight& f, uint8_t selector, uint8_t byte, int32_t n) {
    if (f.battleKind == 15 || f.battleKind == 19) return;
    if (byte > 1) return;
    CommandMessageState& st = TheCommandMessageState();
    Human& own = f.fighters[0];
    if (byte == 0) {
        if (st.throttled) return;
        if (selector == 216) {
            // The own 216 waits for three quarters of the action's duration less 0.3 s: 1500 ms
            // gives (1.5 - 0.3) * 0.75 = 0.9 s since the last attempt. At 300 ms or less the wait
            // is zero or negative and holds nothing back.
            const double wait = (f.notedActionDuration / 1000.0 - 0.3) * 0.75;
            if (static_cast<double>(platform::MonotonicMs() - st.lastAttemptMs) / 1000.0 < wait) return;
        }
    }
    Human& acting = byte == 0 ? own : HlUnit(f, n);
    // A ridable unit acts under its owner's id, just as it is reported under that id when it is
    // hit.
    const int32_t actingId = byte == 0 || acting.kind != RidableKind ? acting.id : HlOwner(f, acting).id;
    const std::vector<int32_t> hit = BattleActionTargets(f, byte, n);
    // The replaced action's number, level and shape return only now, so the walk above still saw
    // the substitute; clearing clayFigure makes this happen once.
    if (byte == 0 && selector == 216 && f.clayFigure != 0 && HlIn(own.actionNumber, 550001, 552210)) {
        own.actionNumber = f.replacedActionNumber;
        own.actionLevel = static_cast<int16_t>(f.replacedActionLevel);
        own.areaShape = f.replacedEffectKind;
        f.clayFigure = 0;
    }
    // A counter of 0 is idle and stays 0. Started at 1, it reaches 3 on the second call that gets
    // here; then the target and area marks are wiped and it is idle again.
    if (HlOwnFirearm(own) && st.reloadCounter != 0 && ++st.reloadCounter == 3) {
        for (int32_t r = 0; r <= f.highestCell; ++r)
            for (int32_t c = 0; c <= f.highestCell; ++c) {
                BattleCell& cell = f.Cell(r, c);
                cell.targetMark = 0;
                cell.areaMark = 0;
            }
        st.reloadCounter = 0;
    }
    // A unit that hits nobody sends nothing, while the own action goes out even with a count of 0.
    if (byte == 1 && hit.empty()) return;
    const BattleMasks masks = BattleMessageMasks(f);
    BattleOutMessage m(selector);
    m.I32(masks.Id(actingId)).U8(masks.Count(static_cast<uint8_t>(hit.size())));
    for (int32_t id : hit) m.I32(masks.Id(id));
    // Here the sequence and check follow the ids; 241, 242 and 246 put them right after the first
    // id.
    m.Sequence().Check();
    m.Send();
}

// 241: the one a zone hits.
void HlZoneTarget(TKesh_Fight& f, uint8_t byte, int32_t z) {
    if (HlZoneQuietMode(f.battleKind) || (byte != 3 && byte != 5)) return;
    const HitListZone zone = HlZone(z);
    if (zone.present == 0 || zone.state == 2 || !HlIn(zone.type, 2, 5)) return;
    // Byte 3 is limited to kinds 46001..46999 and tests the zone's area; byte 5 takes other kinds
    // too but needs the target on the zone's own cell.
    if (byte == 3 && !HlIn(zone.kind, 46001, 46999)) return;
    BattleOutMessage m(241);
    m.I32(zone.id).Sequence().Check();
    for (const Human& c : f.merged) {
        if (c.inUse == 0 || c.defeated != 0 || c.unlabelled != 0 || c.camp == zone.camp) continue;
        if (byte == 3) {
            if (!BattleZoneRecordAreaTest(z, c.row, c.column)) continue;
        } else {
            if (c.row != zone.row || c.column != zone.column) continue;
            // The number is drawn only for a target on the cell whose counter runs. Moving this
            // test would change how many numbers the battle's generator gives out, and so the
            // later draws.
            if (c.damageTrailCounter != 0 && f.random.Draw(4) == 0) continue;
        }
        m.I32(c.id);
        // One target at most, the first in merged order; with none, the message still goes out
        // with the zone's id alone.
        break;
    }
    m.Send();
}

// 242: the zones that the own fighter's or unit n's action touches.
void HlZonesTouched(TKesh_Fight& f, uint8_t byte, int32_t n) {
    if (byte > 1) return;
    Human& own = f.fighters[0];
    const uint8_t mode = f.battleKind;
    const int32_t number = f.setup.battleNumber;
    // These modes name no zones: the message carries the hover cell, column before row, and is
    // sent only if a zone is touched there.
    if (byte == 0 && (mode == 11 || mode == 13 || mode == 15 || (mode == 12 && HlIn(number, 9601, 9603)))) {
        if (!BattleZoneTouched(f.hoverRow, f.hoverColumn)) return;
        BattleOutMessage m(242);
        m.I32(own.id).Sequence().Check().U16(f.hoverColumn).U16(f.hoverRow);
        m.Send();
        return;
    }
    if (byte == 1 && !f.computingClient) return;
    Human& acting = byte == 0 ? own : HlUnit(f, n);
    std::deque<int32_t> ids;
    // An actor outside states 2..5 leaves the list empty, yet 242 is still sent; HlObjectsTouched
    // returns without sending in that case.
    if (HlActing25(acting)) {
        const int32_t count = HlZoneCount();
        for (int32_t z = 0; z < count; ++z) {
            const HitListZone zone = HlZone(z);
            if (zone.present == 0 || zone.state == 2 || zone.camp == acting.camp || zone.active == 0) continue;
            // The own action relies on the flag kept in the zone record, a unit's action is tested
            // against its area here.
            if (byte == 0 ? zone.flag == 0 : !BattleActionAreaTest(f, zone.areaRow, zone.areaColumn, 2, n)) continue;
            if (HlIn(zone.kind, 46001, 46999)) continue;
            // Pushing to the front reverses the front kinds among themselves: zones of kinds
            // 44003, 45000 and 44005 are listed third, first, second.
            if (HlFrontKind(zone.kind)) ids.push_front(zone.id);
            else ids.push_back(zone.id);
        }
    }
    BattleOutMessage m(242);
    m.I32(acting.id).Sequence().Check();
    for (int32_t id : ids) m.I32(id);
    m.Send();
}

void HlZoneReport(TKesh_Fight& f, uint8_t byte, int32_t z) {
    BattleOutMessage m(243);
    // In a quiet mode, or with a byte other than 3, 243 goes out without any zone fields.
    if (!HlZoneQuietMode(f.battleKind) && byte == 3) {
        const HitListZone zone = HlZone(z);
        m.I32(zone.id).U8(zone.type).U8(zone.row).U8(zone.column);
    }
    m.Send();
}

// 246: the battlefield objects the own fighter's or unit n's action touches, at most six.
void HlObjectsTouched(TKesh_Fight& f, uint8_t byte, int32_t n) {
    constexpr size_t MaxObjects = 6;
    if (byte > 1) return;
    if (byte == 1 && !f.computingClient) return;
    Human& acting = byte == 0 ? f.fighters[0] : HlUnit(f, n);
    if (!HlActing25(acting)) return;
    std::vector<int32_t> ids;
    // The battlefield objects are the structures table; the own action hits those inside its shown area.
    const int32_t count = std::clamp(f.structureCount, 0, std::min(HitListObjectLimit + 1, BattleStructureCapacity));
    // The limit counts ids gathered, so skipped objects don't use it up.
    for (int32_t o = 0; o < count && ids.size() < MaxObjects; ++o) {
        const BattleStructure& object = f.structures[static_cast<size_t>(o)];
        if (object.inUse == 0 || object.state == 2 || object.camp == acting.camp || object.id == 0) continue;
        if (byte == 0 ? object.inArea == 0 : !BattleActionAreaTest(f, object.row, object.column, 2, n)) continue;
        ids.push_back(object.id);
    }
    if (ids.empty()) return;
    BattleOutMessage m(246);
    m.I32(acting.id).Sequence().Check();
    for (int32_t id : ids) m.I32(id);
    m.Send();
}

}  // namespace

bool BattleActionAreaTest(const TKesh_Fight& f, int32_t row, int32_t column, int32_t table, int32_t index) {
    if (index < 0 || index >= TKesh_Fight::UnitCount) throw RangeError("area test of " + std::to_string(index));
    const Human& a = table == 1 ? f.fighters[static_cast<size_t>(index)] : f.units[static_cast<size_t>(index)];
    const int32_t state = a.actionState, tr = a.actionTargetRow, tc = a.actionTargetColumn;
    // Centred on the aimed cell, or led from the actor towards it, as the area highlight draws it.
    return BattleInEffectArea(f, row, column, tr, tc, tr, tc, state, table, index) ||
           ((state == 3 || state == 27) && BattleInEffectArea(f, row, column, a.row, a.column, tr, tc, state, table, index));
}

// Walks the merged table and drops entries by side, then condition, range, kind and safe rows;
// what is left is reported by id. An attack looks for the other side, a helping action for the
// actor's own camp.
std::vector<int32_t> BattleActionTargets(TKesh_Fight& f, uint8_t byte, int32_t n) {
    static constexpr std::array<uint8_t, 11> FirearmReach{2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
    std::vector<int32_t> hit;
    if (byte > 1) return hit;
    const bool ownAction = byte == 0;
    Human& own = f.fighters[0];
    Human& a = ownAction ? own : HlUnit(f, n);
    const bool firearm = ownAction && HlOwnFirearm(own);
    // State 6 turns this weapon's shot into a helping action, so it must be set before the state
    // is read below.
    if (firearm && own.weapon == 14907) {
        own.attackReach = 2;
        own.actionState = 6;
    }
    if (a.inUse == 0 || a.defeated != 0) return hit;
    const int32_t s = a.actionState;
    const bool attack = ownAction ? (HlIn(s, 2, 5) || s == 19 || s == 20 || s == 27 || HlIn(s, 174, 176)) : HlIn(s, 2, 5);
    const bool helping = ownAction ? (s == 6 || HlIn(s, 171, 173)) : s == 6;
    if (!attack && !helping) return hit;
    if (firearm && attack) own.attackReach = FirearmReach[static_cast<size_t>(own.weapon - 14901)];
    const uint8_t mode = f.battleKind;
    const bool zoneMode = mode == 5 || mode == 11 || mode == 13 || mode == 15;
    const bool lastOnly = ownAction && s == 6 && own.hiddenWeapon.value16 == LastOnlyItemValue;
    const size_t count = std::min<size_t>(f.merged.size(), TKesh_Fight::MergedCount);
    for (size_t i = 0; i < count; ++i) {
        const Human& c = f.merged[i];
        if (attack) {
            if (ownAction && mode != 26) {
                if (c.kind == own.id || i == 0) continue;
                // In mode 5, once either of the two holds a tally, sideValue replaces camp: two of
                // the same camp with different side values can then hit each other.
                const bool tally = mode == 5 && (own.tigerTally != 0 || c.tigerTally != 0);
                if (tally ? c.sideValue == own.sideValue : c.camp == own.camp) continue;
            } else if (ownAction) {
                if (i == 0) continue;
            } else if (c.id == a.id || c.camp == a.camp) {
                continue;
            }
        } else if (c.camp != a.camp) {
            continue;
        }
        if (c.inUse == 0 || c.defeated != 0 || c.unlabelled != 0) continue;
        bool inRange = false;
        // A unit attacking with reach 3 or more needs only the distance; shorter reaches and
        // helping actions need a marked cell inside the action's area.
        if (!ownAction && attack && a.attackReach >= 3) {
            inRange = BattleCellDistance(a.row, a.column, c.row, c.column) <= a.attackReach;
        } else if (c.footprintShape == 0) {
            // CellAt gives null for a position off the grid, which counts as out of range.
            const BattleCell* cell = f.CellAt(c.row, c.column);
            inRange = cell && cell->targetMark != 0 && BattleActionAreaTest(f, c.row, c.column, ownAction ? 1 : 2, ownAction ? 0 : n);
        } else {
            inRange = c.inTargetRange != 0;
        }
        if (!inRange) continue;
        const bool npc = c.id > PlayerIdLimit;
        if (npc) {
            const int32_t k = c.kind;
            // The lower bound depends on the actor: kind 44010 can be hit by the own fighter but
            // not by a unit.
            if (attack && (HlIn(k, 44003, 44007) || HlIn(k, ownAction ? 44014 : 44009, 44999) || HlIn(k, 41391, 41399)))
                continue;
            if (attack && s == 5 && (k == 44001 || k == 44002)) continue;
            if (helping && (HlIn(k, 44001, 44999) || HlIn(k, 41391, 41399))) continue;
        }
        // Either end in a safe row is enough to stop an attack; helping actions are not affected.
        if (attack && zoneMode && (HlSafe(c.row) || HlSafe(a.row))) continue;
        const bool ridable = npc && c.kind == RidableKind;
        // The own attack in mode 26 skips the camp test above, so ridable units of its own camp
        // are dropped here.
        if (ridable && mode == 26 && c.camp == a.camp) continue;
        const int32_t id = ridable ? c.ownerId : c.id;
        if (lastOnly) {
            // Each match replaces the one before, so entries 3 and 7 in range leave only 7;
            // reaching the own fighter ends the walk with its id.
            hit.assign(1, id);
            if (i == 0 || c.id == own.id) break;
        } else {
            hit.push_back(id);
        }
    }
    // The item is used up even when the walk found nobody.
    if (lastOnly) own.hiddenWeapon.value16 = 0;
    return hit;
}

void BattleSendHitList(TKesh_Fight& fight, uint8_t selector, uint8_t byte, int32_t n) {
    switch (selector) {
        case 216: case 223: HlActionList(fight, selector, byte, n); return;
        case 241: HlZoneTarget(fight, byte, n); return;
        case 242: HlZonesTouched(fight, byte, n); return;
        case 243: HlZoneReport(fight, byte, n); return;
        case 246: HlObjectsTouched(fight, byte, n); return;
        default: return;
    }
}
