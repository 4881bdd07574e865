// The learning requirements of an art against the own character: the first unmet one, as its notice.
#include <algorithm>
#include <iterator>

#include "base/gbk.h"
#include "base/global.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Arts a castrated character may not learn under sex rule 2.
constexpr int32_t LearnCastrationList[][2] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
    {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
    {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
    {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
    {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3842, 3842}, {3848, 3848},
    {3858, 3858}, {3891, 3891}};

// Both ends of a range belong to it: 1017 and 1019 are listed through {1017, 1019}, 1020 is not.
bool LearnInCastrationList(int32_t art) {
    return std::any_of(std::begin(LearnCastrationList), std::end(LearnCastrationList),
                       [art](const int32_t(&r)[2]) { return art >= r[0] && art <= r[1]; });
}

// The own value of a skill code (73 sect skill, 170 literacy, 172 trade); -1 for other codes.
int64_t LearnSkillValue(const Tzor_Role& role, uint8_t code) {
    // The -1 lets the caller tell a code that is no skill from an own value of 0, which can still
    // fail a requirement.
    return (code == 73 || code == 170 || code == 172) ? role.Attr(code) : -1;
}

// Any code but 73 and 170 gets the trade text, so the caller first has to rule out codes that
// LearnSkillValue does not know.
const std::string& LearnSkillPrefix(uint8_t code) {
    return code == 73 ? "门派技能等级需要"_gbk : code == 170 ? "读书识字等级需要"_gbk : "交易之道等级需要"_gbk;
}

const std::string& LearnBasicPrefix(uint8_t code) {
    static const std::string* const Prefixes[15] = {
        &"基本刀法等级需要"_gbk, &"基本枪法等级需要"_gbk, &"基本剑法等级需要"_gbk, &"基本鞭法等级需要"_gbk,
        &"基本棍法等级需要"_gbk, &"基本内功等级需要"_gbk, &"基本刺术等级需要"_gbk, &"基本轻功等级需要"_gbk,
        &"基本毒术等级需要"_gbk, &"基本医术等级需要"_gbk, &"基本阵法等级需要"_gbk, &"搏击格斗等级需要"_gbk,
        &"闪躲纵跃等级需要"_gbk, &"拆招卸力等级需要"_gbk, &"基本暗器等级需要"_gbk};
    // The code must be 1..15; there is no check here, and CheckLearnCondition skips other codes
    // before it calls.
    return *Prefixes[code - 1];
}

// One attribute requirement; empty when met or when the code is not a requirement.
std::string LearnAttrRefusal(const Tzor_Role& role, uint8_t code, int32_t value) {
    const std::string v = std::to_string(value);
    const int64_t own = role.Attr(code);
    switch (code) {
        case 30: return value > own ? "臂力等级需要"_gbk + v + "级"_gbk : "";
        case 31: return value > own ? "胆识等级需要"_gbk + v + "级"_gbk : "";
        case 32: return value > own ? "悟性等级需要"_gbk + v + "级"_gbk : "";
        case 33: return value > own ? "福缘等级需要"_gbk + v + "级"_gbk : "";
        case 34: return value > own ? "定力等级需要"_gbk + v + "级"_gbk : "";
        case 35: return value > own ? "机敏等级需要"_gbk + v + "级"_gbk : "";
        case 36: return value > own ? "根骨等级需要"_gbk + v + "级"_gbk : "";
        case 41: return value > own ? "攻击力等级需要"_gbk + v + "级"_gbk : "";
        case 42: return value > own ? "防御力等级需要"_gbk + v + "级"_gbk : "";
        // Unsigned own values compared in 64 bits: a negative requirement never refuses.
        case 43: return int64_t{value} > own ? "实战经验需要"_gbk + v : "";
        case 55: return value > own ? "杀气需要"_gbk + v : "";
        // This one is a ceiling where the others are floors: with a value of 10, an own value of
        // 10 passes and 11 is refused.
        case 56: return own > value ? "pk值不可高于"_gbk + v : "";
        case 61: return int64_t{value} > own ? "名声需要"_gbk + v : "";
        case 68: return int64_t{value} > own ? "江湖历练需要"_gbk + v : "";
        case 80: return own < value ? "武功顷向不符无法学习"_gbk : "";
        default: return "";
    }
}

// Cuts a GBK text to at most n bytes without splitting a double-byte character.
std::string LearnCutGbk(const std::string& s, size_t n) {
    size_t i = 0;
    while (i < s.size()) {
        // A lead byte that ends the text has no partner and counts as one byte, so the walk never
        // reads past the end.
        const size_t w = static_cast<uint8_t>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
        if (i + w > n) break;
        i += w;
    }
    return s.substr(0, i);
}

}  // namespace

// The checks run in a fixed order and the first unmet one sets the text and returns, so the order
// decides which notice the player sees. An empty text means no refusal; it is also the result when
// the number is out of range, no record has it or there is no own character.
void TQuen_KFManager::CheckLearnCondition(int32_t number, std::string& text) const {
    text.clear();
    if (number < 0 || number > 65535) return;
    const auto rec = std::find_if(LearnRecords.begin(), LearnRecords.end(),
                                  [number](const LearnRecord& r) { return r.Number == number; });
    if (rec == LearnRecords.end()) return;
    const Tzor_Role* rolePtr = find<Tzor_Role>();
    if (!rolePtr) return;
    const Tzor_Role& role = *rolePtr;
    const LearnRecord& r = *rec;

    // A Sect of 0 sets no sect requirement.
    if (r.Sect != 0 && r.Sect != role.GetSect()) {
        text = "门派不符,无法学习"_gbk;
        return;
    }
    const int64_t sex = role.Attr(64), castrated = role.Attr(37);
    // Rule 0 asks for attribute 64 to be 1 and rule 1 for it to be 2. Rules 2 and 3 look at
    // attribute 37 instead, and any other rule value passes all these tests.
    if ((r.SexRule == 0 && sex != 1) || (r.SexRule == 1 && sex != 2)) {
        text = "性别不符,无法学习"_gbk;
        return;
    }
    if (r.SexRule == 2 && LearnInCastrationList(number) && castrated == 1) {
        text = "自宫者无法学习"_gbk;
        return;
    }
    if (r.SexRule == 3 && castrated != 1) {
        text = "自宫者才可学习"_gbk;
        return;
    }
    for (size_t i = 0; i < 3; ++i) {
        const uint16_t art = r.PrereqArts[i];
        if (art == 0) continue;
        // One and the same skill slot must hold the art at the needed level; an art of 0 is an
        // unused place and was skipped above.
        const bool met = std::any_of(role.skills.begin(), role.skills.end(), [&](const SkillSlot& s) {
            return s.skill == art && s.level >= r.PrereqLevels[i];
        });
        if (!met) {
            text = GetSkillName(art, 0) + "等级需要"_gbk + std::to_string(r.PrereqLevels[i]) + "级"_gbk;
            return;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        const int64_t own = LearnSkillValue(role, r.SkillCodes[i]);
        // An own value of -1 marks an unused code and passes. For code 170 at level 20, an own
        // value of 19 is refused and 20 passes.
        if (own >= 0 && own < r.SkillLevels[i]) {
            text = LearnSkillPrefix(r.SkillCodes[i]) + std::to_string(r.SkillLevels[i]) + "级"_gbk;
            return;
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        const uint8_t code = r.BasicCodes[i];
        // This also guards LearnBasicPrefix, which indexes its 15 texts with code - 1.
        if (code < 1 || code > 15) continue;
        // The basic skills lie on every second attribute from 100: code 1 reads 100, code 2 reads
        // 102 and code 15 reads 128.
        if (role.Attr(100 + 2 * (code - 1)) < r.BasicLevels[i]) {
            text = LearnBasicPrefix(code) + std::to_string(r.BasicLevels[i]) + "级"_gbk;
            return;
        }
    }
    for (size_t i = 0; i < 8; ++i) {
        if (r.AttrCodes[i] == 0) continue;
        std::string refusal = LearnAttrRefusal(role, r.AttrCodes[i], r.AttrValues[i]);
        if (!refusal.empty()) {
            text = std::move(refusal);
            return;
        }
    }
    const uint8_t f = r.ForbiddenSkill;
    // Only these three codes forbid anything, and an own value of 0 counts as not having the
    // skill.
    if (f == 73 || f == 170 || f == 172) {
        if (role.Attr(f) > 0) {
            text = f == 73 ? "不可以有门派技能"_gbk : f == 170 ? "不可以有读书识字技能"_gbk : "不可以有交易之道技能"_gbk;
            return;
        }
    }
    const int64_t goodEvil = role.Attr(69);
    // Both limits are inclusive: with a maximum of 100, a value of 100 passes and 101 is refused.
    if (goodEvil > r.MaxGoodEvil) {
        text = "善恶值不可高于"_gbk + std::to_string(r.MaxGoodEvil);
        return;
    }
    if (goodEvil < r.MinGoodEvil) {
        text = "善恶值不可低于"_gbk + std::to_string(r.MinGoodEvil);
        return;
    }
    // Any single item numbered within ItemLow..ItemHigh is enough. Finding one returns from the
    // whole method with the text still empty, so a check added below this block would be skipped
    // for those who carry the item.
    if (r.ItemLow != 0) {
        for (int32_t page = 1; page <= Tzor_Role::Pages; ++page) {
            const BagPage& p = role.Page(page);
            // The clamp keeps a negative or too large page length from indexing outside the page's
            // slots.
            const int32_t n = std::clamp(p.length, 0, BagPage::Slots);
            for (int32_t s = 0; s < n; ++s) {
                const uint16_t item = p.slots[static_cast<size_t>(s)].item;
                if (item != 0 && item >= r.ItemLow && item <= r.ItemHigh) return;
            }
        }
        const Tzor_ItemTable* items = find<Tzor_ItemTable>();
        // The notice names only the first item of the range; without an item table, or with a
        // number that does not fit 16 bits, it carries no name.
        const std::string itemName =
            items && r.ItemLow > 0 && r.ItemLow <= 65535 ? items->NameOf(static_cast<uint16_t>(r.ItemLow)) : "";
        // The two leading characters take 4 of the 68 bytes, which leaves 64 for the name, or 32
        // double-byte characters.
        text = LearnCutGbk("缺少"_gbk + itemName, 68);
    }
}
