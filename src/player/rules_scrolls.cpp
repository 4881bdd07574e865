// What an ultimate-art scroll teaches now, and whether a skill book or scroll may be read. The
// conditions are rows of data: attribute and experience thresholds, arts that must or must not be known.
#include <algorithm>
#include <charconv>
#include <vector>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "player/battle_services.h"

namespace {

// Attribute codes of the role, and the basic-skill entries as 1000 + entry.
enum RsCode : int32_t {
    // These numbers go to Attr unchanged, so altering one makes each rule that names it read
    // another attribute.
    Arm = 30, Nerve = 31, Wit = 32, Luck = 33, Calm = 34, Agile = 35, Bone = 36, Castrated = 37, Combat = 43,
    Sect = 65, Jianghu = 68, SectLevel = 73,
    // The offset of 1000 keeps skill entries apart from plain attribute codes; RsValue relies on
    // it to tell them apart.
    Blade = 1000, Spear = 1001, Sword = 1002, Whip = 1003, Staff = 1004, InnerArt = 1005, Pierce = 1006,
    Fist = 1011, Parry = 1013,
};

// One threshold: the value is at least `amount`, or at most it when `atMost`.
struct RsNeed {
    // Rows of one list must all hold. An exact value therefore takes two rows, one with atMost and
    // one without, as scroll 58676 does for Castrated.
    int32_t code;
    int64_t amount;
    bool atMost = false;
};
using RsNeeds = std::vector<RsNeed>;

// An art known at a level or more.
struct RsArt {
    int32_t skill, level;
};
// Any one of the alternatives holds; each alternative is a set of arts that must all be known.
using RsAnyOf = std::vector<std::vector<RsArt>>;

// The role is looked up again on each call and may be null, so callers test it before use.
const Tzor_Role* RsRole() { return find<Tzor_Role>(); }

// Basic-skill entries are two attribute codes apart, starting at 100: Fist is 1011, so entry 11 is
// read from attribute 122, and InnerArt, entry 5, from attribute 110.
int64_t RsValue(const Tzor_Role& role, int32_t code) {
    return code >= 1000 ? role.Attr(100 + 2 * (code - 1000)) : role.Attr(code);
}

bool RsMeets(const Tzor_Role& role, const RsNeeds& needs) {
    return std::all_of(needs.begin(), needs.end(), [&](const RsNeed& n) {
        const int64_t v = RsValue(role, n.code);
        return n.atMost ? v <= n.amount : v >= n.amount;
    });
}

// An empty list counts as known, so a row without arts asks for nothing.
bool RsKnowsAll(const std::vector<RsArt>& arts) {
    return std::all_of(arts.begin(), arts.end(), [](const RsArt& a) { return HasSkillAtLevel(a.skill, a.level); });
}

bool RsKnowsAny(const RsAnyOf& any) {
    // The test for empty is needed because any_of on an empty list answers false, while here no
    // alternatives means no condition.
    return any.empty() || std::any_of(any.begin(), any.end(), [](const auto& all) { return RsKnowsAll(all); });
}

// Several arts at one level, as alternatives.
void RsEach(RsAnyOf& into, std::initializer_list<int32_t> skills, int32_t level) {
    // Each skill becomes an alternative of its own, so knowing one of them is enough. Arts that
    // are needed together must be written as one inner list instead.
    for (int32_t s : skills) into.push_back({{s, level}});
}
// Flattens groups that share a level: {{3869}, 180} and {{1526}, 200} become two alternatives,
// 3869 at 180 or 1526 at 200.
RsAnyOf RsAlternatives(std::initializer_list<std::pair<std::initializer_list<int32_t>, int32_t>> groups) {
    RsAnyOf out;
    for (const auto& [skills, level] : groups) RsEach(out, skills, level);
    return out;
}

int64_t RsOnlineKe() {
    const auto* role = find<Tzor_Role>();
    return role ? role->OnlineKe() : 0;
}
// An unset hook counts as no mark, which leaves only the on-line time to satisfy the rule.
bool RsEditionMark(int32_t i) { return RuleHooks().editionMark && RuleHooks().editionMark(i); }

// The on-line rule of the trial scrolls: 4500 hours, or the first three edition marks.
bool RsOnlineRule() { return RsOnlineKe() >= 216000 || RsEditionMark(0) || RsEditionMark(1) || RsEditionMark(2); }

// ---- ultimate-art scrolls ----

struct RsScroll {
    uint16_t item;
    // The key into RsPrereqs. A scroll whose skill has no row there can give neither 200 nor 150,
    // since HasUltimatePrerequisite answers false for it.
    int32_t skill;
    // The two threshold lists are independent: level150 is checked in full by itself and does not
    // build on level200.
    RsNeeds level200, level150;
};

const std::vector<RsScroll>& RsScrolls() {
    // Each row gives the item, its skill, then the lists for 200 and 150. Scroll 33613 asks Arm
    // 60, Luck 55 and Bone 55 for level 200 but 50, 50 and 45 for 150, with Jianghu 60000 and Fist
    // 130 in both. Items must stay unique, because the search stops at the first match.
    static const std::vector<RsScroll> rows = {
        {33613, 5524, {{Arm, 60}, {Luck, 55}, {Bone, 55}, {Jianghu, 60000}, {Fist, 130}},
         {{Arm, 50}, {Luck, 50}, {Bone, 45}, {Jianghu, 60000}, {Fist, 130}}},
        {33615, 5525, {{Arm, 60}, {Wit, 50}, {Luck, 35}, {Bone, 40}, {Jianghu, 60000}, {Fist, 130}},
         {{Arm, 50}, {Wit, 40}, {Luck, 30}, {Bone, 40}, {Jianghu, 60000}, {Fist, 130}}},
        {33705, 5526, {{Arm, 60}, {Luck, 50}, {Agile, 45}, {Jianghu, 45000}, {Sword, 130}},
         {{Arm, 55}, {Luck, 40}, {Agile, 40}, {Jianghu, 45000}, {Sword, 130}}},
        {33707, 5527, {{Arm, 60}, {Wit, 50}, {Calm, 40}, {Bone, 50}, {Jianghu, 60000}, {Fist, 130}},
         {{Arm, 55}, {Wit, 45}, {Calm, 30}, {Bone, 45}, {Jianghu, 60000}, {Fist, 130}}},
        {33709, 5528, {{Arm, 55}, {Nerve, 30}, {Luck, 35}, {Agile, 60}, {Jianghu, 60000}, {Whip, 130}},
         {{Arm, 45}, {Nerve, 20}, {Luck, 30}, {Agile, 45}, {Jianghu, 60000}, {Whip, 130}}},
        {33819, 5529, {{Arm, 55}, {Wit, 30}, {Luck, 35}, {Agile, 60}, {Jianghu, 60000}, {Fist, 130}},
         {{Arm, 45}, {Wit, 20}, {Luck, 30}, {Agile, 50}, {Jianghu, 60000}, {Fist, 130}}},
        {57978, 5522, {{Arm, 60}, {Wit, 55}, {Calm, 35}, {Bone, 50}, {Jianghu, 50000}, {Spear, 130}},
         {{Arm, 55}, {Wit, 45}, {Calm, 30}, {Bone, 50}, {Jianghu, 50000}, {Spear, 130}}},
        {57980, 5523, {{Arm, 60}, {Luck, 50}, {Bone, 40}, {Jianghu, 60000}, {Fist, 130}},
         {{Arm, 50}, {Luck, 40}, {Bone, 35}, {Jianghu, 60000}, {Fist, 130}}},
        {58668, 5508,
         {{Arm, 40}, {Nerve, 30}, {Luck, 60}, {Agile, 45}, {Bone, 30}, {Combat, 80000000}, {Jianghu, 100000},
          {Fist, 130}},
         {{Arm, 40}, {Nerve, 30}, {Luck, 50}, {Agile, 45}, {Bone, 30}, {Combat, 80000000}, {Jianghu, 100000},
          {Fist, 130}}},
        {58669, 5500,
         {{Arm, 60}, {Wit, 25, true}, {Luck, 50}, {Bone, 55}, {Combat, 50000000}, {Jianghu, 50000}, {Fist, 130}},
         {{Arm, 50}, {Wit, 28, true}, {Luck, 40}, {Bone, 45}, {Combat, 50000000}, {Jianghu, 50000}, {Fist, 130}}},
        {58670, 5501, {{Nerve, 35}, {Wit, 65}, {Luck, 45}, {Calm, 35}, {Jianghu, 50000}, {Sword, 130}},
         {{Nerve, 30}, {Wit, 60}, {Luck, 40}, {Calm, 30}, {Jianghu, 50000}, {Sword, 130}}},
        {58671, 5502, {{Wit, 60}, {Luck, 55}, {Calm, 35}, {Agile, 50}, {Jianghu, 50000}, {Pierce, 130}},
         {{Wit, 55}, {Luck, 45}, {Calm, 30}, {Agile, 50}, {Jianghu, 50000}, {Pierce, 130}}},
        {58672, 5510,
         {{Nerve, 28}, {Wit, 60}, {Luck, 40}, {Agile, 50}, {Combat, 45000000}, {Jianghu, 50000}, {Staff, 130}},
         {{Nerve, 28}, {Wit, 50}, {Luck, 30}, {Agile, 45}, {Combat, 45000000}, {Jianghu, 50000}, {Staff, 130}}},
        {58673, 5507,
         {{Arm, 60}, {Wit, 50}, {Luck, 35}, {Agile, 40}, {Combat, 45000000}, {Jianghu, 50000}, {Blade, 130}},
         {{Arm, 50}, {Wit, 40}, {Luck, 30}, {Agile, 40}, {Combat, 45000000}, {Jianghu, 50000}, {Blade, 130}}},
        {58674, 5509,
         {{Arm, 55}, {Nerve, 25}, {Calm, 35}, {Agile, 55}, {Combat, 45000000}, {Jianghu, 50000}, {Whip, 130}},
         {{Arm, 45}, {Nerve, 20}, {Calm, 30}, {Agile, 40}, {Combat, 45000000}, {Jianghu, 50000}, {Whip, 130}}},
        {58675, 5504, {{Arm, 60}, {Luck, 40}, {Bone, 50}, {Jianghu, 48000}, {Fist, 125}},
         {{Arm, 50}, {Luck, 40}, {Bone, 45}, {Jianghu, 48000}, {Fist, 130}}},
        // The mark must be exactly 1, as for every other rule that asks it.
        {58676, 5503,
         {{Nerve, 30}, {Wit, 40}, {Agile, 50}, {Jianghu, 48000}, {Sword, 130}, {Castrated, 1}, {Castrated, 1, true}},
         {{Nerve, 25}, {Wit, 30}, {Agile, 45}, {Jianghu, 48000}, {Sword, 130}, {Castrated, 1}, {Castrated, 1, true}}},
        {58677, 5521,
         {{Arm, 55}, {Nerve, 25}, {Wit, 50}, {Luck, 35}, {Agile, 45}, {Combat, 45000000}, {Jianghu, 50000},
          {Staff, 130}},
         {{Arm, 45}, {Nerve, 25}, {Wit, 50}, {Luck, 35}, {Agile, 45}, {Combat, 45000000}, {Jianghu, 50000},
          {Staff, 130}}},
        {58678, 5505, {{Arm, 60}, {Luck, 50}, {Agile, 45}, {Jianghu, 45000}, {Sword, 130}},
         {{Arm, 55}, {Luck, 40}, {Agile, 40}, {Jianghu, 45000}, {Sword, 130}}},
    };
    return rows;
}

// The middle step of the 58668 scroll, which asks no prerequisite art.
const RsNeeds RsScroll58668Middle = {{Arm, 40},          {Nerve, 33},       {Luck, 60},  {Agile, 45}, {Bone, 33},
                                     {Combat, 80000000}, {Jianghu, 100000}, {Fist, 130}};

// These scrolls depend on on-line time alone. Item 57974 lies just past the range and is left out
// because GetUltimateScrollLevel puts a further condition on it.
bool RsOnlineScroll(uint16_t item) {
    static constexpr uint16_t items[] = {33612, 33614, 33704, 33706, 33708, 33818, 57975, 57976, 57977, 57979};
    return (item >= 57967 && item <= 57973) || std::find(std::begin(items), std::end(items), item) != std::end(items);
}

// ---- prerequisites of the ultimate arts ----

// Which characters a variant speaks for: one of the sects (none listed: any), at a sect-skill level of at
// least minLevel, or (deny) below denyBelow, which answers false.
struct RsSectRule {
    std::vector<int32_t> sects;
    int32_t minLevel = 0;
    // Above 0 this makes the variant a pure barrier: it can answer false, but a role that passes
    // it still has to satisfy a later variant.
    int32_t denyBelow = 0;
};

struct RsPrereqVariant {
    RsSectRule who;
    // The All list and the alternatives beside it apply together: every art here, plus at least
    // one alternative if there are any.
    std::vector<RsArt> grade1All;
    RsAnyOf grade1;
    std::vector<RsArt> grade3All;  // with grade3Same the grade-1 lists serve grade 3 as well
    RsAnyOf grade3;
    // The flag is needed because an empty grade-3 list means "no condition". Without it, variants
    // that leave those lists empty would let every role through at grade 3.
    bool grade3Same = true;
};

struct RsPrereq {
    int32_t skill;
    // Order matters. Once a variant speaks for the role its answer is final, even if a later one
    // would have been met.
    std::vector<RsPrereqVariant> variants;  // the first whose sect rule speaks for the role decides
};

// A variant whose two grades ask the same arts, and one that asks grade 3 apart.
RsPrereqVariant RsSame(RsSectRule who, RsAnyOf any, std::vector<RsArt> all = {}) {
    // The grade-3 lists stay empty and are not read, because the last value sends grade 3 to the
    // grade-1 lists.
    return {std::move(who), std::move(all), std::move(any), {}, {}, true};
}
RsPrereqVariant RsSplit(RsSectRule who, std::vector<RsArt> all1, RsAnyOf any1, std::vector<RsArt> all3, RsAnyOf any3) {
    // With the flag false, an empty grade-3 list is taken literally as no condition and does not
    // fall back to grade 1.
    return {std::move(who), std::move(all1), std::move(any1), std::move(all3), std::move(any3), false};
}
// Leaves denyBelow at 0, so a barrier has to be written out with braces, as in the row of 5521.
RsSectRule RsSects(std::vector<int32_t> sects, int32_t minLevel = 0) { return {std::move(sects), minLevel, 0}; }

const std::vector<RsPrereq>& RsPrereqs() {
    auto alt = RsAlternatives;
    // For 5501 a role of sect 15 or 19 at level 100 needs 3869 at 180 or 1526 at 200 for grade 1,
    // while grade 3 accepts further arts. For 5521 a role of sect 33 below level 100 is refused by
    // the first variant; from 100 on it goes to the second, which asks 3305 at 200 of any sect.
    static const std::vector<RsPrereq> rows = {
        {5500, {RsSame(RsSects({26}, 100), alt({{{2618}, 180}, {{2626}, 200}}))}},
        {5501, {RsSplit(RsSects({15, 19}, 100), {}, alt({{{3869}, 180}, {{1526}, 200}}), {},
                        alt({{{3869, 1909, 1521}, 180}, {{1526, 1527, 1914}, 200}, {{1523}, 170}}))}},
        {5502, {RsSame(RsSects({}), alt({{{2708, 2724}, 180}, {{2725, 2726}, 200}}))}},
        {5503, {RsSplit(RsSects({}), {}, alt({{{3810}, 200}}), {{3810, 150}},
                        alt({{{3874, 3869, 1521, 2309}, 180}, {{1526, 1527, 1914, 2314, 2518}, 200},
                             {{1523, 2311}, 170}}))}},
        {5504, {RsSplit(RsSects({25}), {}, alt({{{3898}, 180}, {{2517}, 200}}), {},
                        alt({{{3898}, 180}, {{2517}, 200}, {{2514}, 170}}))}},
        {5505, {RsSame(RsSects({}), alt({{{3874, 3869, 1521, 2309, 1420, 1421, 2126, 2724}, 180},
                                          {{1526, 1527, 1914, 2314, 2518, 1422, 1423, 2128, 2726, 4018}, 200},
                                          {{1523, 2311, 1424}, 170}}))}},
        {5507, {RsSplit(RsSects({}), {}, RsAnyOf{{{3883, 200}, {3887, 200}}, {{3205, 180}}, {{3210, 200}}, {{3207, 170}}},
                        {{3883, 100}, {3887, 100}}, alt({{{3205}, 180}, {{3210}, 200}, {{3207}, 170}}))}},
        {5508, {RsSame(RsSects({}), alt({{{1107, 3607, 2618, 1040, 1209, 3898, 3800, 2605, 1210}, 180},
                                          {{1054, 1129, 1217, 1218, 2315, 2517, 2626, 2628, 3313, 3616}, 200},
                                          {{1050, 1125, 1214, 2514, 3613}, 170}}))}},
        {5509, {RsSame(RsSects({10}, 100), alt({{{1019}, 200}}))}},
        {5510, {RsSplit(RsSects({26}, 100), {{2621, 80}}, {}, {{2621, 80}},
                        alt({{{2620}, 180}, {{2627}, 200}, {{2623}, 170}})),
                RsSame(RsSects({21, 36}, 100), alt({{{4020, 3616, 2128, 2129}, 200}, {{3607, 2126, 2125}, 180}}))}},
        {5521, {RsSame({{33}, 0, 100}, {}), RsSame(RsSects({}), alt({{{3305}, 200}}))}},
        {5522, {RsSame(RsSects({23}, 100), alt({{{3800, 2309}, 180}, {{2315, 2314, 4247}, 200}}))}},
        {5523, {RsSame(RsSects({22}, 100), alt({{{2224, 2234}, 180}, {{2235, 2236}, 200}}))}},
        {5524, {RsSame(RsSects({10}, 100), alt({{{1040}, 180}, {{1054}, 200}, {{1050}, 170}}))}},
        {5525, {RsSame(RsSects({33}, 100), alt({{{4019, 3313}, 200}, {{3308}, 180}, {{3314}, 170}})),
                RsSame(RsSects({32}, 100), alt({{{3205}, 180}, {{3210, 4019}, 200}, {{3207, 3314}, 170}}))}},
        {5526, {RsSame(RsSects({14}, 100), alt({{{1420, 1421}, 180}, {{1422, 1423}, 200}}))}},
        {5527, {RsSame(RsSects({11}, 100), alt({{{1107}, 180}, {{1129}, 200}, {{1125}, 170}}))}},
        {5528, {RsSame(RsSects({12}, 100), alt({{{1209, 1210}, 180}, {{1217, 1218, 3827}, 200}}))}},
        {5529, {RsSame(RsSects({13}, 100), alt({{{1331, 1332, 1333}, 180}, {{1337, 1338, 1339}, 200}, {{1334}, 170}}))}},
    };
    return rows;
}

// ---- ultimate-art books ----

struct RsBook {
    uint16_t item;
    // All three are minimums, but an edition mark can stand in for onlineKe.
    int64_t combat, jianghu, onlineKe;
    bool notCastrated;
    RsAnyOf mustKnow;
    // Knowing this art at any level rules the book out.
    int32_t mustNotKnow;
    RsNeeds attributes;
    // Stands in for the attribute list only; the other conditions of the row still apply.
    uint16_t companion;
};

const std::vector<RsBook>& RsBooks() {
    // The depth of the braces in mustKnow decides its meaning. Book 58652 has one alternative of
    // three arts, so 3805, 3931 and 3504 are all needed; book 58661 has two alternatives, so 3803
    // at 60 or 3843 at 70 is enough.
    static const std::vector<RsBook> rows = {
        {58652, 50000000, 48000, 288000, true, {{{3805, 100}, {3931, 60}, {3504, 60}}}, 4023,
         {{Wit, 20, true}, {Luck, 45}, {Bone, 50}}, 28206},
        {58653, 48000000, 45000, 288000, true, {}, 4024, {{Wit, 70}, {Luck, 50}, {Bone, 48}}, 28207},
        {58654, 44000000, 35000, 288000, true, {}, 4025, {{Wit, 65}, {Bone, 50}}, 28208},
        {58655, 44000000, 43000, 288000, true, {{{3809, 100}}}, 4026, {{Nerve, 35}, {Bone, 50}}, 28209},
        {58656, 45000000, 40000, 288000, true, {}, 4027, {{Wit, 60}, {Luck, 50}}, 28210},
        {58657, 45000000, 36000, 288000, true, {{{2708, 150}}}, 4028, {{Arm, 45}, {Luck, 40}, {Calm, 40}}, 28211},
        {58658, 38000000, 33000, 288000, false, {}, 4029, {{Nerve, 30}, {Luck, 40}, {Agile, 40}}, 28212},
        {58659, 45000000, 38000, 288000, false, {}, 4030, {{Nerve, 28}, {Calm, 40}}, 28213},
        {58660, 40000000, 34000, 288000, true, {}, 4031, {{Arm, 45}, {Wit, 60}, {Bone, 45}}, 28214},
        {58661, 43000000, 36000, 192000, false, {{{3803, 60}}, {{3843, 70}}}, 4032, {{Nerve, 28}, {Wit, 50}, {Bone, 45}},
         28215},
    };
    return rows;
}

// The further condition of a scroll-learnt skill: a basic skill at 130 and, where asked, no castration.
struct RsScrollSkill {
    int32_t skill;
    int32_t basic;
    bool notCastrated;
};
// A skill without a row here has only the general conditions of CheckSkillScrollLearn to meet.
constexpr RsScrollSkill RsScrollSkills[] = {{3827, Whip, true},  {4010, Fist, false}, {4018, Sword, true},
                                            {4019, Blade, true}, {4020, Staff, true}, {4021, Fist, true},
                                            {4247, Spear, false}};

}  // namespace

// Both the scroll and the book rules ask through this. Level 0 turns the question into "known at
// all", which the must-not-know checks use. Without a role the answer is false.
bool HasSkillAtLevel(int32_t skill, int32_t level) {
    const Tzor_Role* role = RsRole();
    if (!role) return false;
    return std::any_of(role->skills.begin(), role->skills.end(),
                       [&](const SkillSlot& s) { return s.skill == skill && s.level >= level; });
}

// Grade 3 reads the grade-3 lists where a variant has its own; any other grade reads the grade-1
// lists. An unknown skill, or a role that no variant speaks for, gets false.
bool HasUltimatePrerequisite(int32_t skill, int32_t grade) {
    const Tzor_Role* role = RsRole();
    if (!role) return false;
    const auto& rows = RsPrereqs();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const RsPrereq& r) { return r.skill == skill; });
    if (it == rows.end()) return false;
    const int64_t sect = role->Attr(Sect), level = role->Attr(SectLevel);
    for (const RsPrereqVariant& v : it->variants) {
        const auto& sects = v.who.sects;
        if (!sects.empty() && std::find(sects.begin(), sects.end(), sect) == sects.end()) continue;
        // Must come before the minLevel test and must not return true: a role at or above the
        // bound moves on to the next variant.
        if (v.who.denyBelow > 0) {
            if (level < v.who.denyBelow) return false;
            continue;
        }
        // Too low a level skips this variant instead of refusing at once, so a later one may still
        // speak for the role.
        if (level < v.who.minLevel) continue;
        const bool third = grade == 3 && !v.grade3Same;
        return RsKnowsAll(third ? v.grade3All : v.grade1All) && RsKnowsAny(third ? v.grade3 : v.grade1);
    }
    return false;
}

// Returns the level the scroll would teach now, 200, 180 or 150, or 0 when it teaches nothing. The
// steps are tried from the highest down, so the first one met is the best available.
int32_t GetUltimateScrollLevel(uint16_t item) {
    const Tzor_Role* role = RsRole();
    if (!role) return 0;
    if (item == 57974 && role->Attr(Castrated) != 1) return 0;
    // Edition marks do not help here: these items need the full 216000, unlike the table scrolls
    // below, which go through RsOnlineRule.
    if (item == 57974 || RsOnlineScroll(item)) return RsOnlineKe() >= 216000 ? 200 : 0;
    const auto& rows = RsScrolls();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const RsScroll& r) { return r.item == item; });
    if (it == rows.end() || !RsOnlineRule()) return 0;
    // Thresholds and arts must both hold. With scroll 33613, Arm 55, Luck 55, Bone 50, Jianghu
    // 60000 and Fist 130 miss the 200 list on Arm but meet the 150 list, so the result is 150 if
    // the grade-3 arts are known.
    if (RsMeets(*role, it->level200) && HasUltimatePrerequisite(it->skill, 1)) return 200;
    // Whoever meets these thresholds also meets the 200 list of this scroll, since Nerve 33 and
    // Bone 33 exceed its 30. So 180 is reached only when the prerequisite art was lacking.
    if (item == 58668 && RsMeets(*role, RsScroll58668Middle)) return 180;
    if (RsMeets(*role, it->level150) && HasUltimatePrerequisite(it->skill, 3)) return 150;
    return 0;
}

// The answer is in the text: empty allows the book, anything else is the refusal to show. The
// checks run in two stages, first the fixed conditions of the row, then its attributes or the
// companion item.
void CheckUltimateBookUse(uint16_t item, std::string& text) {
    if (TheBattleServices().InBattle()) {
        text = "战斗中不能使用此物品"_gbk;
        return;
    }
    const std::string refusal = "『条件不合，无法使用』！"_gbk;
    // The refusal is set before anything is tested, so a missing role or an unknown book returns
    // refused.
    text = refusal;
    const Tzor_Role* role = RsRole();
    if (!role) return;
    // This book has no row in RsBooks. Its two conditions decide alone, and it returns before the
    // InnerArt test below.
    if (item == 58998) {
        if (role->Attr(Combat) >= 100000000 && !HasSkillAtLevel(3801, 0)) text.clear();
        return;
    }
    const auto& books = RsBooks();
    const auto it = std::find_if(books.begin(), books.end(), [&](const RsBook& b) { return b.item == item; });
    if (it == books.end()) return;
    // Books accept four edition marks, 0 to 3, where the trial scrolls accept only the first
    // three.
    const bool online = RsOnlineKe() >= it->onlineKe || RsEditionMark(0) || RsEditionMark(1) || RsEditionMark(2) ||
                        RsEditionMark(3);
    if (role->Attr(Combat) >= it->combat && role->Attr(Jianghu) >= it->jianghu && online &&
        !(it->notCastrated && role->Attr(Castrated) == 1) && RsKnowsAny(it->mustKnow) &&
        !HasSkillAtLevel(it->mustNotKnow, 0))
        text.clear();
    // Applies to every book in the table and brings the refusal back even if the row was
    // satisfied.
    if (RsValue(*role, InnerArt) < 130) text = refusal;
    if (!text.empty()) return;
    // The refusal is set again for the second stage, so the text is cleared only if the attributes
    // or the companion allow it.
    text = refusal;
    if (RsMeets(*role, it->attributes)) {
        text.clear();
        return;
    }
    // Asked only after the attributes failed. Book 58656 with Wit 59 misses its 60, so the count
    // test on item 28210 decides.
    if (role->CompareItemCount(it->companion, 0, 1)) text.clear();
}

void CheckSkillSlotsFree(std::string& text) {
    text.clear();
    const Tzor_Role* role = RsRole();
    if (!role) return;
    // One slot with skill 0 is enough to leave the text empty. This looks at the whole slot array,
    // not at the limit that CheckSkillScrollLearn takes from the hook.
    if (std::all_of(role->skills.begin(), role->skills.end(), [](const SkillSlot& s) { return s.skill != 0; }))
        text = "身上武功已满,不能习得"_gbk;
}

// Takes the skill number as text and leaves the result in the second argument, empty when the
// scroll may be learnt. Slots are judged first, then the conditions of the skill.
void CheckSkillScrollLearn(const std::string& skillText, std::string& text) {
    int32_t s = 0;
    const char* end = skillText.data() + skillText.size();
    const auto [ptr, ec] = std::from_chars(skillText.data(), end, s);
    // The whole string must be a number: "3809" passes, while an empty string, " 3809" and "3809x"
    // throw. The throw comes before the clear, so the caller's text is then unchanged.
    if (ec != std::errc() || ptr != end) throw ConvertError("skill number '" + skillText + "'");
    text.clear();
    const Tzor_Role* role = RsRole();
    if (!role) return;
    int32_t filled = 0;
    for (const SkillSlot& slot : role->skills) {
        if (slot.skill == 0) continue;
        ++filled;
        // The loop goes on after a match, because filled has to count every used slot for the
        // limit test.
        if (slot.skill == s) text = "身上已有此套武学"_gbk;
    }
    // Without the hook the limit is 16 used slots.
    const int32_t limit = RuleHooks().martialSlotLimit ? RuleHooks().martialSlotLimit() : 16;
    // Comes after the loop so that "full" replaces "already known" when both are true.
    if (filled >= limit) text = "身上武功已满,不能习得"_gbk;
    if (!text.empty()) return;
    const std::string short_ = "条件不足"_gbk;
    const bool castrated = role->Attr(Castrated) == 1;
    // These two skills have conditions of their own, Luck 30 and Sword 100, and return before the
    // general ones, so Jianghu, InnerArt and Parry are not asked of them.
    if (s == 3809 || s == 3879) {
        if (role->Attr(Combat) < 40000000 || RsOnlineKe() < 192000 || role->Attr(Luck) < 30 ||
            RsValue(*role, Sword) < 100) {
            text = short_;
            return;
        }
        // Skill 3879 builds on 3809, which must already be at level 100 or more.
        if (castrated || (s == 3879 && !HasSkillAtLevel(3809, 100))) text = short_;
        return;
    }
    if (role->Attr(Combat) < 40000000 || role->Attr(Jianghu) < 30000 || RsOnlineKe() < 192000 ||
        RsValue(*role, InnerArt) < 130 || RsValue(*role, Parry) < 130) {
        text = short_;
        return;
    }
    // The last condition, on top of the general ones: 4018 is refused with Sword at 129 and
    // allowed at 130 unless Castrated is 1, while 4010 asks only for Fist 130.
    for (const RsScrollSkill& r : RsScrollSkills)
        if (r.skill == s && (RsValue(*role, r.basic) < 130 || (r.notCastrated && castrated))) text = short_;
}
