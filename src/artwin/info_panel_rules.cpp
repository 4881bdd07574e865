/*
 * Computes the panels' texts, page steps and warnings from plain arguments and constant tables,
 * keeping no state between calls. AdvancedMode supplies the mode that NextPage and PrevPage take.
 * BuildStatusList supplies the entry codes that StatusLineText turns into lines, and both must be
 * given the same statuses and dates for the lines to match the list. The name functions return
 * references to strings that live for the whole run.
 */
#include "artwin/info_panel_rules.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/gbk.h"

namespace infopanel {

namespace {

// A static string, so that a lookup without a result can still return a reference and a name table
// can hold its address.
const std::string& Empty() {
    static const std::string none;
    return none;
}

template <size_t N>
const std::string& Pick(const std::array<const std::string*, N>& table, int32_t at) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    return at >= 0 && static_cast<size_t>(at) < N ? *table[static_cast<size_t>(at)] : Empty();
}

// One sect's bounds. Never and NeverBelow switch a single rule off, and SectWarning tests for them
// before comparing, so even an extreme value cannot trip a rule that is off.
struct SectRule {
    int32_t sect;
    // Kill aura: at or above (or strictly above) the bound; PK value at or above; good and evil below.
    int64_t aura;
    bool auraStrict;
    int64_t pk;
    int64_t goodEvil;
};
constexpr int64_t Never = INT64_MAX, NeverBelow = INT64_MIN;
// Sect 19, for example, warns from a kill aura of 3001 (strict), from a PK value of 2, and for
// good and evil of -1 or less.
constexpr SectRule SectRules[] = {
    {10, 2000, false, 3, -299},        {11, Never, false, Never, -99},  {12, Never, false, Never, -299},
    {15, Never, false, 2, -299},       {19, 3000, true, 2, 0},          {23, Never, false, 11, -299},
    {25, 2000, true, 4, -299},
};

}  // namespace

uint8_t AdvancedMode(int32_t count) { return count <= 0 ? 0 : count <= 11 ? 1 : 2; }

// The skip comes before the clamp: in mode 0 page 5 leads to 8, and with a lastPage of 5 the clamp
// brings that back to 5, so the page stays where it is.
int32_t NextPage(int32_t page, uint8_t mode, int32_t lastPage) {
    int32_t p = page + 1;
    if (mode == 0 && p == 6) p = 8;
    if (mode == 1 && p == 7) p = 8;
    return p > lastPage ? lastPage : p;
}

// Mirrors NextPage: from page 8, mode 0 goes to 5 and mode 1 to 6. Page 0 stays at 0.
int32_t PrevPage(int32_t page, uint8_t mode) {
    int32_t p = page - 1;
    if (mode == 0 && p == 7) p = 5;
    if (mode == 1 && p == 7) p = 6;
    return p < 1 ? 0 : p;
}

// A status counts when it is not zero; slot 0 is not read. With s[5] = 1, s[13] = 30 and both
// dates 0 the list is 5, 13.
std::vector<int32_t> BuildStatusList(const std::array<int16_t, 28>& s, double start, double possible) {
    std::vector<int32_t> list;
    for (int32_t k = 1; k <= 27; ++k)
        if (k != 13 && k != 14 && s[static_cast<size_t>(k)] != 0) list.push_back(k);
    if (s[14] != 0) list.push_back(14);
    if (s[13] != 0) list.push_back(13);
    if (start != 0) {
        list.push_back(103);
        list.push_back(104);
    }
    if (possible != 0) list.push_back(105);
    return list;
}

// 45000.5 is day 19431 after 1970-01-01 and 43200 seconds, which gives "2023/3/15,12:00". Month
// and day are not padded, hour and minute are.
std::string DateText(double dateTime) {
    using namespace std::chrono;
    const double whole = std::floor(dateTime);
    const auto days = static_cast<int64_t>(whole);
    // Whole seconds first, so that 07:09 stored as a fraction is not read as 07:08:59.999.
    int64_t seconds = std::llround((dateTime - whole) * 86400.0);
    // A fraction just below 1 can round up to 86400 seconds, which would print 24:00; it is held
    // at 23:59 of the same day.
    if (seconds >= 86400) seconds = 86399;
    const int64_t minutes = seconds / 60;
    constexpr int64_t DaysBefore1970 = 25569;
    const year_month_day d{sys_days{std::chrono::days{days - DaysBefore1970}}};
    char text[48];
    std::snprintf(text, sizeof text, "%d/%u/%u,%02lld:%02lld", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()), static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    return text;
}

// Entries 13 and 14 show their amounts from s; the other statuses show just their name.
std::string StatusLineText(int32_t entry, const std::array<int16_t, 28>& s, double start, double possible) {
    switch (entry) {
        case 13: return "中毒程度 "_gbk + std::to_string(s[13]);
        case 14: return "中了物品毒 "_gbk + std::to_string(s[14]) + " 单"_gbk;
        case 103: return "怀孕中"_gbk;
        case 104: return "("_gbk + DateText(start) + ",开始怀孕)"_gbk;
        case 105: return "(可怀孕时间:"_gbk + DateText(possible) + ")"_gbk;
        default: return StatusName(entry);
    }
}

const std::string& StatusName(int32_t status) {
    static const std::array<const std::string*, 28> names = {
        &Empty(),         &"醉"_gbk,       &"内伤"_gbk,     &"麻痹"_gbk,     &"走火入魔"_gbk,   &"中毒"_gbk,
        &"封穴"_gbk,      &"气血失调"_gbk, &"流血"_gbk,     &"昏迷"_gbk,     &"混乱"_gbk,       &"玉蜂毒"_gbk,
        &"生死符"_gbk,    &"毒量"_gbk,     &"毒等级"_gbk,   &"无力"_gbk,     &"赤炼毒"_gbk,     &"豹胎易筋丸"_gbk,
        &"七心海棠毒"_gbk, &"寒冰毒"_gbk,   &"情花毒"_gbk,   &"冻伤"_gbk,     &"烧伤"_gbk,       &"重创"_gbk,
        &"呕血"_gbk,      &"血流不止"_gbk, &"毒气攻心"_gbk, &"寒毒"_gbk};
    return Pick(names, status);
}

const std::string& LifeSkillName(int32_t skill) {
    static const std::array<const std::string*, 12> names = {
        &Empty(),     &"伐木"_gbk, &"工匠"_gbk, &"织布"_gbk, &"裁缝"_gbk, &"猎人"_gbk,
        &"采矿"_gbk, &"打铁"_gbk, &"铸剑"_gbk, &"农夫"_gbk, &"捕鱼"_gbk, &"厨师"_gbk};
    return Pick(names, skill);
}

const std::string& BasicArtName(int32_t entry) {
    static const std::array<const std::string*, 15> names = {
        &"基本刀法"_gbk, &"基本枪法"_gbk, &"基本剑法"_gbk, &"基本鞭法"_gbk, &"基本棍法"_gbk,
        &"基本内功"_gbk, &"基本刺术"_gbk, &"基本身法"_gbk, &"基本毒术"_gbk, &"基本医术"_gbk,
        &"基本阵法"_gbk, &"搏击格斗"_gbk, &"闪躲纵跃"_gbk, &"拆招卸力"_gbk, &"基本暗器"_gbk};
    return Pick(names, entry);
}

// The sect numbers have gaps, so the table is searched by number instead of being indexed.
const std::string& SectSkillName(int32_t sect) {
    struct Row {
        int32_t sect;
        const std::string* name;
    };
    static const Row rows[] = {{10, &"佛法"_gbk}, {11, &"侠义"_gbk}, {12, &"断恶"_gbk}, {13, &"博学"_gbk},
                               {14, &"三圣"_gbk}, {15, &"儒风"_gbk}, {19, &"慈悲"_gbk}, {21, &"奇门"_gbk},
                               {22, &"教义"_gbk}, {23, &"养生"_gbk}, {25, &"清心"_gbk}, {26, &"乞讨"_gbk},
                               {27, &"尚武"_gbk}, {32, &"威吓"_gbk}, {33, &"谄媚"_gbk}, {36, &"定性"_gbk}};
    for (const Row& r : rows)
        if (r.sect == sect) return *r.name;
    return Empty();
}

// Ranks outside 1..4 fall back to the first name, so unlike the Pick lookups this one does not
// return an empty string.
const std::string& RankName(int32_t rank) {
    static const std::array<const std::string*, 5> names = {&"无"_gbk, &"一阶"_gbk, &"二阶"_gbk, &"三阶"_gbk, &"四阶"_gbk};
    return rank >= 1 && rank <= 4 ? *names[static_cast<size_t>(rank)] : *names[0];
}

// Rank 0 has a name here, while a rank above 10 or below 0 gives an empty string.
const std::string& OfficialRankName(int32_t rank) {
    static const std::array<const std::string*, 11> names = {
        &"无"_gbk,   &"上将军"_gbk, &"大将军"_gbk, &"统军"_gbk,   &"骁卫"_gbk,  &"都事"_gbk,
        &"参军事"_gbk, &"典军"_gbk,   &"中郎将"_gbk, &"中郎"_gbk,   &"百夫长"_gbk};
    return Pick(names, rank);
}

const std::string& GradeName(int32_t grade) {
    static const std::array<const std::string*, 4> names = {&Empty(), &"日"_gbk, &"月"_gbk, &"星"_gbk};
    return Pick(names, grade);
}

std::string AdvancedCaption(uint8_t grade, uint8_t skill) {
    // A life skill without a name has no caption at all, rather than a grade mark alone.
    if (skill < 1 || skill > 11) return {};
    if (grade == 0) return LifeSkillName(skill);
    // Grade 1 with skill 2 gives "(日)工匠".
    return "("_gbk + GradeName(grade) + ")"_gbk + LifeSkillName(skill);
}

std::string AdvancedPercent(uint16_t level, int32_t proficiency) {
    if (level == 0 && proficiency == 0) return {};
    // Level 6 gives 10 * 10 * 10 = 1000, so a proficiency of 250 shows "25 %"; fractions are cut
    // off. Adding 4 keeps the divisor from being zero at level 0, and 64 bits are needed because
    // the square of a high level times 10 exceeds 32.
    const int64_t base = (static_cast<int64_t>(level) + 4) * (static_cast<int64_t>(level) + 4) * 10;
    return std::to_string(static_cast<int64_t>(proficiency) * 100 / base) + " %";
}

bool SectWarning(int32_t sect, int32_t kind, int64_t value) {
    if (sect == 0) return false;
    for (const SectRule& r : SectRules) {
        if (r.sect != sect) continue;
        // Each kind returns, so the first row of a sect decides. Kind 4 is strict: for sect 10,
        // -299 gives no warning and -300 does.
        switch (kind) {
            case 1: return r.aura != Never && (r.auraStrict ? value > r.aura : value >= r.aura);
            case 3: return r.pk != Never && value >= r.pk;
            case 4: return r.goodEvil != NeverBelow && value < r.goodEvil;
            default: return false;
        }
    }
    return false;
}

}  // namespace infopanel
