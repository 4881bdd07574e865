// The behaviour profiles of battle units: computed from the unit's NPC record, its kind and its orders,
// then refined by the rules of particular battle modes and maps.
#include "battle/unit_behaviour.h"

#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh_fight.h"
#include "player/npc_data.h"

namespace {

// Both bounds belong to the range, so UbIn(kind, 39035, 39037) accepts three kinds.
bool UbIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The profile a slot starts from (bytes 0..12).
constexpr std::array<uint8_t, beh::Computed> UbDefaults = {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100};

// The loop ends at the array's 13 bytes, so whatever the slot held in bytes 13..31 survives every
// recomputation.
void UbWrite(UnitBehaviour& p, const std::array<uint8_t, beh::Computed>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) p[i] = bytes[i];
}

// The profile of a unit that neither looks nor moves nor fights.
constexpr std::array<uint8_t, beh::Computed> UbInert = {1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 100};

// Copies only the listed positions. AttackStyle, RetaliateOnly and HoldGround keep what earlier
// steps gave them, unlike a full UbWrite.
void UbMakeInert(UnitBehaviour& p) {
    for (size_t i : {beh::SightRange, beh::Wanders, beh::AttackRange, beh::Passive, beh::Aggressive, beh::Immobile,
                     beh::ChaseRange})
        p[i] = UbInert[i];
}

// Range, sight and chase in one.
void UbRanges(UnitBehaviour& p, uint8_t range, uint8_t sight, uint8_t chase) {
    p[beh::AttackRange] = range;
    p[beh::SightRange] = sight;
    p[beh::ChaseRange] = chase;
}

// The level of the own role's art in the last used entry of battle command 3's list.
int32_t UbLastCommandSkillLevel(const TKesh_Fight& fight) {
    // skillCount itself is the index, not skillCount - 1, so a count equal to the array's size is
    // already out of range.
    const TableStructure& command = fight.buttons[3];
    if (command.skillCount >= command.skills.size()) throw RangeError();
    return BattleSkillLevel(command.skills[command.skillCount].skill);
}

// Step 8: the first rule of the unit's kind; true when one applied.
bool UbKindRule(TKesh_Fight& fight, Human& unit, UnitBehaviour& p) {
    const int32_t kind = unit.kind;
    const int32_t map = fight.setup.map;
    if (UbIn(kind, 39035, 39037)) {
        p[beh::Aggressive] = 0;
        p[beh::RetaliateOnly] = 1;
        // The move range belongs to the unit, not to the profile, so it outlasts this computation;
        // nothing here sets it back.
        unit.moveRange = 2;
    } else if (kind == 42102 || kind == 60882) {
        p[beh::Immobile] = 1;
        p[beh::Passive] = 1;
    } else if ((UbIn(kind, 44003, 44999) && kind != 44008) || UbIn(kind, 41391, 41399)) {
        p[beh::Immobile] = 1;
        p[beh::AttackRange] = 17;
    } else if (kind == 60272 || kind == 60318 || kind == 60319 || UbIn(kind, 60324, 60326)) {
        p[beh::Wanders] = 1;
        UbRanges(p, 5, 60, 30);
        p[12] = 100;
    } else if (UbIn(kind, 60450, 60455)) {
        p[beh::AttackRange] = 5;
    } else if (UbIn(kind, 60328, 60332) || kind == 60445 || UbIn(kind, 60677, 60680)) {
        UbMakeInert(p);
    } else if (UbIn(kind, 40117, 40122)) {
        // Without an owner the kind still counts as matched, but its profile stays as the earlier
        // steps made it.
        if (unit.ownerId != 0) {
            p[beh::Immobile] = 1;
            p[beh::AttackRange] = 2;
            p[beh::RetaliateOnly] = 1;
        }
    } else if (kind == 38520) {
        // The caller has already checked the index this lookup uses, so the RangeError cannot
        // interrupt a half-written profile here.
        p[beh::AttackRange] = TKesh_Fight::LevelTier(UbLastCommandSkillLevel(fight), 1);
    } else if (kind == 38179) {
        p[beh::AttackRange] = 1;
        p[beh::SightRange] = 30;
    } else if (kind == 38286) {
        p[beh::AttackRange] = 2;
        p[beh::SightRange] = 30;
    } else if (kind == 39783) {
        p[beh::AttackRange] = 6;
        p[beh::SightRange] = 30;
        p[beh::Immobile] = 1;
    } else if ((kind == 60236 || kind == 60237) && unit.leftOwner == 0) {
        p[beh::AttackRange] = 1;
        p[beh::SightRange] = 30;
        p[beh::Passive] = 1;
    } else if (kind == 60444) {
        p[beh::AttackRange] = 1;
        p[beh::SightRange] = 30;
        p[beh::Passive] = 1;
    } else if (kind == 60442 || kind == 60443) {
        p[beh::AttackRange] = 8;
        p[beh::SightRange] = 10;
    } else if (kind == 44001 || kind == 44002) {
        UbRanges(p, 3, 60, 10);
    } else if (kind == 44008) {
        UbRanges(p, 6, 60, 10);
    } else if (UbIn(kind, 47001, 49999)) {
        UbRanges(p, 1, 40, 10);
    } else if (UbIn(kind, 50001, 50999)) {
        // Range, sight, wander and chase of the special units on their two battle maps.
        auto set = [&p](uint8_t range, uint8_t sight, uint8_t chase) {
            UbRanges(p, range, sight, chase);
            p[beh::Wanders] = 1;
        };
        // On any other map, and for kinds 50004..50999, nothing is set and the earlier values
        // stand.
        if (kind == 50001 || kind == 50003) {
            if (map == 990200) set(25, 25, 25);
            else if (map == 990300) set(20, 22, 22);
        } else if (kind == 50002) {
            if (map == 990200) set(23, 23, 23);
            else if (map == 990300) set(20, 20, 20);
        }
    } else if (kind == 22074) {
        UbRanges(p, 12, 13, 30);
        p[beh::Wanders] = 0;
    } else if (UbIn(kind, 22075, 22076)) {
        UbRanges(p, 12, 15, 30);
        p[beh::Wanders] = 0;
    } else if (UbIn(kind, 22082, 22085)) {
        UbRanges(p, 12, 14, 30);
        p[beh::Wanders] = 0;
    } else if (UbIn(kind, 22077, 22081) || UbIn(kind, 22086, 22090)) {
        UbRanges(p, 10, 15, 30);
        p[beh::Wanders] = 0;
    } else if (UbIn(kind, 22091, 22108)) {
        p[beh::SightRange] = 40;
        p[beh::ChaseRange] = 20;
    } else {
        return false;
    }
    return true;
}

// Step 9: the unit's orders.
void UbClassRule(uint8_t cls, UnitBehaviour& p) {
    switch (cls) {
    case 2:
        // Passive is not cleared, so a unit whose kind made it passive stays so under this class.
        UbRanges(p, 2, 30, 30);
        p[beh::Wanders] = 1;
        p[beh::Aggressive] = 1;
        break;
    case 3:
        UbRanges(p, 1, 5, 8);
        p[beh::Wanders] = 1;
        p[beh::Aggressive] = 1;
        break;
    case 4:
        p[beh::AttackRange] = 0;
        p[beh::Passive] = 1;
        break;
    case 5: UbRanges(p, 1, 4, 4); break;
    case 6:
        UbRanges(p, 1, 2, 2);
        p[beh::Wanders] = 1;
        // Lifts an Immobile set by the kind rule, so such a unit can walk again.
        p[beh::Immobile] = 0;
        p[beh::RetaliateOnly] = 1;
        break;
    case 7:
        UbRanges(p, 0, 20, 20);
        p[beh::Wanders] = 1;
        p[beh::Passive] = 1;
        p[beh::Aggressive] = 0;
        break;
    case 8:
        UbRanges(p, 0, 20, 1);
        p[beh::Wanders] = 0;
        p[beh::Passive] = 1;
        p[beh::Aggressive] = 0;
        break;
    default: break;
    }
}

}  // namespace

// The result is a view into the table's string or into the static zeros, not a copy. Static
// storage keeps the zero record valid after the return, and callers then read 0 from each field.
std::string_view BattleNpcRecord(int32_t index) {
    static const std::string Zeros(NpcRecordSize, '\0');
    if (index < 0 || index >= NpcTableRows) throw RangeError();
    const Tzor_NpcData* table = find<Tzor_NpcData>();
    if (!table || static_cast<size_t>(index) >= table->base.size()) return Zeros;
    const std::string& r = table->base[static_cast<size_t>(index)];
    // A record of another length is no record of the table's format: it reads as empty.
    return r.size() == NpcRecordSize ? std::string_view(r) : std::string_view(Zeros);
}

uint16_t BattleNpcU16(std::string_view r, size_t at) {
    if (at + 2 > r.size()) throw RangeError();
    // Each char goes through uint8_t first; where char is signed, a byte of 0x80 or more would
    // otherwise spread its sign over the result. Bytes 0x10, 0x27 give 0x2710 = 10000.
    return static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

uint32_t BattleNpcU32(std::string_view r, size_t at) {
    // The upper half is widened to 32 unsigned bits before the shift, as a promoted int could
    // overflow into its sign.
    return static_cast<uint32_t>(BattleNpcU16(r, at)) | static_cast<uint32_t>(BattleNpcU16(r, at + 2)) << 16;
}

// The steps write straight into the slot and later ones win: defaults, NPC record, mode and map,
// kind, class, then mode 29. Moving a step changes which rule prevails.
bool BattleSetUnitBehaviour(TKesh_Fight& fight, int32_t n) {
    if (n < 0 || n >= TKesh_Fight::UnitCount) return false;
    Human& unit = fight.units[static_cast<size_t>(n)];
    if (unit.npcRecord < 0 || unit.npcRecord >= NpcTableRows) return false;
    const std::string_view record = BattleNpcRecord(unit.npcRecord);
    // The last command entry the 38520 rule reads must exist before anything is written.
    if (unit.kind == 38520 && fight.buttons[3].skillCount >= fight.buttons[3].skills.size()) return false;

    UnitBehaviour& p = fight.behaviourProfiles[static_cast<size_t>(n)];
    const int32_t kind = unit.kind;
    const uint8_t mode = fight.battleKind;
    const int32_t map = fight.setup.map;

    // 1-3: defaults, and the attack range from the NPC's reach and its attributes and arts.
    UbWrite(p, UbDefaults);
    p[beh::AttackRange] = BattleNpcU32(record, 73) >= 10000 ? 2 : 1;
    int32_t attributes = 0;
    // Fifteen 16-bit fields lie side by side at 93, 95 and so on up to 121.
    for (size_t i = 0; i < 15; ++i) attributes += BattleNpcU16(record, 93 + 2 * i);
    const int32_t levels = BattleNpcU16(record, 125) + BattleNpcU16(record, 129) + BattleNpcU16(record, 133);
    // Whole-number division rounds down, so the test below needs sums of at least 450 and 390.
    // Levels 130, 130 and 129 add up to 389, give 129 and miss it.
    const int32_t average = attributes / 15, level = levels / 3;
    if (average >= 30 && level >= 130) p[beh::AttackRange] = TKesh_Fight::LevelTier(level, 0);

    // 4-5: mode 13's hired bands and guards.
    if (mode == 14 && kind == 58120) {
        // Takes effect only in step 9, where class 8 makes the unit passive with attack range 0,
        // sight 20 and chase 1.
        unit.behaviourClass = 8;
    } else if (mode == 13) {
        if (UbIn(kind, 58058, 58059) || UbIn(kind, 58066, 58072) || UbIn(kind, 58088, 58097)) {
            UbWrite(p, {35, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100});
            // Class 1 has no case in UbClassRule, so the profile just written survives step 9; an
            // older class 3 would have replaced its ranges.
            unit.behaviourClass = 1;
        }
        // The class is left as it was, so step 9 may still alter this profile.
        if (kind == 57015 || kind == 57017 || kind == 57020) UbWrite(p, {1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 100});
    }
    // 6: mode 14's scripted maps.
    if (mode == 14) {
        if (kind == 60701 && map == 211600) {
            p[beh::Immobile] = 1;
            p[beh::Passive] = 1;
        }
        if (UbIn(kind, 60725, 60734) && map == 1713400) p[beh::Passive] = 1;
        if (UbIn(kind, 60735, 60738) && map == 1713400) UbRanges(p, 5, 40, 30);
        if (UbIn(kind, 58136, 58143)) {
            // Class 0 keeps step 9 from overwriting the sight and attack range set here.
            unit.behaviourClass = 0;
            p[beh::Immobile] = 1;
            p[beh::SightRange] = 20;
            p[beh::AttackRange] = 8;
        }
    }
    // 7: mode 19.
    if (mode == 19) {
        if (UbIn(kind, 60852, 60853)) {
            p[beh::Immobile] = 1;
            p[beh::Passive] = 1;
        }
        if (UbIn(kind, 60880, 60881)) UbMakeInert(p);
    }
    // 8-10: the kind, the orders, and mode 29's wide sight.
    UbKindRule(fight, unit, p);
    UbClassRule(unit.behaviourClass, p);
    // Comes last so that no class can narrow it: a class 3 unit goes from sight 5 and chase 8 to
    // 40 and 40, while its attack range stays 1.
    if (mode == 29) {
        p[beh::SightRange] = 40;
        p[beh::ChaseRange] = 40;
    }
    return true;
}
