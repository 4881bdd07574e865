/*
 * Answers what the player's bag page, skill records and tools allow, and starts the timed pill
 * rows. Most checks look the role up afresh on each call and refuse, or count nothing, when there
 * is none. Tool and grade checks search the role's life-skill records, where a skill of 0 marks an
 * empty record. Pill rows are taken or stored here with a start tick, and stay busy until
 * TickTimedSlots clears them.
 */
#include "features/stalls/mirv_highlevelskill.h"

#include <algorithm>

#include "base/global.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

// Counts slots, not pieces: a stack in one slot is one. The page length is clamped to the slot
// array so that a bad length cannot run the scan past its end, and empty slots are dropped before
// the test sees them.
template <class Test> int32_t HlsCountThirdPage(Test test) {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    const BagPage& p = role->Page(3);
    const int32_t shown = std::clamp(p.length, 0, BagPage::Slots);
    return static_cast<int32_t>(
        std::count_if(p.slots.begin(), p.slots.begin() + shown, [&](const InventorySlot& s) { return s.item != 0 && test(s.item); }));
}

}  // namespace

// Any mix of items in the range counts towards the 15 or 20 slots. An unknown kind is refused
// outright; without that test its need of 0 would always be met.
bool Tmirv_HighLevelSkill::HasFragments(int32_t kind) const {
    const int32_t needed = kind == 1 ? 15 : kind == 2 ? 20 : 0;
    if (needed == 0) return false;
    return HlsCountThirdPage([](uint16_t item) { return item >= 56000 && item <= 56999; }) >= needed;
}

// Asking for item 0 gives 0, not the number of free slots.
int32_t Tmirv_HighLevelSkill::CountThirdPageItem(uint16_t item) const {
    return HlsCountThirdPage([item](uint16_t held) { return held == item; });
}

// False means either a different item or a row still running; in both cases the rows are left
// unchanged.
bool Tmirv_HighLevelSkill::TakeScrollPill(uint16_t item, uint16_t value, uint8_t uses, uint32_t now) {
    if (item != 37339 && item != 37340) return false;
    PillSlot& row = pills[item == 37339 ? 13 : 14];
    // A row whose time is over can be taken again even if TickTimedSlots has not freed it yet. The
    // unsigned difference also holds across a wrap of the tick counter.
    if (row.busy != 0 && now - row.busy < ScrollPillMs) return false;
    // 0 means free: a start on tick 0 is kept as 1.
    row = {item, value, uses, now != 0 ? now : 1u};
    return true;
}

// A row past its time still reads as busy until TickTimedSlots clears it. Rows out of range read
// as free.
bool Tmirv_HighLevelSkill::PillRowBusy(int32_t row) const {
    return row >= 0 && static_cast<size_t>(row) < PillRows && pills[static_cast<size_t>(row)].busy != 0;
}

// Index 0 to 2 are the starts behind the 200 points of sun, moon and star defence, 3 the one
// behind the ice defence.
bool Tmirv_HighLevelSkill::DefencePillBusy(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < pillStarts.size() && pillStarts[static_cast<size_t>(index)] != 0;
}

void Tmirv_HighLevelSkill::StorePillRow(int32_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start) {
    if (row < 0 || static_cast<size_t>(row) >= PillRows) return;
    PillSlot& p = pills[static_cast<size_t>(row)];
    p.item = item;
    p.value = value;
    p.uses = uses;
    // A start of 0 keeps the running clock and changes only the item data, so a free row stays
    // free and this method cannot be used to end one.
    if (start != 0) p.busy = start;
}

// --- composition: the advanced-skill tests and the life-skill entries ---

bool Tmirv_HighLevelSkill::HasSkillLevel(int32_t tier, int32_t skill, int32_t level) const {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    for (const LifeSkillEntry& e : role->lifeSkills) {
        // The level is a minimum, and an entry that is too low does not end the search: a later
        // one of the same skill may still pass.
        if (e.skill != skill || e.level < level) continue;
        // Tiers 21 to 23 ask for group 1 to 3 (22 means group 2), 20 and 24 accept any group, and
        // other tiers must equal the group.
        if (tier >= 21 && tier <= 23 ? e.group == tier - 20 : tier == 20 || tier == 24 || e.group == tier) return true;
    }
    return false;
}

// --- the advanced-skill records, grades and the tools' skills ---

AdvancedSkillHooks& TheAdvancedSkillHooks() {
    static AdvancedSkillHooks hooks;
    return hooks;
}

// Only the low six bits are replaced; the top two carry over. An action state of 0xC5 with state 7
// becomes 0xC7. Nothing happens while there is no own character.
void SetOwnWorkAction(uint8_t state) {
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr)
        own->actionState = static_cast<uint8_t>((own->actionState & 0xC0) | (state & 0x3F));
}

int32_t EssenceRelief() {
    constexpr int32_t Strength = 30, Constitution = 36;
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    // Each attribute counts by its low byte only, so 300 counts as 44 and the sum never exceeds
    // 510.
    return static_cast<uint8_t>(role->Attr(Strength)) + static_cast<uint8_t>(role->Attr(Constitution));
}

// Steps of five levels up to 29, then of three: level 4 is grade 1, 5 is 2, 29 is 6, 30 is 7, 33
// is 8 and 95 is 28. Levels 96 to 99 fall through to 29, as does anything outside 0 to 100.
int32_t AdvancedSkillGrade(int32_t level) {
    if (level == 0) return 0;
    if (level >= 1 && level <= 29) return level / 5 + 1;
    if (level >= 30 && level <= 95) return (level - 30) / 3 + 7;
    if (level == 100) return 30;
    return 29;
}

// Gives the index of the first match, or -1. The index is good only as long as the role's record
// list is unchanged.
int32_t Tmirv_HighLevelSkill::FindRecord(int32_t skillClass, int32_t tier) {
    const auto* role = find<Tzor_Role>();
    if (!role) return -1;
    for (size_t i = 0; i < role->lifeSkills.size(); ++i) {
        const LifeSkillEntry& e = role->lifeSkills[i];
        if (e.skill != 0 && e.skill == skillClass && e.group == tier) return static_cast<int32_t>(i);
    }
    return -1;
}

bool Tmirv_HighLevelSkill::HasGradeFor(int32_t requirement, int32_t skillClass, int32_t tier) const {
    const int32_t r = FindRecord(skillClass, tier);
    if (r < 0) return false;
    // The role needs no test here, since FindRecord returns an index only when it found one. A
    // record at level 0 has grade 0 and meets a requirement of 0, while a missing record does not.
    return AdvancedSkillGrade(find<Tzor_Role>()->lifeSkills[static_cast<size_t>(r)].level) >= requirement;
}

namespace {

// What an advanced tool needs: a record of one of the classes, of one of the tiers (bit t for tier t).
struct HlsToolNeed {
    // Both ends belong to the run; a single tool has first equal to last.
    uint16_t first, last;
    // Unused places are 0 and are skipped by the search.
    uint8_t classes[3];
    uint8_t tierMask;       // bit t: tier t accepted
    bool tierByPlace;       // the tool's place in its run of three picks tier 1, 2, 3
};

// "Any tier" means tiers 1 to 3; tier 0 is not among them.
constexpr uint8_t HlsAnyTier = 0b1110, HlsTier0 = 0b0001;

// The runs that share one need; a run "by place" gives its first item tier 1, its second tier 2 and so on.
constexpr HlsToolNeed HlsToolNeeds[] = {
    {45201, 45203, {6}, 0, true}, {45256, 45258, {6}, 0, true}, {45308, 45310, {6}, 0, true},
    {45204, 45204, {6}, HlsAnyTier, false}, {45259, 45259, {6}, HlsAnyTier, false}, {45311, 45311, {6}, HlsAnyTier, false},
    {45205, 45205, {6}, 0b0010, false}, {45260, 45260, {6}, 0b0010, false}, {45312, 45312, {6}, 0b0010, false},
    {45252, 45252, {6}, 0b0100, false}, {45253, 45253, {6}, 0b1000, false},
    {45303, 45303, {6}, 0b0100, false}, {45304, 45304, {6}, 0b1000, false},
    {45355, 45355, {6}, 0b0100, false}, {45356, 45356, {6}, 0b1000, false},
    {45206, 45208, {1}, 0, true}, {45261, 45263, {1}, 0, true}, {45313, 45315, {1}, 0, true},
    {45209, 45209, {1}, 0b0010, false}, {45264, 45264, {1}, 0b0010, false}, {45316, 45316, {1}, 0b0010, false},
    {45254, 45254, {1}, 0b0100, false}, {45255, 45255, {1}, 0b1000, false},
    {45305, 45305, {1}, 0b0100, false}, {45306, 45306, {1}, 0b1000, false},
    {45357, 45357, {1}, 0b0100, false}, {45358, 45358, {1}, 0b1000, false},
    {45251, 45251, {1}, HlsAnyTier, false}, {45302, 45302, {1}, HlsAnyTier, false}, {45354, 45354, {1}, HlsAnyTier, false},
    {45210, 45213, {10}, HlsTier0, false}, {45265, 45268, {10}, HlsTier0, false}, {45317, 45320, {10}, HlsTier0, false},
    {45214, 45214, {9}, HlsAnyTier, false}, {45269, 45269, {9}, HlsAnyTier, false}, {45321, 45321, {9}, HlsAnyTier, false},
    {45221, 45223, {9}, 0, true}, {45276, 45278, {9}, 0, true}, {45328, 45330, {9}, 0, true},
    {45215, 45217, {5}, HlsTier0, false}, {45270, 45272, {5}, HlsTier0, false}, {45322, 45324, {5}, HlsTier0, false},
    {45218, 45220, {3}, 0, true}, {45239, 45241, {3}, 0, true}, {45273, 45275, {3}, 0, true},
    {45294, 45296, {3}, 0, true}, {45325, 45327, {3}, 0, true}, {45346, 45348, {3}, 0, true},
    {45224, 45226, {7}, 0, true}, {45279, 45281, {7}, 0, true}, {45331, 45333, {7}, 0, true},
    {45230, 45232, {4}, 0, true}, {45285, 45287, {4}, 0, true}, {45337, 45339, {4}, 0, true},
    {45236, 45238, {8}, 0, true}, {45291, 45293, {8}, 0, true}, {45343, 45345, {8}, 0, true},
    {45245, 45247, {2}, 0, true}, {45299, 45301, {2}, 0, true}, {45351, 45353, {2}, 0, true},
    {45244, 45244, {2}, HlsAnyTier, false},
    {45242, 45243, {11}, HlsTier0, false}, {45297, 45298, {11}, HlsTier0, false}, {45349, 45350, {11}, HlsTier0, false},
    // restore tools: any tier of ironwork or weaving; pick-a-player tools: of tailoring, sword casting or craftsman
    {45227, 45229, {7, 3}, HlsAnyTier, false}, {45282, 45284, {7, 3}, HlsAnyTier, false}, {45334, 45336, {7, 3}, HlsAnyTier, false},
    {45233, 45235, {4, 8, 2}, HlsAnyTier, false}, {45288, 45290, {4, 8, 2}, HlsAnyTier, false},
    {45340, 45342, {4, 8, 2}, HlsAnyTier, false},
};

}  // namespace

// One record of a fitting class and tier is enough, and its level is not looked at.
bool Tmirv_HighLevelSkill::CanUseAdvancedTool(uint16_t item) const {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    for (const HlsToolNeed& n : HlsToolNeeds) {
        if (item < n.first || item > n.last) continue;
        // For 45202, second in the run from 45201, this is 1 << 2, so only tier 2 fits. A run by
        // place must not exceed three items, because groups above 3 are passed over below.
        const uint8_t mask = n.tierByPlace ? static_cast<uint8_t>(1u << (item - n.first + 1)) : n.tierMask;
        for (const LifeSkillEntry& e : role->lifeSkills) {
            if (e.skill == 0 || e.group > 3 || !(mask & (1u << e.group))) continue;
            for (uint8_t c : n.classes)
                if (c != 0 && e.skill == c) return true;
        }
        // The first run that holds the item decides, so runs must not overlap: a second entry for
        // the same tool would never be reached.
        return false;
    }
    return false;
}

bool Tmirv_HighLevelSkill::CanUseLifeTool(uint16_t item) const {
    const auto* role = find<Tzor_Role>();
    if (!role || item < 45401 || item > 45440) return false;
    // Any non-zero entry will do. The indexes used below run from 0 to 10, and the array must be
    // that long.
    const auto has = [&](int32_t skill) { return role->lifeSkillTier3[static_cast<size_t>(skill)] != 0; };
    // The second set (45421..45440) mirrors the first.
    const int32_t n = item >= 45421 ? item - 20 : item;
    // Thanks to the mirroring, 45423 is tested as 45403 and needs entry 0.
    if (n == 45401 || n == 45402) return has(5);
    if (n == 45403 || n == 45404) return has(0);
    if (n >= 45405 && n <= 45407) return has(9);
    if (n == 45408) return has(8);
    if (n == 45412 || n == 45413) return has(2);
    if (n == 45414) return has(6);
    if (n == 45415) return has(3);
    if (n == 45416) return has(3) || has(7) || has(1);
    if (n == 45417) return has(7);
    if (n == 45418) return has(10);
    if (n == 45419 || n == 45420) return has(1);
    // What is left are 45409 to 45411. A tool added to the range without its own test would end up
    // here too.
    return has(4);
}

// These nine tools also have their own ranges in ToolRangeSquared, so a change to one list belongs
// in the other.
bool Tmirv_HighLevelSkill::IsToolForWork(uint16_t tool, uint8_t kind) {
    switch (kind) {
    case 3: return tool == 45204 || tool == 45259 || tool == 45311;
    case 1: return tool == 45251 || tool == 45302 || tool == 45354;
    case 2: return tool == 45211 || tool == 45266 || tool == 45318;
    default: return false;
    }
}

// Squared, so a caller can compare dx * dx + dy * dy without a root: 32,400 is 180 in a straight
// line, and 12,800 is reached at 80 across and 80 down. An unlisted tool gets the widest range,
// not a refusal.
int64_t Tmirv_HighLevelSkill::ToolRangeSquared(uint16_t tool) {
    switch (tool) {
    case 45204: case 45251: case 45259: case 45302: case 45311: case 45354: return 12'800;
    case 45211: case 45266: case 45318: return 32'400;
    default: return 32'800;
    }
}

// The work state restarts at 1, not 0. Pill rows, timers and totals are not touched, so running
// effects carry over.
void Tmirv_HighLevelSkill::ResetForScene() {
    workState = 1;
    workKind = 0;
    workObject = 0;
    changedRecord = practisedRecord = 0;
}
