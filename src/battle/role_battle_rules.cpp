// The battle-side rules: state flags per battle kind, ultimate-skill costs, action durations and the
// effect values the server sets on fighters and units.
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "martial/quen_kf_unit.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"

namespace {

// A hook that is not set means the full cost.
bool RbReducedCost() { return RuleHooks().reducedCost && RuleHooks().reducedCost(); }

void RbNotice(const std::string& text) {
    notices::Notice(text);
}

// The notice a battle kind refuses state-flag changes with; empty when it allows them.
std::string RbFlagRefusal(uint8_t kind) {
    switch (kind) {
        case 6:
        case 18: return "武林大会,无法使用"_gbk;
        case 10: return "门派比武,无法使用"_gbk;
        case 32: return "模拟比武,无法使用"_gbk;
        default: return {};
    }
}

// Returns the battle state when the flag rules may change fighters; posts the refusal otherwise.
TKesh_Fight* RbFlagBattle() {
    // Without a battle the result is null and no notice appears; a refusing battle kind gives null
    // with its notice.
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return nullptr;
    const std::string refusal = RbFlagRefusal(fight->battleKind);
    if (!refusal.empty()) {
        RbNotice(refusal);
        return nullptr;
    }
    return fight;
}

// The used count is held to the table size before the walk, and slots not in use are passed over
// even if their id matches. The pointer leads into the battle's own table, so writes through it
// change the fighter.
KeshFighter* RbFighter(TKesh_Fight& fight, int32_t id) {
    const size_t used = std::min<size_t>(fight.usedFighters, fight.fighters.size());
    for (size_t i = 0; i < used; ++i)
        if (fight.fighters[i].inUse && fight.fighters[i].id == id) return &fight.fighters[i];
    return nullptr;
}

// The cost grows by a step for each level above the floor. The tier picks the row of RbTierCosts;
// tier 0 marks a skill without ultimate costs.
struct RbUltimateRow {
    int32_t floor, powerBase, powerStep, intentBase, intentStep, tier;
};

// Skill 5500 at level 200 is 50 levels above its floor: power 200 + 50 * 1 = 250, intent 2000 + 50
// * 80 = 6000. A number in the range without a row, such as 5506, gets the default.
RbUltimateRow RbUltimateRowOf(int32_t skill) {
    switch (skill) {
        case 5500: case 5501: case 5502: case 5507: case 5509: case 5510: case 5522:
        case 5523: case 5524: case 5525: case 5526: case 5528: case 5529:
            return {150, 200, 1, 2000, 80, 2};
        case 5503: case 5504: case 5521: case 5527: return {150, 225, 1, 1000, 40, 3};
        case 5505: return {150, 250, 1, 500, 20, 4};
        case 5508: return {150, 175, 1, 3000, 80, 1};
        default: return {600, 0, 0, 0, 0, 0};
    }
}

// The reduced amounts are stored, not computed: 75 becomes 8 and 125 becomes 13, where an integer
// division by 10 would give 7 and 12.
struct RbTierCost {
    int32_t power, powerReduced, intent, intentReduced;
};
// Row 0 is a filler, so that tiers 1 to 4 index the table directly.
constexpr RbTierCost RbTierCosts[5] = {
    {0, 0, 0, 0}, {75, 8, 11000, 1100}, {100, 10, 10000, 1000}, {125, 13, 5000, 500}, {150, 15, 2500, 250}};

// Skills whose action lasts 300 ms whatever the timing table says.
bool RbFixedDurationSkill(int32_t skill) {
    static constexpr int32_t singles[] = {1124, 2209, 2403, 2509, 2613, 3009, 3306, 3833, 3926,
                                          3930, 3941, 3957, 3969, 4013, 4014, 4015, 8014};
    if (skill >= 3974 && skill <= 3981) return true;
    return std::find(std::begin(singles), std::end(singles), skill) != std::end(singles);
}

// The effect values message (fighters and units): records of 9 bytes, ids of units from 100,000,000.
constexpr size_t RbEffectRecord = 9;
// A unit's table index sits in the id's hundred-thousands: 100300007 leaves 300007 after the
// remainder, and 300007 / 100000 is index 3.
constexpr int32_t RbUnitIds = 100000000;

// The entry index and mark of a fighter effect kind; -1 for kinds a fighter does not keep.
int32_t RbEffectIndex(uint8_t kind) {
    switch (kind) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 24: return 3;
        default: return -1;
    }
}
// In the order of RbEffectIndex; a new kind needs its entry at the same place in both.
constexpr uint8_t RbEffectMarks[4] = {33, 34, 35, 59};

}  // namespace

void BattleSetFighterStateFlag(int32_t id, uint8_t value) {
    TKesh_Fight* fight = RbFlagBattle();
    if (!fight) return;
    // A 2 is stored as 0, so this call cannot set the mark that BattleEndFighterStateFlags leaves
    // on a flag that was 1.
    if (value == 2) value = 0;
    if (KeshFighter* f = RbFighter(*fight, id)) f->stateFlag = value;
}

void BattleEndFighterStateFlags() {
    TKesh_Fight* fight = RbFlagBattle();
    if (!fight) return;
    const size_t used = std::min<size_t>(fight->usedFighters, fight->fighters.size());
    // Only flags at exactly 1 move to 2, so a second call changes nothing more.
    for (size_t i = 0; i < used; ++i)
        if (fight->fighters[i].inUse && fight->fighters[i].stateFlag == 1) fight->fighters[i].stateFlag = 2;
}

void BattleSetFighterStatusSlot(int32_t id, int32_t mode, uint8_t index) {
    // Checked before the battle is looked up, so a bad index throws even when no battle runs.
    if (index > 27) throw RangeError("fighter status index " + std::to_string(index));
    // Looked up directly and not through RbFlagBattle: status slots change in every battle kind,
    // without a notice.
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    if (KeshFighter* f = RbFighter(*fight, id)) f->statusSlots[index] = mode == 1 ? 1 : 0;
}

void GetUltimateSkillCostParams(int32_t skill, int32_t& levelFloor, int32_t& powerBase, int32_t& powerStep,
                                int32_t& intentBase, int32_t& intentStep) {
    const RbUltimateRow row = RbUltimateRowOf(skill);
    // Written even for an unknown skill, which gets floor 600, while the other four outputs then
    // keep what the caller put there.
    levelFloor = row.floor;
    if (row.tier == 0) return;  // the caller's zeros stay
    powerBase = row.powerBase;
    powerStep = row.powerStep;
    intentBase = row.intentBase;
    intentStep = row.intentStep;
}

// Leaves the reason for a refusal in the text. Empty text means that no shortage was found, but
// also that nothing could be checked: no battle, no role, or a high-level skill without a tier.
void CheckUltimateSkillCost(int32_t skill, int32_t level, std::string& text) {
    text.clear();
    const TKesh_Fight* fight = find<TKesh_Fight>();
    const Tzor_Role* role = find<Tzor_Role>();
    if (!fight || !role) return;
    const bool reduced = RbReducedCost();
    int32_t floor = 0, powerBase = 0, powerStep = 0, intentBase = 0, intentStep = 0;
    GetUltimateSkillCostParams(skill, floor, powerBase, powerStep, intentBase, intentStep);
    // Levels 1 to 150 count as 150, the floor of the listed skills, and so pay the base cost.
    // Level 0 and below stay and fail the floor test.
    if (level >= 1 && level <= 150) level = 150;
    const bool statusRise = role->statuses[23] > 0;
    const int64_t power = fight->fighters[0].innerPower;
    const int64_t intent = role->Attr(55);
    int64_t cost = 0, need = 0;
    // From level 251 with opened meridians the cost is fixed by tier: skill 5500 (tier 2) takes
    // 100 power and needs 10000 intent at every such level. Without opened meridians the level
    // formula goes on, so level 260 costs 200 + 110 = 310 power and needs 2000 + 110 * 80 = 10800
    // intent.
    if (level >= 251 && role->meridiansOpened) {
        const int32_t tier = skill >= 5500 && skill <= 5529 ? RbUltimateRowOf(skill).tier : 0;
        if (tier == 0) return;
        const RbTierCost& t = RbTierCosts[tier];
        cost = reduced ? t.powerReduced : t.power;
        need = reduced ? t.intentReduced : t.intent;
        // The rise touches the power only, and its fraction is dropped: 75 * 5 / 100 is 3, giving
        // 78.
        if (statusRise) cost += cost * 5 / 100;
    } else {
        if (level < floor) {
            text = "等级不符"_gbk;
            return;
        }
        // Widened to 64 bits before the multiplication, so a large level cannot overflow it.
        cost = int64_t(level - floor) * powerStep + powerBase;
        if (statusRise) cost += cost * 5 / 100;
        need = int64_t(level - floor) * intentStep + intentBase;
        // The tenth is taken after the rise: 200 becomes 210, then 21.
        if (reduced) {
            cost /= 10;
            need /= 10;
        }
    }
    if (cost > power) text = "内力不足"_gbk;
    // When both are short, this text replaces the one about inner power.
    if (intent < need) text = "杀气不足"_gbk;
}

int32_t GetCreatedSkillFrameCount(uint16_t skill) {
    const TQuen_KFManager* kf = find<TQuen_KFManager>();
    if (!kf) return 0;
    // The count comes from a hook, so it is held between 0 and the table size before it serves as
    // a loop bound. Without the hook no art is found.
    const int32_t count = std::clamp<int32_t>(TQuen_KFManager::Hooks().selfCreatedCount ? TQuen_KFManager::Hooks().selfCreatedCount() : 0, 0,
                                              static_cast<int32_t>(kf->OwnSelfCreated.size()));
    for (int32_t i = 0; i < count; ++i) {
        const SelfCreatedArt& art = kf->OwnSelfCreated[static_cast<size_t>(i)];
        if (art.Number != skill) continue;
        int32_t frames = 0;
        // Each layer adds 12 frames for a move above 80 and 6 otherwise, a move of 0 included:
        // moves 81, 80 and 10 give 24.
        for (uint8_t move : art.Layers) frames += move > 80 ? 12 : 6;
        return frames;
    }
    return 0;
}

int32_t GetActionDuration(int32_t action, int32_t factor) {
    const int32_t rate = RuleHooks().frameRate ? RuleHooks().frameRate() : 0;
    // Whole milliseconds per frame: rate 24 gives 40. Without the hook the rate is 0 and a frame
    // lasts 1000.
    const int32_t perFrame = 1000 / (rate + 1);
    const int32_t skillNumber = action / 100;
    // The created-skill lookup takes 16 bits; a larger number would wrap round to a different
    // skill.
    if (skillNumber < 0 || skillNumber > 0xFFFF) throw RangeError("action " + std::to_string(action));
    int64_t duration = 0;
    if (skillNumber > 10000) {
        const int32_t n = GetCreatedSkillFrameCount(static_cast<uint16_t>(skillNumber));
        // Only arts under 25 frames feel the factor, at 3 ms per frame and point: 24 frames of 40
        // ms with factor 2 last 24 * 46 = 1104 ms.
        const int32_t extra = n < 25 ? factor * 30 / 10 : 0;
        duration = int64_t(n) * (perFrame + extra);
    } else {
        // The three start at 0, and a result with no frames and no pace falls back to 300 ms.
        // Otherwise hit frames and the rest slow down separately: 20 frames with 5 hits, pace 30,
        // 40 ms and factor 10 give 15 * (40 + 10) + 5 * (40 + 30) = 1100 ms.
        int32_t frames = 0, pace = 0, hit = 0;
        GetSkillActionTiming(action, frames, pace, hit);
        if (frames == 0 && pace == 0)
            duration = 300;
        else
            duration = int64_t(frames - hit) * (perFrame + std::abs(pace - 20) * factor / 10) +
                       int64_t(hit) * (perFrame + factor * 30 / 10);
        if (RbFixedDurationSkill(skillNumber)) duration = 300;
    }
    // The cap is applied while the sum is still 64 bits wide, and keeps the result within an
    // unsigned 16-bit value.
    return static_cast<int32_t>(std::min<int64_t>(duration, 65500));
}

// The factor falls as the value rises, but a value above 600 is treated like the lowest band: 79
// gives 6, 80 gives 4, 300 to 600 give 0 and 601 gives 10.
int32_t GetActionDelayFactor(uint16_t v) {
    if (v < 20) return 10;
    if (v < 40) return 9;
    if (v < 60) return 8;
    if (v < 80) return 6;
    if (v < 100) return 4;
    if (v < 300) return 2;
    if (v <= 600) return 0;
    return 10;
}

bool RoleKnowsSkill3004() {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return false;
    // Only the skill number in a slot is compared; its level plays no part.
    return std::any_of(role->skills.begin(), role->skills.end(), [](const SkillSlot& s) { return s.skill == 3004; });
}

bool IsUndelayedActionSkill(int32_t action) {
    static constexpr int32_t singles[] = {1050, 1054, 1125, 1129, 1214, 1217, 1218, 1335, 1422, 1423, 1424,
                                          1523, 1526, 1527, 1914, 1915, 2130, 2225, 2311, 2314, 2315, 2514,
                                          2517, 2518, 2623, 2626, 2627, 2628, 2727, 3207, 3210, 3313, 3314,
                                          3613, 3616};
    // The last two digits of the action are dropped, so 105000 to 105099 all belong to skill 1050.
    const int32_t skill = action / 100;
    if (skill >= 5500 && skill <= 5529) return true;
    return std::find(std::begin(singles), std::end(singles), skill) != std::end(singles);
}

bool IsServerStartedBattle() {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    const Tzor_Role* role = find<Tzor_Role>();
    // Battle kind 11 answers false even when the role's flag is set.
    return fight && role && role->serverStartedBattle && fight->battleKind != 11;
}

bool IsStaff() {
    const Tzor_Role* role = find<Tzor_Role>();
    return role && role->gameMaster != 0;
}

uint8_t GetBattleSnowStrength() {
    // The battle screen keeps the battle's kind and battleground from the battle start; a battle screen
    // that is not made yet has seen no battle.
    const TKesh* screen = find<TKesh>();
    const RuleTableHooks& h = RuleHooks();
    // A hook that is set wins over the battle screen; with neither, mode and map are 0 and the
    // result is 0.
    const int32_t mode = h.battleMode ? h.battleMode() : screen ? screen->battleKind : 0;
    const int32_t map = h.battleMap ? h.battleMap() : screen ? screen->warBattlefield : 0;
    return mode == 3 && map >= 5625 && map <= 5640 ? 3 : 0;
}

// Works in two passes: the whole body is read and checked first, then applied. A bad record
// anywhere therefore throws before any fighter or unit has changed.
void BattleApplyEffectValues(std::string_view body) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    if (body.size() % RbEffectRecord != 0)
        throw RangeError("effect values: " + std::to_string(body.size()) + " bytes are no whole records");
    struct Record {
        uint8_t kind;
        int32_t id, value;
    };
    std::vector<Record> records;
    for (size_t at = 0; at < body.size(); at += RbEffectRecord) {
        // Byte 0 is the kind, bytes 1 to 4 the id and bytes 5 to 8 the value. Numbers with the top
        // bit set turn negative in the cast and are refused below.
        const Record r{static_cast<uint8_t>(body[at]), static_cast<int32_t>(bytes::GetU32(body, at + 1)),
                       static_cast<int32_t>(bytes::GetU32(body, at + 5))};
        if (r.id < 0 || r.value < 0) throw RangeError("effect values: negative id or value");
        if (r.id >= RbUnitIds && (r.id % RbUnitIds) / 100000 >= TKesh_Fight::UnitCount)
            throw RangeError("effect values: unit index beyond the table");
        records.push_back(r);
    }
    // With no fighters in use the records for units are dropped too, though a malformed body has
    // already thrown.
    if (fight->usedFighters == 0) return;
    const size_t used = std::min<size_t>(fight->usedFighters, fight->fighters.size());
    for (const Record& r : records) {
        if (r.id >= RbUnitIds) {
            Human& unit = fight->units[static_cast<size_t>((r.id % RbUnitIds) / 100000)];
            // The index alone is not enough: the slot may be empty or hold another unit, so the
            // full id must match as well.
            if (!unit.inUse || unit.id != r.id) continue;
            KeshEffectEntry& effect = unit.effects[0];  // a unit keeps only its kind-1 entry
            effect.mark = 33;
            effect.kind = r.kind;
            effect.on = 0;
            effect.value = r.value;
            continue;
        }
        for (size_t i = 0; i < used; ++i) {
            KeshFighter& f = fight->fighters[i];
            if (!f.inUse || f.id != r.id) continue;
            // A kind that fighters do not keep changes nothing, and the search still ends at this
            // fighter. Kind 24 goes to entry 3 with mark 59, and the value fills both value
            // fields.
            const int32_t e = RbEffectIndex(r.kind);
            if (e >= 0) f.effects[static_cast<size_t>(e)] = {RbEffectMarks[e], r.kind, 1, r.value, r.value};
            break;
        }
    }
}
