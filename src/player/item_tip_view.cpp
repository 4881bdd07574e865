// The common lines of the item tooltip and their layout; the family lines come from item_tips.cpp.
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "base/bytes.h"
#include "base/gbk.h"
#include "player/attribute_weapon_tables.h"
#include "player/item_tips.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"

namespace {

// Reads a number stored low byte first. A field that does not fit entirely in the record gives 0,
// so short or empty records read as unset. The sign is honoured for four-byte fields alone: FF FF
// FF FF is -1 when signed and 4294967295 otherwise.
int64_t ViewField(const std::string& record, size_t at, size_t width, bool isSigned = false) {
    if (at + width > record.size()) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint64_t(uint8_t(record[at + i])) << (8 * i);
    if (isSigned && width == 4) return int32_t(uint32_t(v));
    return int64_t(v);
}

// The first byte is the length, the text follows. The length is cut to the field's room and to
// what the record still holds: a length of 10 with 5 bytes left gives 5 characters.
std::string ViewShortString(const std::string& record, size_t at, size_t room) {
    if (at >= record.size()) return {};
    size_t n = std::min<size_t>(uint8_t(record[at]), room);
    n = std::min(n, record.size() - at - 1);
    return record.substr(at + 1, n);
}

bool ViewCountedByUses(uint16_t item) {
    static constexpr std::pair<uint16_t, uint16_t> ranges[] = {
        {28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167}, {33553, 33557}, {33624, 33635},
        {33742, 33742}, {33788, 33813}, {35053, 35053}, {38101, 38105}, {40781, 40781}, {45018, 45026},
        {45030, 45031}, {45307, 45307}, {48005, 48010}, {48012, 48019}, {48021, 48022}, {48024, 48026},
        {48028, 48028}, {48033, 48034}, {48036, 48037}, {48040, 48040}, {48042, 48043}, {56001, 57966},
        {57982, 57999}, {58134, 58134}, {58204, 58204}, {58414, 58414}, {58514, 58527}, {58536, 58538},
        {58636, 58636}, {63036, 63036}, {63064, 63064}, {63531, 63531}, {63535, 63535}, {63537, 63537}};
    for (auto [lo, hi] : ranges)
        if (item >= lo && item <= hi) return true;
    return false;
}

// Each of these numbers is also in ViewCountedByUses, so the count of 1 set for them appears on
// the uses line whenever no price is passed.
bool ViewTakesOneUse(uint16_t item) {
    return (item >= 56001 && item <= 56999) || (item >= 58523 && item <= 58525) || (item >= 58536 && item <= 58538) ||
           item == 63531 || item == 63535 || item == 63537;
}

std::string ViewMoney(int64_t amount) { return "价格 "_gbk + std::to_string(amount) + " " + "两"_gbk; }

// A price of -1 means that none was given, and the item's kind then decides the text. shifts tells
// the caller that the line takes up a row, and is false only when there is nothing to show.
std::string ViewPriceLine(const std::string& record, ItemTipSlot slot, int32_t price, bool& shifts) {
    shifts = true;
    if (price != -1) return ViewMoney(price);
    uint8_t kind = uint8_t(ViewField(record, itemrec::Kind, 1));
    switch (kind) {
    case 32: return "用毒物"_gbk;
    case 33: return "施毒物"_gbk;
    case 36: return "抹毒物"_gbk;
    case 51: break;
    default: shifts = false; return {};
    }
    int64_t own = ViewField(record, itemrec::Price, 4, true);
    int32_t m = int32_t(ViewField(record, itemrec::UsesMax, 1));
    // The sale price is 70 percent, rounded down, and a partly used item gets its share: price 250
    // gives 175, and with 3 of 10 uses left 175 * 3 / 10 = 52.
    int64_t sale = own * 70 / 100;
    // The tests also keep the division sound, since a count above 0 and below m means m is at
    // least 2. A count of 199 brings the whole sale price; the remaining cases show the record's
    // own price.
    if (slot.uses > 0 && slot.uses < 199 && slot.uses < m) return "卖价 "_gbk + std::to_string(sale * slot.uses / m) + " " + "两"_gbk;
    if (slot.uses == 199) return "卖价 "_gbk + std::to_string(sale) + " " + "两"_gbk;
    return ViewMoney(own);
}

// An empty text tells the caller to leave the line out. Names from AttributeName already end in a
// space, and 0 is shown as +0.
TipLine ViewEffectLine(int32_t code, int32_t value) {
    std::string name = AttributeName(code);
    if (!name.empty())
        return value >= 0 ? TipLine{TipSpot::Right, name + "+" + std::to_string(value), tipcolor::Yellow}
                          : TipLine{TipSpot::Right, name + " " + std::to_string(value), tipcolor::Green};
    // This code has no entry in AttributeName and so arrives here; the sign of the value chooses
    // between two words, with 0 counted among the negatives.
    if (code == 6205)
        return {TipSpot::Right, (value < 1 ? "中毒 "_gbk : "解毒 "_gbk) + std::to_string(value), tipcolor::Yellow};
    return {TipSpot::Right, {}, 0, 0};
}

// The first matching rule wins, from the most special to the general condition word, so the order
// matters. The slot is a copy, and setting its uses to 1 does not reach the caller.
TipLine ViewUsesLine(ItemTipSlot slot, const std::string& record, int32_t price, const ItemTipEnv& env) {
    int32_t m = int32_t(ViewField(record, itemrec::UsesMax, 1));
    uint8_t kind = uint8_t(ViewField(record, itemrec::Kind, 1));
    if (ViewTakesOneUse(slot.item)) slot.uses = 1;
    auto count = [](int32_t n) { return TipLine{TipSpot::Right, "可使用次数 "_gbk + std::to_string(n), tipcolor::Green}; };
    // With a price given the record's full number of uses is shown, otherwise what is left in the
    // slot.
    if (ViewCountedByUses(slot.item)) return count(price != -1 ? m : slot.uses);
    if (kind == 51) return slot.uses > 0 && slot.uses < 199 ? count(slot.uses) : TipLine{};
    if (slot.item == 40840) return {};
    if (slot.item == 23045 || slot.item == 23046) return {TipSpot::Right, "状况：极佳"_gbk, tipcolor::Cyan};
    // Class 2 items wear by their value out of 1000, and the colour changes at every 200: 199 is
    // red, 200 yellow, 800 cyan.
    if (GetSpecialItemClass(slot.item) == 2) {
        uint16_t c = slot.value < 200   ? tipcolor::Red
                     : slot.value < 400 ? tipcolor::Yellow
                     : slot.value < 600 ? tipcolor::White
                     : slot.value < 800 ? tipcolor::Green
                                        : tipcolor::Cyan;
        return {TipSpot::Right, std::to_string(slot.value) + "/1000", c};
    }
    if (slot.uses == 0) return {};
    TipLine word = ConditionWord(slot.uses, m);
    if (env.gameMaster) word.text += "(" + std::to_string(slot.uses) + "/200)";
    return word;
}

std::string ViewDescription(ItemTipSlot slot, const std::string& record, const ItemTipEnv& env) {
    std::string d = ViewShortString(record, itemrec::Description, 255);
    if (slot.item == 40322) {
        // A lottery ticket: the draw the role bought it for, then its three numbers.
        const PackedNumber n = SplitPackedNumber(slot.value);
        d = "第"_gbk + std::to_string(env.lotteryDraw) + "期"_gbk + d + "       号码:"_gbk + std::to_string(n.high) + " " +
            std::to_string(n.middle) + " " + std::to_string(n.low);
    } else if (slot.item == 40916) {
        // The array keeps addresses for the life of the program, so each literal must yield a
        // string that lives as long.
        static const std::array<const std::string*, 12> hours{&"子"_gbk, &"丑"_gbk, &"寅"_gbk, &"卯"_gbk,
                                                              &"辰"_gbk, &"巳"_gbk, &"午"_gbk, &"未"_gbk,
                                                              &"申"_gbk, &"酉"_gbk, &"戌"_gbk, &"亥"_gbk};
        // The value packs day and hour: 1507 is day 15 and index 7, the eighth name.
        size_t h = slot.value % 100;  // hour numbers past the twelve names show none
        d += "          场次："_gbk + std::to_string(slot.value / 100) + "日 "_gbk + (h < 12 ? *hours[h] : "") + "时"_gbk;
    } else if (slot.item == 41014 || slot.item == 37180) {
        // The grade is the low byte alone: a value of 261 gives 5.
        d += " (" + std::to_string(slot.value & 0xFF) + " 级宝藏)"_gbk;
    }
    return d;
}

// Writes the condition lines and warnings at the foot of the tooltip, one below the other in steps
// of 18. The view's height must be set before the call, because the first line is placed from it;
// on return it is 288 in any case.
void ViewConditions(ItemTipView& view, uint16_t item, const std::string& record, const ItemTipEnv& env) {
    int32_t b = view.height - 20;
    auto attr = [&](int32_t code) -> int64_t { return env.attr ? env.attr(code) : 0; };
    // Without a callback the level is -1, below any a record can ask for, so an item with a skill
    // condition counts as not met.
    auto learnt = [&](uint16_t s) { return env.learntLevel ? env.learntLevel(s) : -1; };
    uint16_t s = uint16_t(ViewField(record, itemrec::Skill, 2));
    int32_t level = int32_t(ViewField(record, itemrec::SkillLevel, 2));
    // As in CheckItemUseConditions, 3616 replaces 3607 at level 60; here the swap also changes the
    // name and level printed.
    if (s == 3607 && learnt(3607) < 1 && learnt(3616) >= 1) s = 3616, level = 60;
    bool met = true;
    int32_t e = 0;
    if (s != 0) {
        met = learnt(s) >= level;
        view.condition1 = "使用条件 "_gbk + (env.skillName ? env.skillName(s) : std::string()) + " " +
                          std::to_string(level) + "级"_gbk;
        view.condition1Top = b;
        e = 18;
    }
    // met is only ever lowered from here on, so one failed condition is enough for the warning. h
    // counts the space used so far: 36 when both skill and requirement lines are present.
    int32_t c = int32_t(ViewField(record, itemrec::Requirement, 4, true));
    int64_t n = ViewField(record, itemrec::Amount, 2);
    int32_t h = e;
    if (c != 0) {
        std::string what, unit = "级"_gbk;
        if (c == 170) what = "读书识字 "_gbk, met = met && attr(170) >= n;
        else if (c == 172) what = "交易之道 "_gbk, met = met && attr(172) >= n;
        else {
            // Code 141 gives group 14 and kind 1, compared with attribute 128; 142 would be
            // compared with 129.
            int32_t g = (c / 10) % 100, k = c % 10;
            const std::string& group = SkillGroupName(g);
            // A group or kind outside the tables names nothing and cannot be met.
            if (group.empty() || (k != 1 && k != 2)) met = false, unit.clear();
            else {
                what = group + " ";
                if (k == 2) unit = "点"_gbk;
                met = met && attr(100 + 2 * g + (k == 2 ? 1 : 0)) >= n;
            }
        }
        view.condition2 = "使用条件 "_gbk + what + std::to_string(n) + " " + unit;
        view.condition2Top = b + e;
        h = e + 18;
    }
    int64_t gender = ViewField(record, itemrec::Gender, 1);
    // Gender has no condition line of its own and shows only through the warning.
    if (gender != 0 && gender != attr(64)) met = false;
    if (!met) view.warning1 = "无法使用此道具"_gbk, view.warning1Top = b + h, h += 18;
    int32_t code = int32_t(ViewField(record, itemrec::Effects, 4, true));
    static const std::array<const std::string*, 4> beasts{&"『日系』圣兽专用"_gbk, &"『月系』圣兽专用"_gbk,
                                                          &"『星系』圣兽专用"_gbk, &"圣兽专用"_gbk};
    // There is one field for this warning, so a beast text replaces the one above, and the custody
    // text below replaces both. Each also moves down by the rows already counted.
    if (code >= 8001 && code <= 8004) view.warning1 = *beasts[size_t(code - 8001)], view.warning1Top = b + h, h += 18;
    if (item >= 37186 && item <= 37191 && env.custodyEnd) {
        if (std::string end = env.custodyEnd(item); !end.empty())
            view.warning1 = "托管结束时间"_gbk + end, view.warning1Top = b + h;
    }
    view.height = 288;
}

bool ViewIsAncientWeapon(uint16_t item) {
    static constexpr std::pair<uint16_t, uint16_t> groups[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                               {14095, 14099}, {15119, 15123}, {18120, 18124}};
    for (auto [from, to] : groups)
        if (item >= from && item <= to) return true;
    return false;
}

bool ViewIsAttributeWeapon(uint16_t item) { return item >= 15901 && item <= 15906; }

// The body of an attribute weapon's tooltip, from its record in the stage's weapon tables: strengths,
// durability, weight, the two attribute texts and the flag line, at the places this layout gives them.
void ViewWeaponLayout(ItemTipView& view, ItemTipSlot slot, const std::string& record, const ItemTipEnv& env) {
    const bool ancient = ViewIsAncientWeapon(slot.item);
    const AttributeWeaponTable& table = ancient ? TheAttributeWeapons().second : TheAttributeWeapons().first;
    // The ancient records carry one byte more before their attributes than the four attribute records.
    const size_t s = ancient ? 1 : 0;
    view.description = ViewShortString(record, itemrec::Description, 255);
    size_t place = 0;
    // Places count from 1, which leaves 0 free to mean not found. The size is tested before the
    // key is read, and the first record whose key equals the slot's value ends the search.
    for (size_t p = 1; p <= table.Places() && place == 0; ++p)
        if (table.Record(p).size() >= table.RecordBytes() && AttributeWeaponTable::KeyOf(table.Record(p)) == slot.value)
            place = p;
    // These lines carry fixed coordinates and go straight into the view, past the running columns
    // of BuildItemTip.
    auto line = [&](int32_t left, int32_t top, uint16_t color, std::string text) {
        TipLine l{TipSpot::Right, std::move(text), color};
        l.left = left, l.top = top;
        view.lines.push_back(std::move(l));
    };
    const std::string noRecord;
    // With no place found the record is empty, and byte and word then read 0 instead of running
    // past its end.
    const std::string& w = place != 0 ? table.Record(place) : noRecord;
    auto byte = [&](size_t at) { return at < w.size() ? int32_t(uint8_t(w[at])) : 0; };
    auto word = [&](size_t at) { return at + 2 <= w.size() ? int32_t(bytes::GetU16(w, at)) : 0; };
    std::string strength, armour, durabilityText, maximumText;
    // Without a record the slot machine's values stand where a record's four-digit ones would.
    int32_t durability = 1000, maximum = 1000;
    if (place != 0) {
        if (!ancient) {
            static const std::array<const std::string*, 6> names{&"昊天爪"_gbk, &"雪饮刀"_gbk, &"湛蓝长矛"_gbk,
                                                                 &"天澄剑"_gbk, &"冷凝鞭"_gbk, &"神木仗"_gbk};
            // A number outside 1..6 leaves the name from the item record in place.
            const int32_t n = byte(6);
            if (n >= 1 && n <= 6) view.name = *names[size_t(n - 1)];
        }
        const int32_t kind1 = byte(8 + s), amount1 = byte(9 + s), kind2 = byte(10 + s), amount2 = byte(11 + s);
        const int32_t base = word(20 + s);
        durability = word(14 + s), maximum = word(16 + s);
        // An attribute of kind 15 adds 50 for each point: base 300 with amount 4 gives 500. If
        // both pairs are of kind 15, only the first counts.
        const int32_t weapon = kind1 == 15 ? base + amount1 * 50 : kind2 == 15 ? base + amount2 * 50 : base;
        strength = "武器强度   +"_gbk + std::to_string(weapon);
        if (kind1 == 16) armour = "防具强度   +"_gbk + std::to_string(amount1 * 50);
        else if (kind2 == 16) armour = "防具强度   +"_gbk + std::to_string(amount2 * 50);
        durabilityText = std::to_string(durability), maximumText = std::to_string(maximum);
    }
    // The treasure-box slot machine shows every ancient weapon at its prize strength, found or not.
    if (ancient && env.labaOpen) strength = "武器强度   +"_gbk + "610", durabilityText = maximumText = "1000";
    // The armour line takes the row at 149. When it is present the weight moves from 149 to 168
    // and the durability from 168 to 187.
    const int32_t t = armour.empty() ? 168 : 187;
    if (!strength.empty()) line(154, 130, tipcolor::Yellow, strength);
    if (!armour.empty()) line(154, 149, tipcolor::Yellow, armour);
    // A number of four digits starts 4 further left, so that it ends about where a shorter one
    // does.
    if (!durabilityText.empty()) line(durability > 999 ? 215 : 219, t, tipcolor::Red, durabilityText);
    if (!maximumText.empty()) line(maximum > 999 ? 258 : 262, t, tipcolor::Yellow, maximumText);
    // What follows needs a table record: conditions, attribute texts and flags are left out
    // without one.
    if (place == 0) return;
    line(154, t, tipcolor::Cyan, "耐久度：    /"_gbk);
    line(154, armour.empty() ? 149 : 168, tipcolor::White, "重量 "_gbk + std::to_string(ViewField(record, itemrec::Weight, 1)));
    // Must come before ViewConditions, which takes its base from the height, and it fixes the two
    // warning rows below at 208 and 228.
    view.height = 288;
    ViewConditions(view, slot.item, record, env);
    const int32_t number = int32_t(place);
    // The attribute texts use the same warning fields as the conditions, so they have to be
    // written after ViewConditions, as do their positions.
    if (ancient) {
        FormatAttributeWeaponText(number, 1, view.warning1);
        FormatAttributeWeaponText(number, 2, view.warning2);
    } else {
        FormatEquippedAttributeWeaponText(number, 1, view.warning1);
        FormatEquippedAttributeWeaponText(number, 2, view.warning2);
    }
    view.warning1Top = view.height - 80;
    view.warning2Top = view.height - 60;
    // The two tables give the flag byte different meanings: the ancient weapons test bit 0, the
    // others bit 1, so a value of 2 shows a line only for the latter.
    const int32_t flags = byte(7 + s);
    if (ancient && (flags & 1)) line(90, 250, tipcolor::Yellow, "无毁水晶效果存在"_gbk);
    if (!ancient && (flags & 2)) line(90, 250, tipcolor::Yellow, "已使用过还原粉"_gbk);
}

}  // namespace

// Returns the name in GBK with a space after it, ready for a value to be appended. An unknown code
// gives an empty string, which ViewEffectLine takes as the sign to try something else.
std::string AttributeName(int32_t code) {
    static const std::pair<int32_t, const char*> names[] = {
        {22, "精"}, {24, "气"}, {26, "神"}, {27, "内力"}, {28, "最大内力"}, {30, "臂力"}, {31, "胆识"},
        {32, "悟性"}, {33, "福缘"}, {34, "定力"}, {35, "机敏"}, {36, "根骨"}, {40, "学点"}, {41, "武器强度"},
        {42, "防具强度"}, {44, "武攻"}, {45, "暗攻"}, {47, "武器强度"}, {48, "防具强度"}, {52, "饱食度"},
        {54, "饮水度"}, {55, "杀气"}, {61, "声望"}, {171, "读书"}, {6201, "酒醉"}, {6202, "内伤"},
        {6203, "麻痹"}, {6204, "走火入魔"}, {6206, "封穴"}, {6207, "气血失调"}, {6208, "流血"}, {6209, "昏迷"},
        {6210, "混乱"}, {6211, "玉蜂毒"}, {6212, "生死符"}, {6215, "无力"}, {6216, "赤炼毒"}, {6218, "七心海棠"},
        {6220, "情花毒"}, {10007, "照明"}};
    for (auto [c, name] : names)
        if (c == code) return platform::Utf8ToGbk(name) + " ";
    return {};
}

// Out of range, this returns a lasting empty string, so the reference stays valid and callers can
// test it with empty().
const std::string& SkillGroupName(int32_t group) {
    static const std::array<const std::string*, 15> names{
        &"基本刀法"_gbk, &"基本枪法"_gbk, &"基本剑法"_gbk, &"基本鞭法"_gbk, &"基本棍法"_gbk,
        &"基本内功"_gbk, &"基本刺术"_gbk, &"基本身法"_gbk, &"基本毒术"_gbk, &"基本医术"_gbk,
        &"基本阵法"_gbk, &"搏击格斗"_gbk, &"闪躲纵跃"_gbk, &"拆招卸力"_gbk, &"基本暗器"_gbk};
    static const std::string none;
    return group >= 0 && group < 15 ? *names[size_t(group)] : none;
}

// Compares u / m in fifths without dividing, so m may be 0. With m = 50, 40 reaches the second
// step (200 >= 200), 39 the third, and 9 falls to the last (45 < 50). A u above m lands on the
// second step, not the first.
TipLine ConditionWord(int32_t u, int32_t m) {
    if (u == m) return {TipSpot::Right, "状况：极佳"_gbk, tipcolor::Cyan};
    int32_t s = 5 * u;
    if (s >= 4 * m) return {TipSpot::Right, "状况：佳"_gbk, tipcolor::Cyan};
    if (s >= 3 * m) return {TipSpot::Right, "状况：良好"_gbk, tipcolor::Green};
    if (s >= 2 * m) return {TipSpot::Right, "状况：普通"_gbk, tipcolor::White};
    if (s >= m) return {TipSpot::Right, "状况：不佳"_gbk, tipcolor::Yellow};
    return {TipSpot::Right, "状况：快坏了"_gbk, tipcolor::Red};
}

// Builds the tooltip from top to bottom: price, effects, family lines, weight, uses, and then
// description and conditions. The order of the place calls is the order on screen, since each one
// starts where the column has got to.
ItemTipView BuildItemTip(ItemTipSlot slot, const std::string& record, int32_t x, int32_t y, int32_t price,
                         const ItemTipEnv& env) {
    ItemTipView view;
    constexpr int32_t W = 316, H = 288;
    // Centres the window on the point and keeps it on the screen: left stays within 20..464, so x
    // = 100 gives 20 and not -58. top stays within 20..292.
    view.left = std::clamp(x - W / 2, 20, 780 - W);
    view.top = std::clamp(y - H / 2, 20, 580 - H);
    view.name = ViewShortString(record, itemrec::Name, 64);
    if (env.gameMaster)
        view.name += "(" + std::to_string(slot.item) + "-" + std::to_string(slot.value) + "-" +
                     std::to_string(slot.uses) + ")";
    int32_t right = 140, lower = 166;
    // Two columns run side by side: lower grows by 18, right by the line's own advance. The Man,
    // Earth and Heaven lines have fixed rows and move neither.
    auto place = [&](TipLine line) {
        if (line.spot == TipSpot::Lower) line.top = lower, lower += 18;
        else if (line.spot == TipSpot::Right) line.top = right, right += line.advance;
        else line.top = line.spot == TipSpot::Man ? 172 : line.spot == TipSpot::Earth ? 192 : line.spot == TipSpot::Heaven ? 212 : right;
        view.lines.push_back(std::move(line));
    };
    bool shifts = false;
    view.price = ViewPriceLine(record, slot, price, shifts);
    // The price line needs a row, so the lower column then starts at 184.
    if (shifts) lower += 18;
    // Three pairs of code and value, 8 bytes apart. Pairs without a text are skipped and leave no
    // gap.
    for (size_t i = 0; i < 3; ++i) {
        TipLine effect = ViewEffectLine(int32_t(ViewField(record, itemrec::Effects + 8 * i, 4, true)),
                                        int32_t(ViewField(record, itemrec::Effects + 8 * i + 4, 4, true)));
        if (!effect.text.empty()) place(effect);
    }
    int32_t special = GetSpecialItemClass(slot.item);
    // Keeps a row free for the training line, which turns up later among the family lines. Its
    // place is noted before right moves on, so it stands directly below the effects.
    int32_t trainingTop = right;
    if (special == 2 || special == 6) right += 18;
    // Attribute weapons have a layout of their own and leave here, after price and effects,
    // without family lines or the general uses line.
    if (ViewIsAncientWeapon(slot.item) || ViewIsAttributeWeapon(slot.item)) {
        ViewWeaponLayout(view, slot, record, env);
        return view;
    }
    for (TipLine& l : FamilyLinesFirst(slot, record, env)) place(std::move(l));
    for (TipLine& l : FamilyLinesSecond(slot, record, env)) {
        if (l.spot == TipSpot::Training) l.top = trainingTop, view.lines.push_back(std::move(l));
        else place(std::move(l));
    }
    place({TipSpot::Right, "重量 "_gbk + std::to_string(ViewField(record, itemrec::Weight, 1)), tipcolor::White});
    TipLine uses = ViewUsesLine(slot, record, price, env);
    place(uses);
    view.description = ViewDescription(slot, record, env);
    // Known only once both columns are filled. ViewConditions starts 20 above this height, which
    // is 6 below the longer column, and then sets the final height.
    view.height = std::max(right, lower) + 26;
    ViewConditions(view, slot.item, record, env);
    return view;
}
