/*
 * Turns levels, weapons, items and skill numbers into reaches, actions and areas by searching
 * constant arrays. The lookups are independent, keep no changing state and can be called in any
 * order. A key without an entry gives null, nothing, 0 or false, which the caller has to tell from
 * a real result.
 */
#include "battle/reach_tables.h"

#include <algorithm>
#include <array>

namespace reach {

namespace {

// Band k (reach k + 1) holds the levels up to Upper[k]; the last band is open.
constexpr std::array<uint16_t, 7> OwnUpper = {2, 4, 8, 16, 32, 64, 128};
// The first bound is 0, so a unit has reach 1 only at level 0; levels 1 to 69 already give 2.
constexpr std::array<uint16_t, 7> UnitUpper = {0, 69, 99, 129, 159, 169, 179};

constexpr std::array<Firearm, 11> Firearms = {{
    {14901, 397401, 2},
    {14902, 397501, 5},
    {14903, 397601, 8},
    {14904, 397701, 11},
    {14905, 397801, 5},
    {14906, 397901, 12},
    {14907, 398001, 2},
    {14908, 398101, 12},
    {14909, 401301, 11},
    {14910, 401401, 11},
    {14911, 401501, 11},
}};

// Three puppet items per action, from 58603 on.
constexpr int32_t FirstPuppet = 58603, LastPuppet = 58635;
// Indexed by the item's offset divided by 3, so the order is part of the data: 11 actions times 3
// levels fill the 33 items exactly.
constexpr std::array<int32_t, 11> PuppetActions = {550001, 550801, 550401, 550101, 550301, 550501,
                                                   550701, 551001, 552101, 550201, 550901};
constexpr std::array<int16_t, 3> PuppetLevels = {200, 250, 300};

struct AreaBand {
    int32_t upTo;
    uint8_t area;
};
// The search takes the first band that fits, so the bounds must stay ascending.
constexpr std::array<AreaBand, 5> SectAreaBands = {{{9, 0}, {39, 1}, {79, 2}, {119, 3}, {600, 4}}};

constexpr std::array<int32_t, 9> WideAreaActions = {101901, 111301, 121201, 190701, 212301,
                                                    223301, 230601, 261501, 361101};
constexpr std::array<int32_t, 12> SelfOnlyChoice1 = {1000, 1101, 2202, 2300, 2600, 2702,
                                                     2801, 3004, 3200, 3402, 3900, 3909};
constexpr std::array<int32_t, 14> SelfOnlyChoice2 = {1200, 1500, 1900, 1905, 2202, 2300, 2500,
                                                     2702, 2801, 2802, 3004, 3402, 3910, 3921};
constexpr std::array<int32_t, 9> HeroAreaSkills = {2107, 2509, 2613, 2930, 3306, 3827, 3833, 3926, 3957};

// A plain linear search, so these lists need no sorting.
template <class Array> bool Contains(const Array& a, int32_t v) { return std::find(a.begin(), a.end(), v) != a.end(); }

}  // namespace

uint8_t ReachBand(uint16_t level, uint8_t form) {
    const auto& upper = form == 0 ? OwnUpper : UnitUpper;
    // Finds the first bound not below the level, which requires ascending bounds. Own level 8
    // stops at index 2 and gives reach 3, level 9 gives 4, and level 129 passes every bound and
    // gives 8.
    const auto band = std::lower_bound(upper.begin(), upper.end(), level);
    return static_cast<uint8_t>(band - upper.begin() + 1);
}

const Firearm* FindFirearm(int32_t weapon) {
    for (const Firearm& f : Firearms)
        if (f.weapon == weapon) return &f;
    return nullptr;
}

std::optional<ClayAction> ClayPuppetAction(int32_t item) {
    if (item < FirstPuppet || item > LastPuppet) return std::nullopt;
    // Item 58610 has offset 7: 7 / 3 = 2 picks action 550401 and 7 % 3 = 1 picks level 250.
    const int32_t k = item - FirstPuppet;
    return ClayAction{PuppetActions[static_cast<size_t>(k / 3)], PuppetLevels[static_cast<size_t>(k % 3)]};
}

uint8_t SectAreaForLevel(int32_t level) {
    for (const AreaBand& b : SectAreaBands)
        if (level <= b.upTo) return b.area;
    return 0;
}

bool IsWideAreaAction(int32_t action) { return Contains(WideAreaActions, action); }

bool IsSelfOnlyInnerSkill(uint8_t subChoice, int32_t skill) {
    // The two lists differ: 1000 counts only for sub-choice 1, 1200 only for 2 and 2300 for both.
    // Other sub-choices always give false.
    return (subChoice == 1 && Contains(SelfOnlyChoice1, skill)) || (subChoice == 2 && Contains(SelfOnlyChoice2, skill));
}

bool IsHeroAreaSkill(int32_t skill) { return Contains(HeroAreaSkills, skill); }

}  // namespace reach
