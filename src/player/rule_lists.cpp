// Fixed lists of skill, map and item numbers that windows and builders ask before they act.
#include <algorithm>
#include <utility>

#include "base/global.h"
#include "net/zor_comm.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

using RlRange = std::pair<uint16_t, uint16_t>;

// Both ends belong to the range, so a single number is written as a pair of itself, such as {1125,
// 1125}. Every range may be tried, so their order does not affect the answer.
bool RlIn(const RlRange* first, const RlRange* last, uint16_t n) {
    return std::any_of(first, last, [n](const RlRange& r) { return n >= r.first && n <= r.second; });
}
template <size_t N> bool RlIn(const RlRange (&ranges)[N], uint16_t n) { return RlIn(ranges, ranges + N, n); }

// Numbers in the gaps are refused: 1025 and 1027 are listed, 1026 is not.
constexpr RlRange RlDrillSkills[] = {
    {1006, 1025}, {1027, 1029}, {1033, 1036}, {1038, 1040}, {1042, 1044}, {1046, 1047}, {1049, 1050},
    {1054, 1055}, {1105, 1123}, {1125, 1125}, {1129, 1129}, {1202, 1207}, {1209, 1212}, {1214, 1214},
    {1217, 1219}, {1303, 1304}, {1306, 1306}, {1401, 1402}, {1405, 1406}, {1502, 1508}, {1510, 1511},
    {1513, 1518}, {1521, 1521}, {1523, 1523}, {1526, 1528}, {1601, 1609}, {1701, 1703}, {1801, 1802},
    {1901, 1903}, {1907, 1907}, {1909, 1909}, {1914, 1914}, {2204, 2208}, {2303, 2309}, {2311, 2311},
    {2314, 2316}, {2401, 2402}, {2405, 2405}, {2505, 2508}, {2510, 2510}, {2514, 2514}, {2517, 2518},
    {2601, 2601}, {2604, 2605}, {2607, 2610}, {2612, 2621}, {2623, 2623}, {2626, 2628}, {2706, 2706},
    {2708, 2708}, {2711, 2711}, {2803, 2803}, {2806, 2806}, {2900, 2903}, {3008, 3008}, {3100, 3105},
    {3107, 3109}, {3202, 3203}, {3205, 3205}, {3207, 3207}, {3210, 3210}, {3303, 3305}, {3308, 3308},
    {3313, 3313}, {3406, 3409}, {3502, 3504}, {3507, 3507}, {3606, 3611}, {3613, 3613}, {3616, 3616},
    {3704, 3704}};

// Items that may be recycled although their kind cannot be dropped.
constexpr RlRange RlSpecialItems[] = {
    {11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123}, {15901, 15906},
    {18119, 18124}, {23054, 23063}, {33550, 33552}, {33618, 33622}, {33782, 33784}, {37122, 37124},
    {37199, 37199}, {37254, 37255}, {41051, 41232}, {48027, 48027}, {57501, 57523}, {57901, 57947},
    {58463, 58463}, {58494, 58495}, {58593, 58593}, {58679, 58900}, {63182, 63511}, {63533, 63533},
    {63553, 63554}, {63575, 63576}, {63601, 64000}};

// The transport's masked mode takes the sect weapons and tokens off the list.
constexpr RlRange RlMaskedItems[] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                                     {15119, 15123}, {15901, 15906}, {18120, 18124}};

// One mark of the third rebirth: any of the skills at the level or more.
struct RlMark {
    // The list does not own its numbers; they live only as long as the mark built from the braces.
    // Do not keep a copy of a mark beyond that.
    std::initializer_list<uint16_t> skills;
    uint16_t level;
};

// One slot must meet both conditions: a listed skill at a low level and an unlisted one at a high
// level do not add up. A level equal to the mark is enough.
bool RlHolds(const Tzor_Role& role, const RlMark& mark) {
    return std::any_of(role.skills.begin(), role.skills.end(), [&](const SkillSlot& s) {
        return s.level >= mark.level && std::find(mark.skills.begin(), mark.skills.end(), s.skill) != mark.skills.end();
    });
}

}  // namespace

bool IsAdvancedDrillMap(uint16_t map) { return map == 10718; }

bool IsAdvancedDrillSkill(uint16_t skill) { return RlIn(RlDrillSkills, skill); }

bool MeetsThirdRebirthSkillNeeds() {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return false;
    // The two ultimate groups are alternatives with their own levels: 5500 at 342 passes, while
    // 5503 at 345 fails because its group needs 350. The groups `first` and `second` are both
    // required besides.
    const RlMark ultimate342{{5500, 5501, 5502, 5504, 5507, 5510, 5522, 5524, 5525, 5526, 5527, 5529}, 342};
    const RlMark ultimate350{{5503, 5505, 5509, 5516, 5521, 5523, 5528}, 350};
    const RlMark first{{2202, 3843, 4023, 4024, 4025, 4026, 4027, 4028, 4029, 4030, 4031}, 138};
    const RlMark second{{3827, 4010, 4018, 4019, 4020, 4021, 4247}, 270};
    return (RlHolds(*role, ultimate342) || RlHolds(*role, ultimate350)) && RlHolds(*role, first) &&
           RlHolds(*role, second);
}

uint8_t GetEquippedSightRange() {
    const Tzor_Role* role = find<Tzor_Role>();
    // Without a role the condition is already false, so the equipment is not read and the result
    // is 0.
    return role && role->equipment[3].item == 45307 ? 6 : 0;
}

bool IsListedSpecialItem(uint16_t item) {
    const auto* link = find<Tzor_Commute>();
    // This test must come before the special list, because the masked numbers are on that list
    // too. In masked mode 11180 is refused here, while 11179 goes on and is accepted. Without a
    // link nothing is masked.
    if (link && link->RestrictedMode() && RlIn(RlMaskedItems, item)) return false;
    // The class is looked up only for items outside the ranges, so an item can qualify without
    // being listed above.
    return RlIn(RlSpecialItems, item) || GetSpecialItemClass(item) == 2;
}
