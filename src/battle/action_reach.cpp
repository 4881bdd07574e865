// How far the chosen action reaches and how large an area it hits: the own fighter's (form 0) from the
// action the command execution chose, through the weapon, puppet, battle-mode, skill and hero rules in
// order, each working on what the rules before it left; a unit's (form 1) from its own action.
#include <algorithm>
#include <array>
#include <cstdint>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/reach_tables.h"
#include "features/events/hero_table.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_role.h"

namespace {

// Caster numbers passed to the effect loader: the own fighter is 0 and unit u is 1000 + u, so unit
// 5 loads as caster 1005 and never shares a number with the own fighter.
constexpr int32_t OwnCaster = 0, UnitCasterBase = 1000;
constexpr int32_t FirearmCommand = 3;

// The kind comes back through the reference argument; it stays 0 when there is no effect manager,
// which the shape rules then read as shape 0.
int32_t EffectKindOf(int32_t action, int32_t caster) {
    int32_t kind = 0;
    if (auto* kf = find<TQuen_KFManager>()) kf->LoadSkillEffect(action, kind, caster, 0);
    return kind;
}

// Limits the value before narrowing it to a byte, so a doubled reach cannot wrap: 6 * 2 with a
// limit of 10 gives 10.
uint8_t Cap(int32_t value, int32_t most) { return static_cast<uint8_t>(std::clamp(value, 0, most)); }

// What the rules of form 0 share.
struct Reach {
    TKesh_Fight& fight;
    Human& own;
    const reach::Firearm* firearm;  // the firearm rule applies
    // Stays 0 until EffectAndBand sets it; the rules that read it must run after that one.
    uint8_t band = 0;               // C: the reach band of the action's level
    int32_t command = 0;            // the command being validated
};

// The last two digits of an action number are dropped to get its skill: action 190503 belongs to
// skill 1905.
int32_t SkillOf(const Human& h) { return h.actionNumber / 100; }
// Read as unsigned 16 bits, so a stored -1 counts as level 65535, not as a low level.
int32_t LevelOf(const Human& h) { return static_cast<uint16_t>(h.actionLevel); }

// ---- step 4: the battle mode ----

void Mode11(Reach& r) {
    // Shape and reach depend on the hero alone and the level's band is not used. Hero 12 gets
    // shape 10 and reach 7, hero 33 shape 0 and reach 5, hero 34 shape 4 and reach 5. The level of
    // 100 also lets the last skill rule give an area of 1.
    Human& o = r.own;
    const int32_t hero = o.heroIndex;
    o.areaShape = hero >= 1 && hero <= 24 ? 10 : (hero == 30 || hero == 33 ? 0 : 4);
    o.actionLevel = 100;
    o.attackReach = hero == 30 || (hero >= 33 && hero <= 36) ? 5 : 7;
}

void Mode13(Reach& r) {
    Human& o = r.own;
    const int32_t hero = o.heroIndex;
    const bool close = (hero >= 1 && hero <= 9) || (hero >= 13 && hero <= 19) || hero == 22 || hero == 23;
    o.areaShape = close ? 10 : 4;
    o.actionLevel = 100;
    // A hero outside the table (the server's data) keeps the action's own band.
    const HeroRecord* record = HeroTable::Find(13, hero);
    o.attackReach = record ? record->reach : r.band;
}

// Runs after EffectAndBand because it replaces the shape that rule chose and hands out its band.
// Mode 19 changes only the shape and leaves attackReach as it stood before the rules.
void ModeReach(Reach& r) {
    switch (r.fight.setup.mode) {
    case 11: Mode11(r); break;
    case 13: Mode13(r); break;
    case 19: r.own.areaShape = 8; break;
    default: r.own.attackReach = r.band; break;
    }
}

// ---- step 6: the skill and command rules; the first that applies decides ----

struct SkillRule {
    bool (*applies)(const Reach&);
    void (*apply)(Reach&);
};

bool IsSectAreaSkill(const Reach& r) {
    const int32_t s = SkillOf(r.own);
    return s == 1322 || s == 1905 || s == 1906;
}

// A mastered skill keeps its reach and takes its area from the level. Otherwise skill 1905, or a
// level up to 60, is confined to reach 0 and area 0, while skill 1906 at level 61 gets area 1.
void SectArea(Reach& r) {
    Human& o = r.own;
    const auto* role = find<Tzor_Role>();
    const bool mastered = (role && role->GetSect() == 19) || TKesh_Fight::ReachHooks().event42Flag();
    if (mastered) {
        o.areaSize = reach::SectAreaForLevel(LevelOf(o));
    } else if (LevelOf(o) <= 60 || SkillOf(o) == 1905) {
        o.attackReach = 0;
        o.areaSize = 0;
    } else {
        o.areaSize = 1;
    }
}

// Starts from the band and not from attackReach, so a reach set by mode 11 or 13 is dropped here.
// Band 5 gives 5 / 2 + 1 = 3, and band 0 still gives 1.
void HalfBand(Reach& r) {
    r.own.attackReach = static_cast<uint8_t>(r.band / 2 + 1);
    r.own.areaSize = 0;
}

void InnerPower(Reach& r) {
    HalfBand(r);
    if (reach::IsSelfOnlyInnerSkill(r.fight.innerSubChoice, SkillOf(r.own))) r.own.attackReach = 0;
}

bool IsAreaShape(int32_t kind) { return (kind >= 0 && kind <= 3) || kind == 6 || kind == 7 || kind == 9; }

// Order decides: a wide-area action is taken before its command is looked at, and the last entry
// applies to whatever is left, so a new rule must go above it.
constexpr std::array<SkillRule, 7> SkillRules = {{
    {[](const Reach& r) { return reach::IsWideAreaAction(r.own.actionNumber); },
     [](Reach& r) {
         r.own.areaShape = 5;
         r.own.attackReach = Cap(r.own.attackReach * 2, 10);
         r.own.areaSize = 4;
     }},
    {IsSectAreaSkill, SectArea},
    {[](const Reach& r) { return r.command == 19; }, HalfBand},
    {[](const Reach& r) { return r.command == 17; }, InnerPower},
    {[](const Reach& r) { return (r.command == 3 || r.command == 27) && IsAreaShape(r.own.areaShape); },
     [](Reach& r) { r.own.areaSize = r.own.attackReach; }},
    {[](const Reach& r) { return r.command == 20; }, [](Reach& r) { r.own.areaSize = 0; }},
    {[](const Reach&) { return true; },
     [](Reach& r) {
         // Command 4 and levels below 9 keep the area of 0 that NoArea set.
         if (LevelOf(r.own) >= 9 && r.command != 4) r.own.areaSize = 1;
     }},
}};

// ---- the rules of form 0, in order ----

using Rule = void (*)(Reach&);

// Must run before EffectAndBand, so that the effect kind and the band are those of the firearm's
// action at level 1.
void FirearmAction(Reach& r) {
    if (!r.firearm) return;
    r.own.actionNumber = r.firearm->action;
    r.own.actionLevel = 1;
}

// Saves the action, its level and its effect kind before overwriting them; saving afterwards would
// record the puppet's own action. If the firearm rule applied, the saved action is the firearm's.
void ClayPuppet(Reach& r) {
    const auto puppet = reach::ClayPuppetAction(r.fight.clayFigure);
    if (!puppet) return;
    Human& o = r.own;
    r.fight.replacedActionNumber = o.actionNumber;
    r.fight.replacedActionLevel = o.actionLevel;
    r.fight.replacedEffectKind = EffectKindOf(o.actionNumber, OwnCaster);
    o.actionNumber = puppet->action;
    o.actionLevel = puppet->level;
}

void EffectAndBand(Reach& r) {
    Human& o = r.own;
    o.areaShape = EffectKindOf(o.actionNumber, OwnCaster);
    // The band is taken from the level before action 398001 raises that level to 10 below, so the
    // raise does not widen the band.
    r.band = TKesh_Fight::ReachForLevel(static_cast<uint16_t>(o.actionLevel), 0);
    if (r.fight.clayFigure != 0) {
        o.areaShape = 0;
        r.band = 8;
    }
    if (o.actionNumber == 398001) {
        o.areaShape = 8;
        o.actionLevel = 10;
    }
}

// Clears the area left by the previous action. SkillArea may return without writing one, and the
// old size would otherwise remain.
void NoArea(Reach& r) { r.own.areaSize = 0; }

void SkillArea(Reach& r) {
    if (r.own.hiddenWeapon.item != 0) return;
    for (const SkillRule& rule : SkillRules)
        if (rule.applies(r)) {
            rule.apply(r);
            return;
        }
}

// Works on the reach left by the mode and skill rules: 3 becomes 6, while 5 becomes 8 because of
// the limit.
void DoublingSkills(Reach& r) {
    const int32_t s = SkillOf(r.own);
    const uint8_t mode = r.fight.setup.mode;
    if ((s == 2613 || s == 3306) && LevelOf(r.own) >= 9 && mode != 11 && mode != 13 && mode != 15) {
        r.own.areaSize = 1;
        r.own.attackReach = Cap(r.own.attackReach * 2, 8);
    }
}

// Comes after the mode, skill and doubling rules, so the firearm's table reach replaces what they
// worked out.
void FirearmReach(Reach& r) {
    if (r.firearm) r.own.attackReach = r.firearm->reach;
}

void HeroSkills(Reach& r) {
    const uint8_t mode = r.fight.setup.mode;
    if ((mode == 11 || mode == 13) && reach::IsHeroAreaSkill(SkillOf(r.own))) {
        r.own.areaSize = 1;
        r.own.attackReach = std::min<uint8_t>(r.own.attackReach, 8);
    }
}

void Mode15(Reach& r) {
    if (r.fight.setup.mode != 15) return;
    Human& o = r.own;
    o.areaShape = 5;
    o.actionNumber = 800901;
    o.actionLevel = 300;
    o.attackReach = 1;
    o.areaSize = 0;
}

// Applies in mode 5 to roles 1 and 2 only. Role 1 gets reach 2, area 2 and level 10; role 2 gets
// reach 8, area 8 and level 300.
void SiegeRoles(Reach& r) {
    Human& o = r.own;
    if (r.fight.setup.mode != 5 || (o.siegeRole != 1 && o.siegeRole != 2)) return;
    o.actionNumber = 100601;
    o.areaShape = 1;
    const bool engine = o.siegeRole == 2;
    o.attackReach = engine ? 8 : 2;
    o.areaSize = engine ? 8 : 2;
    o.actionLevel = engine ? 300 : 10;
}

void TeamHero(Reach& r) {
    if (r.fight.setup.mode == 19) TKesh_Fight::ReachHooks().teamHeroAction(r.own);
}

// The order is part of the rules: action replacements come before the band, the band before the
// mode, NoArea before the area rules, and the rules that overwrite whole actions come last.
constexpr std::array<Rule, 12> OwnRules = {FirearmAction, ClayPuppet,     EffectAndBand, ModeReach,
                                           NoArea,        SkillArea,      DoublingSkills, FirearmReach,
                                           HeroSkills,    Mode15,         SiegeRoles,    TeamHero};

bool IsFarReachingKind(int32_t kind) {
    return (kind >= 44003 && kind <= 44999 && kind != 44008) || (kind >= 41391 && kind <= 41399);
}

}  // namespace

TKesh_Fight::ActionReachHooks& TKesh_Fight::ReachHooks() {
    static ActionReachHooks hooks;
    return hooks;
}

uint8_t TKesh_Fight::ReachForLevel(uint16_t level, uint8_t form) { return reach::ReachBand(level, form); }

void TKesh_Fight::ComputeActionReach(uint8_t form, uint8_t unit) {
    if (form == 0) {
        Human& own = fighters[0];
        const auto* role = find<Tzor_Role>();
        const bool player = role && own.id == role->id;
        // Null unless fighter 0 is this client's role and the firearm command is selected; both
        // firearm rules then do nothing.
        const reach::Firearm* firearm = player && selectedCommand == FirearmCommand ? reach::FindFirearm(own.weapon) : nullptr;
        Reach r{*this, own, firearm, 0, validatingCommand};
        for (Rule rule : OwnRules) rule(r);
        return;
    }
    if (unit >= UnitCount) return;
    Human& u = units[unit];
    // The action is replaced before the effect kind and level are read below, so both belong to
    // the new action.
    if (u.kind == 44008) {
        u.actionNumber = 380601;
        u.actionLevel = 1;
        u.leapReach = 0;
        u.actionPhase = 0;
    }
    u.areaShape = EffectKindOf(u.actionNumber, UnitCasterBase + unit);
    const uint16_t level = static_cast<uint16_t>(u.actionLevel);
    if (IsFarReachingKind(u.kind)) {
        u.attackReach = 17;
    } else if (u.kind == 38520) {
        // This kind uses the fighters' bands (form 0) instead of the units' (form 1), and its move
        // value follows the reach.
        u.attackReach = ReachForLevel(level, 0);
        u.moveValue = u.attackReach;
    } else {
        u.attackReach = ReachForLevel(level, 1);
    }
    // Set before the hidden-weapon return, so such a unit ends with area 0.
    u.areaSize = 0;
    if (u.hiddenWeapon.item != 0) return;
    const int32_t shape = u.areaShape;
    // The first match decides: state 4 gives 1 even at a low level, and state 3 with a listed
    // shape fills the whole reach. Otherwise level 60, or an owned unit of kind 38179 at any
    // level, gives 1.
    if (u.actionState == 4)
        u.areaSize = 1;
    else if (u.actionState == 3 && ((shape >= 0 && shape <= 3) || shape == 6 || shape == 7))
        u.areaSize = u.attackReach;
    else if (level >= 60 || (u.kind == 38179 && u.ownerId != 0))
        u.areaSize = 1;
}
