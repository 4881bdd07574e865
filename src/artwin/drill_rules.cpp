/*
 * Answers questions about practising arts from constant tables and from fact structs the caller
 * fills, and keeps no state between calls. A sect number leads to a copy-book row, and the row to
 * its item and arts. The requirement checks read a snapshot taken from the role and stop at the
 * first rule that fails, so the order of the tests decides which note appears. Point distribution
 * runs from an item to its type, then to the arts offered, the largest amount per art and finally
 * the message bytes.
 */
#include "artwin/drill_rules.h"

#include <algorithm>

#include "base/gbk.h"
#include "net/netcommon.h"
#include "platform/codepage.h"
#include "player/zor_role.h"

namespace drill {
namespace {

struct CopyBook {
    uint16_t item;
    std::array<int16_t, 4> arts;
};
// A row number is the position here plus one, and CopyBookSects relies on the same order, so an
// insertion in the middle must be made in both. Sect 21 stands at index 11 there, giving row 12
// and item 64806. Art 1052 belongs to row 1 and to rows 12 to 16, so an art does not identify a
// row.
constexpr std::array<CopyBook, 16> CopyBooks{{
    {58184, {1050, 1051, 1052, 1053}}, {58185, {1125, 1126, 1127, 1128}}, {58186, {1213, 1214, 1215, 1216}},
    {58187, {1522, 1523, 1524, 1525}}, {58190, {1910, 1911, 1912, 1913}}, {58188, {2310, 2311, 2312, 2313}},
    {58189, {2513, 2514, 2515, 2516}}, {58194, {2622, 2623, 2624, 2625}}, {58191, {3206, 3207, 3208, 3209}},
    {58193, {3309, 3310, 3311, 3312}}, {58192, {3612, 3613, 3614, 3615}}, {64806, {2130, 2131, 2132, 1052}},
    {64807, {2225, 2226, 2227, 1052}}, {33542, {2727, 2728, 2729, 1052}}, {33617, {1424, 1425, 1426, 1052}},
    {33781, {1334, 1335, 1336, 1052}},
}};
// Sect numbers in row order (row 16 is reached by no sect).
constexpr std::array<int32_t, 15> CopyBookSects{10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36, 21, 22, 27, 14};

// Shares no art with Cap100, so the order of the two tests in SectArtLevelCap does not matter.
constexpr std::array<int16_t, 15> Cap200{1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                         2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr std::array<int16_t, 12> Cap100{1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};

// Closed ranges of the castration set.
constexpr std::array<std::pair<int16_t, int16_t>, 52> CastrationArts{{
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
    {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
    {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
    {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
    {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842},
    {3848, 3848}, {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031}, {0, -1},
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
}};

// The position is the type number that DistributionTypeOf, LargestAllowed and BuildDistribution
// take, so rows must not be reordered. Sub-codes written as a difference wrap into a byte: 3 - 101
// is -98, stored as 158, and the next three become 159, 160 and 161.
constexpr std::array<DistributionType, 11> Types{{
    {58495, 10'000, "武技天书", "使用「武技天书(满)」", 14, 5},
    {63554, 2'500'000, "武学全书", "使用「武学全书(满)」", 92, 7},
    {63576, 400'000, "武学秘本", "使用「武学秘本(满)」", 94, 6},
    {28285, 50'000, "武曲周天丹(小)", "使用「武曲周天丹(小)」", static_cast<uint8_t>(3 - 101), 5},
    {28286, 500'000, "武曲周天丹(中)", "使用「武曲周天丹(中)」", static_cast<uint8_t>(4 - 101), 6},
    {28287, 2'000'000, "武曲周天丹(大)", "使用「武曲周天丹(大)」", static_cast<uint8_t>(5 - 101), 7},
    {28288, 5'000'000, "武曲周天丹(特大)", "使用「武曲周天丹(特大)」", static_cast<uint8_t>(6 - 101), 7},
    {28309, 500'000, "使用「究极周天丹」", "使用「究极周天丹」", 167, 6},
    {28344, 6'500, "使用「独尊周天丹」", "使用「独尊周天丹」", 196, 4},
    {37849, 2'000'000, "使用「百家武学秘本」", "使用「百家武学秘本」", 198, 7},
    {28348, 5'000'000, "使用「旷世内功丹」", "使用「旷世内功丹」", 199, 7},
}};
constexpr std::array<int16_t, 19> Type9Arts{1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                            2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr std::array<int16_t, 15> Type10Arts{1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                             2602, 3201, 3301, 3603, 3805, 3843, 3864};

// The art stays 32 bits wide in the comparison, so a number above the 16-bit range cannot match by
// truncation.
template <size_t N> bool Holds(const std::array<int16_t, N>& list, int32_t art) {
    return std::find(list.begin(), list.end(), art) != list.end();
}

}  // namespace

// Zero is a usable "no row" answer: CopyBookItem and CopyBookCovers take it and return 0 and
// false, so a caller may chain them without a check.
int32_t CopyBookRow(int32_t sect) {
    for (size_t i = 0; i < CopyBookSects.size(); ++i)
        if (CopyBookSects[i] == sect) return static_cast<int32_t>(i) + 1;
    return 0;
}

uint16_t CopyBookItem(int32_t row) {
    return row >= 1 && row <= 16 ? CopyBooks[static_cast<size_t>(row - 1)].item : 0;
}

bool CopyBookCovers(int32_t row, int32_t art) {
    if (row < 1 || row > 16) return false;
    const auto& arts = CopyBooks[static_cast<size_t>(row - 1)].arts;
    return std::find(arts.begin(), arts.end(), art) != arts.end();
}

int32_t SectArtLevelCap(int32_t art) {
    if (Holds(Cap200, art)) return 200;
    if (Holds(Cap100, art)) return 100;
    return 0;
}

// The {0, -1} padding is an empty range, since no number is both at least 0 and at most -1.
// Leaving those elements out would fill them with {0, 0}, which would match art 0.
bool IsCastrationArt(int32_t art) {
    return std::any_of(CastrationArts.begin(), CastrationArts.end(),
                       [art](const auto& r) { return art >= r.first && art <= r.second; });
}

// The item number goes before the weapon kind. Items 15902 to 15906 give 1 to 5, for example 15904
// - 15901 = 3. Otherwise kinds 2 to 5 are reordered to 3, 5, 2 and 4, and an unlisted kind passes
// through unchanged.
int32_t WeaponCategory(uint16_t weaponItem, uint8_t weaponKind) {
    if (weaponItem == 15901) return 8;
    if (weaponItem >= 15902 && weaponItem <= 15906) return weaponItem - 15901;
    switch (weaponKind) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 5;
        case 4: return 2;
        case 5: return 4;
        default: return weaponKind;
    }
}

// Picks the first category in record order that the role knows and the weapon allows. Categories 1
// to 5 are tied to a weapon category, the higher ones are not.
OrdinaryChoice ChooseBasicCategory(const OrdinaryChoiceFacts& f) {
    const std::string& wrongWeapon = "练习武功必须搭配相对应的武器"_gbk;
    const std::string& noBasic = "无符合的基本武功"_gbk;
    // Some level or some proficiency is enough to count as known. The range test also protects the
    // array index.
    auto known = [&](int32_t c) {
        if (c < 1 || c > 15) return false;
        const BasicArt& b = f.basics[static_cast<size_t>(c)];
        return b.level != 0 || b.proficiency != 0;
    };
    // A refusal without text: the caller gets category 0 and an empty note.
    if (f.categories.empty()) return {0, {}};
    if (f.weaponItem != 0) {
        const int32_t weapon = WeaponCategory(f.weaponItem, f.weaponKind);
        const bool bareHanded = (f.weaponItem >= 18000 && f.weaponItem <= 18999) || f.weaponItem == 15901;
        const bool needsBareHands = std::any_of(f.categories.begin(), f.categories.end(),
                                                [](int32_t c) { return c == 7 || c == 12; });
        // One category 7 or 12 refuses the whole art while a weapon outside the bare-handed items
        // is held, even if another category would fit.
        if (!bareHanded && needsBareHands) return {0, wrongWeapon};
        bool mismatch = false;
        for (int32_t c : f.categories) {
            // Unknown categories are skipped before the weapon is compared, so the wrong-weapon
            // note needs a known art that does not fit. With weapon category 1 and categories {3,
            // 8}, a known 3 is noted as a mismatch and a known 8 is still chosen.
            if (!known(c)) continue;
            if (c >= 1 && c <= 5 && c != weapon) {
                mismatch = true;
                continue;
            }
            return {c, {}};
        }
        return {0, mismatch ? wrongWeapon : noBasic};
    }
    // Without a weapon the last category alone decides this refusal: {8, 3} is refused even if 8
    // is known, while {3, 8} goes on and can choose 8.
    const int32_t last = f.categories.back();
    if (last >= 1 && last <= 5) return {0, wrongWeapon};
    for (int32_t c : f.categories)
        if (c > 5 && known(c)) return {c, {}};
    return {0, noBasic};
}

const char* BasicArtName(int32_t category) {
    static const char* const Names[] = {"",         "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                        "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                        "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
    return category >= 1 && category <= 15 ? Names[category] : "";
}

int64_t CombatExperience(const Tzor_Role& role) {
    return role.GetTotalCombatExperience();
}

// Index 0 of basicLevels stays zero because categories start at 1. Category 6, for example, is
// read from attribute 100 + 2 * 5 = 110.
RequirementFacts RequirementFactsOf(const Tzor_Role& role) {
    RequirementFacts f;
    f.essenceMax = role.Attr(21);
    f.breathMax = role.Attr(23);
    f.spiritMax = role.Attr(25);
    f.combatExperience = CombatExperience(role);
    f.sectSkill = role.Attr(73);
    f.composure = role.Attr(34);
    f.alertness = role.Attr(35);
    f.worldExperience = role.Attr(68);
    f.onlineKe = role.OnlineKe();
    for (int32_t k = 1; k <= 15; ++k) f.basicLevels[static_cast<size_t>(k)] = role.Attr(BasicLevelAttr(k));
    return f;
}

namespace {
// The text must not be empty, because an empty note means the requirement passed.
Requirement Fail(const char* utf8) { return {platform::Utf8ToGbk(utf8), false}; }
}  // namespace

Requirement Kind1Requirements(const RequirementFacts& f) {
    if (f.essenceMax < 888) return Fail("精最大值不够喔");
    if (f.breathMax < 8888) return Fail("气最大值不够喔");
    if (f.spiritMax < 888) return Fail("神最大值不够喔");
    if (f.combatExperience < 10'000'000) return Fail("实战经验不足");
    if (f.sectSkill < 100) return Fail("门派技能等级不足");
    if (f.basicLevels[6] < 100) return Fail("基本内功等级不足");
    for (int32_t c : {8, 14, 13})
        if (f.basicLevels[static_cast<size_t>(c)] < 100)
            return {platform::Utf8ToGbk(BasicArtName(c)) + "等级不足"_gbk, false};
    return {};
}

Requirement Kind2Requirements(int32_t art, const RequirementFacts& f, int64_t experienceNeeded) {
    if (art == 3862 || art == 3801) return {};
    // Multiplying before dividing matters, as 75 / 3600 alone is 0 in integers. The limit is
    // reached at 72000: 72000 * 75 / 3600 = 1500, while 71999 gives 1499. An art 3972 that passes
    // still faces the common rules below.
    if (art == 3972 && f.onlineKe * 75 / 3600 < 1500) return {"你在线时间还不够喔！"_gbk, true};
    if (f.composure < 20) return Fail("定力不足");
    if (f.alertness < 25) return Fail("机敏不足");
    if (f.basicLevels[6] < 100) return Fail("基本内功等级不足");
    if (f.combatExperience < experienceNeeded) return Fail("实战经验不足");
    if (f.worldExperience < 27'000) return Fail("江湖历练不足");
    return {};
}

// Sect 13 is absent from CopyBookSects, so CopyBookRow would give 0 for it.
int32_t OfflineCopyBookRow(int32_t sect) { return sect == 13 ? 16 : CopyBookRow(sect); }

bool OfflineCopyBookCovers(int32_t row, int32_t art) {
    if (row == 12) return art == 2130 || art == 2131 || art == 2133 || art == 1052;
    return CopyBookCovers(row, art);
}

const DistributionType* DistributionTypeOf(int32_t type) {
    return type >= 0 && type <= 10 ? &Types[static_cast<size_t>(type)] : nullptr;
}

int32_t DistributionTypeOfItem(uint16_t item) {
    for (size_t i = 0; i < Types.size(); ++i)
        if (Types[i].item == item) return static_cast<int32_t>(i);
    return -1;
}

// Other type numbers, even ones without a row, give true; validity is for DistributionTypeOf to
// tell.
bool DistributionOffers(int32_t type, int32_t art) {
    if (type == 9) return Holds(Type9Arts, art);
    if (type == 10) return Holds(Type10Arts, art);
    return true;
}

// Returns -1 for an art that cannot take points at all, and 0 when it merely has none left to
// take, so callers must tell the two apart.
int64_t LargestAllowed(const std::array<CapEntry, 50>& caps, int32_t type, int32_t art, int32_t level,
                       int32_t learntLevel, int64_t proficiency, int64_t remaining) {
    const CapEntry* cap = nullptr;
    // Art 0 marks an unused entry and never matches; the first entry for an art wins.
    for (const CapEntry& c : caps)
        if (c.art == art && art != 0) {
            cap = &c;
            break;
        }
    if (!cap || level >= cap->levelCap) return -1;
    int64_t largest = remaining;
    const bool lastLevel = cap->levelCap == level + 1;
    // One level below the cap, the value cap limits the points too. With a value cap of 1000 and
    // proficiency 400, types 1 to 8 allow 601 points, while type 0 counts in hundreds and allows
    // 600 / 100 + 1 = 7. Types 9 and 10 get no such limit.
    if (lastLevel && learntLevel >= 190) {
        if (type >= 1 && type <= 8) largest = std::min<int64_t>(largest, int64_t{cap->valueCap} - proficiency + 1);
        else if (type == 0) largest = std::min<int64_t>(largest, (int64_t{cap->valueCap} - proficiency) / 100 + 1);
    }
    // Proficiency beyond the cap can make the limit negative, which becomes 0. The inner max keeps
    // the upper bound from falling below the lower one, as clamp requires.
    return std::clamp<int64_t>(largest, 0, std::max<int64_t>(remaining, 0));
}

std::string BuildDistribution(int32_t type, const std::array<DistributionEntry, 50>& entries) {
    const DistributionType* t = DistributionTypeOf(type);
    if (!t) return {};
    std::string body;
    for (const DistributionEntry& e : entries) {
        if (e.art == 0 || e.points <= 0) continue;
        body += WordToStr(e.art);
        // Type 0 points must fit 16 bits; its pool of 10,000 does.
        body += type == 0 ? WordToStr(static_cast<uint16_t>(e.points)) : DWordToStr(static_cast<uint32_t>(e.points));
    }
    if (body.empty()) return {};
    // The braces build a two-character string; with parentheses the first value would be taken as
    // a repeat count.
    return std::string{char(49), static_cast<char>(t->subCode)} + body;
}

}  // namespace drill
