// The element, plain and ice totals, the zone bonus levels, the element panel's lines and the expiry of
// the timed effects.
#include "features/stalls/element_totals.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/msgsender.h"
#include "platform/clock.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

// b is first cut to twice the int32 range, so the 64-bit sum cannot overflow whatever the caller
// passes; then the sum is cut to int32. For example 2,000,000,000 + 500,000,000 gives
// 2,147,483,647.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t sum = int64_t{a} + std::clamp<int64_t>(b, std::numeric_limits<int32_t>::min() * 2LL,
                                                         std::numeric_limits<int32_t>::max() * 2LL);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The value is read in four-bit digits: bits 12-15 the first gem, 8-11 the second, 4-7 the third,
// with the hole count in bits 2-3. 0x4218 has two holes, so its first gem (4) gives 15 to the sun
// and its second (2) gives 5 to the moon; the third digit (1) is ignored. Kind 3 puts these on the
// attacks, kind 12 on the defences.
void AddGemEffects(ElementTotals& t, uint8_t kind, uint16_t v, int32_t mode) {
    const bool attack = kind < 10;
    if (!attack && kind > 17) return;
    const int32_t sign = mode == 1 ? -1 : 1;
    const int32_t side = attack ? 0 : 1;  // attacks at even places, defences at odd
    const auto add = [&](int32_t element, int32_t amount) {
        int32_t& total = t.element[static_cast<size_t>(element * 2 + side)];
        total = SaturatingAdd(total, int64_t{sign} * amount);
    };
    const int32_t holes = (v >> 2) & 3;
    // A first digit of 7 or more counts as no gem here; SumExtraBonuses reads 11 and 12 in that
    // place as ice gems, so the two sums do not count the same gem twice.
    const int32_t first = v > 0x6FFF ? 0 : v >> 12, second = (v >> 8) & 15, third = (v >> 4) & 15;
    if (holes >= 1) {
        if (first >= 1 && first <= 3) add(first - 1, 5);
        else if (first >= 4 && first <= 6) add(first - 4, 15);
    }
    if (holes >= 2 && second >= 1 && second <= 3) add(second - 1, 5);
    if (holes >= 3) {
        // Digits 6 to 8 count on attack items only, and they feed both sides of one element: digit
        // 7 gives 20 moon attack and 100 moon defence. The side captured by add does not fit this
        // case, so the totals are written directly.
        if (third >= 1 && third <= 3) add(third - 1, 5);
        else if (attack && third >= 6 && third <= 8) {
            int32_t& a = t.element[static_cast<size_t>((third - 6) * 2)];
            int32_t& d = t.element[static_cast<size_t>((third - 6) * 2 + 1)];
            a = SaturatingAdd(a, int64_t{sign} * 20);
            d = SaturatingAdd(d, int64_t{sign} * 100);
        }
    }
    // The floor covers all six totals, also those this item did not touch.
    if (mode == 1)
        for (int32_t& total : t.element) total = std::max(total, 0);
}

namespace {

// The three effect pairs (code, value) of an item's record.
std::array<std::pair<int32_t, int32_t>, 3> EtEffects(const Tzor_ItemTable& items, uint16_t item) {
    // A record too short for all three pairs yields three zero pairs. Code 0 matches no bonus in
    // either sum, so such an item simply adds nothing.
    const std::string& rec = items.GetItemRecord(item);
    std::array<std::pair<int32_t, int32_t>, 3> out{};
    bytes::Cursor in(rec, itemrec::Effects);
    for (auto& [code, value] : out) {
        code = in.I32();
        value = in.I32();
    }
    if (in.Overrun()) out = {};
    return out;
}

// The order of the set and the slot an item sits in do not matter, but a single absent item fails
// the whole set. Slot 0 is not searched.
bool EtWearsAll(const Tzor_Role& role, std::initializer_list<uint16_t> set) {
    for (uint16_t item : set) {
        bool worn = false;
        for (int32_t slot = 1; slot <= 9 && !worn; ++slot) worn = role.equipment[static_cast<size_t>(slot)].item == item;
        if (!worn) return false;
    }
    return true;
}

bool EtCarries(const Tzor_Role& role, uint16_t item) { return role.CompareItemCount(item, 0, 1); }

// The equipped arts of the inner-force group and of the parrying group (拆招卸力).
constexpr int32_t InnerArtAttribute = 90, BlockingArtAttribute = 98;

bool IsBlockingBonusArt(uint16_t art) { return art == 3827 || art == 4010 || (art >= 4018 && art <= 4021) || art == 4247; }
bool IsInnerBonusArt(uint16_t art) { return art == 2202 || art == 3843 || (art >= 4023 && art <= 4032); }

}  // namespace

// Rebuilds the element and plain totals from zero, so calling it again does not pile bonuses up;
// the ice totals belong to SumExtraBonuses and stay as they are. Without a role or an item table
// the totals are left at zero. Mode 1 only turns the sign of the gem amounts: the other bonuses
// are still added.
void Tmirv_HighLevelSkill::SumWorkBonuses(int32_t mode) {
    totals.element = {};
    totals.attack = totals.defence = 0;
    const auto* role = find<Tzor_Role>();
    const auto* items = find<Tzor_ItemTable>();
    if (!role || !items) return;
    ElementTotals& t = totals;
    const auto addTo = [](int32_t& total, int64_t amount) { total = SaturatingAdd(total, amount); };
    const auto allDefences = [&](int64_t amount) {
        for (int32_t e = 0; e < 3; ++e) addTo(t.element[static_cast<size_t>(e * 2 + 1)], amount);
    };
    const auto allAttacks = [&](int64_t amount) {
        for (int32_t e = 0; e < 3; ++e) addTo(t.element[static_cast<size_t>(e * 2)], amount);
    };
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const EquipmentSlot& s = role->equipment[static_cast<size_t>(slot)];
        // Items of special class 1 lose both their effects and their gems here, while the first
        // pass of SumExtraBonuses still counts their ice effects.
        if (s.item == 0 || GetSpecialItemClass(s.item) == 1) continue;
        for (const auto& [code, value] : EtEffects(*items, s.item)) {
            switch (code) {
            case 47: addTo(t.attack, value); break;
            case 48: addTo(t.defence, value); break;
            case 2101: addTo(t.element[ElementTotals::SunAttack], value); break;
            case 2102: addTo(t.element[ElementTotals::SunDefence], value); break;
            case 2201: addTo(t.element[ElementTotals::MoonAttack], value); break;
            case 2202: addTo(t.element[ElementTotals::MoonDefence], value); break;
            case 2301: addTo(t.element[ElementTotals::StarAttack], value); break;
            case 2302: addTo(t.element[ElementTotals::StarDefence], value); break;
            // Codes 2601 and 2602 are shared with SumExtraBonuses: a 2601 of 10 gives 10 to the
            // sun, moon and star attack here and 10 to the ice attack there.
            case 2401: case 2601: allAttacks(value); break;
            case 2402: case 2602: allDefences(value); break;
            default: break;
            }
        }
        const std::string& rec = items->GetItemRecord(s.item);
        // Only in items whose class byte is 11 is the slot's value read as gems. The size test
        // must come first, since a short record has no class byte to read.
        if (rec.size() > itemrec::Class && static_cast<uint8_t>(rec[itemrec::Class]) == 11)
            AddGemEffects(t, items->KindOf(s.item), s.value, mode);
    }
    // The two sets have no item in common and seven pieces each, so nine slots can never hold both
    // and at most one of these bonuses applies.
    if (EtWearsAll(*role, {20056, 22065, 23042, 24039, 25054, 26069, 27133})) allDefences(400);
    if (EtWearsAll(*role, {20083, 22092, 23044, 24041, 25081, 26096, 27170})) allDefences(30);
    if (EtCarries(*role, 58396)) addTo(t.element[ElementTotals::SunDefence], 100);
    if (EtCarries(*role, 58397)) addTo(t.element[ElementTotals::MoonDefence], 100);
    if (EtCarries(*role, 58398)) addTo(t.element[ElementTotals::StarDefence], 100);
    // These three items stack instead of the best one winning: with all of them carried, each
    // element defence gains 750.
    if (EtCarries(*role, 58404)) allDefences(200);
    if (EtCarries(*role, 58405)) allDefences(250);
    if (EtCarries(*role, 58406)) allDefences(300);
    // The two bonus arts: the equipped blocking art counts above level 100, the equipped inner art with
    // its whole level (the level of the first learnt entry of that number).
    const auto art = [&](int32_t attribute) { return static_cast<uint16_t>(std::clamp<int64_t>(role->Attr(attribute), 0, 65535)); };
    // One point for every two levels begun above 100: level 101 and 102 give 1, 103 gives 2, 200
    // gives 50. The clamp in art keeps an attribute beyond 16 bits from wrapping round to the
    // number of a bonus art.
    if (const uint16_t blocking = art(BlockingArtAttribute); IsBlockingBonusArt(blocking))
        if (const int32_t v = role->GetSkillLevel(blocking); v > 100) allDefences((v - 101) / 2 + 1);
    if (const uint16_t inner = art(InnerArtAttribute); IsInnerBonusArt(inner)) allDefences(role->GetSkillLevel(inner));
    // The running 20-minute timers and the server's levels.
    for (size_t e = 0; e < 3; ++e) {
        // Only a non-zero start counts; whether the time has run out is not checked here. Places 0
        // to 2 of both arrays follow the order sun, moon, star, and place 3 is the ice one, used
        // by SumExtraBonuses.
        if (pillStarts[e] != 0) addTo(t.element[e * 2 + 1], 200);
        addTo(t.element[e * 2 + 1], int64_t{100} * bonusLevels[e]);
    }
    // Effect values are signed and can pull a total down after the last gem was counted, hence a
    // second floor. In other modes a total may stay negative.
    if (mode == 1)
        for (int32_t& total : t.element) total = std::max(total, 0);
}

// Rebuilds the ice totals alone, in two passes over the worn items: first the effect codes, then
// the gem digits. It does not depend on SumWorkBonuses having run.
void Tmirv_HighLevelSkill::SumExtraBonuses() {
    totals.iceAttack = totals.iceDefence = 0;
    const auto* role = find<Tzor_Role>();
    const auto* items = find<Tzor_ItemTable>();
    if (!role || !items) return;
    ElementTotals& t = totals;
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const uint16_t item = role->equipment[static_cast<size_t>(slot)].item;
        if (item == 0) continue;
        for (const auto& [code, value] : EtEffects(*items, item)) {
            if (code == 2501 || code == 2601) t.iceAttack = SaturatingAdd(t.iceAttack, value);
            if (code == 2502 || code == 2602) t.iceDefence = SaturatingAdd(t.iceDefence, value);
        }
    }
    if (EtCarries(*role, 37147)) t.iceDefence = SaturatingAdd(t.iceDefence, 100);
    if (pillStarts[3] != 0) t.iceDefence = SaturatingAdd(t.iceDefence, 200);
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const EquipmentSlot& s = role->equipment[static_cast<size_t>(slot)];
        const int32_t special = s.item == 0 ? 0 : GetSpecialItemClass(s.item);
        if (s.item == 0 || special == 1 || special == 2 || special == 3) continue;
        switch (s.item) {
        // Wearing one of these ends the whole sum, not just this slot: what was added so far
        // stays, while later slots' gems and the level bonus at the end are not added.
        case 11179: case 12180: case 13104: case 14094: case 15118: case 18119: return;
        default: break;
        }
        const uint16_t v = s.value;
        // Slot 6 feeds the ice attack, every other slot the ice defence. With 0xCCC0 in slot 6 the
        // attack gains 15 + 5 + 20 = 40 and the defence 100; in slot 2 the same value gives only
        // 20 defence. The hole count is not consulted here.
        int32_t& target = slot == 6 ? t.iceAttack : t.iceDefence;
        if (v >> 12 == 11) target = SaturatingAdd(target, 5);
        else if (v >> 12 == 12) target = SaturatingAdd(target, 15);
        if (((v >> 8) & 15) == 12) target = SaturatingAdd(target, 5);
        if (((v >> 4) & 15) == 11) target = SaturatingAdd(target, 5);
        if (((v >> 4) & 15) == 12 && slot == 6) {
            t.iceAttack = SaturatingAdd(t.iceAttack, 20);
            t.iceDefence = SaturatingAdd(t.iceDefence, 100);
        }
    }
    // An ice level is worth 50, half of what a level gives the other elements.
    t.iceDefence = SaturatingAdd(t.iceDefence, int64_t{50} * bonusLevels[3]);
}

void Tmirv_HighLevelSkill::SetZoneBonusLevels(std::string_view body) {
    // Pairs (key, level); a lone last byte is no pair.
    for (size_t i = 0; i + 1 < body.size(); i += 2) {
        // Keys 1 to 4 stand for sun, moon, star and ice; other keys are skipped, keys not sent
        // keep their level, and the last of a repeated key wins. Bytes 1, 3, 4, 2 mean 300 sun
        // defence and 100 ice defence, but only once both sums are run again.
        const uint8_t key = static_cast<uint8_t>(body[i]), level = static_cast<uint8_t>(body[i + 1]);
        if (key >= 1 && key <= 4) bonusLevels[key - 1u] = level;
    }
}

// Arts 4127 and 4130 get three times the bonus of any other number. Levels below 70 or above 200
// give nothing.
int32_t Tmirv_HighLevelSkill::GetSkillBonus(int32_t skill, int32_t level) {
    const bool strong = skill == 4127 || skill == 4130;
    if (level >= 70 && level <= 100) return strong ? 150 : 50;
    if (level >= 101 && level <= 130) return strong ? 210 : 70;
    if (level >= 131 && level <= 160) return strong ? 240 : 80;
    if (level >= 161 && level <= 199) return strong ? 270 : 90;
    if (level == 200) return strong ? 300 : 100;
    return 0;
}

// Works on copies, so the array's bonus is shown but never enters the stored totals. Those must
// already be summed, as nothing is recalculated here.
std::vector<Tmirv_HighLevelSkill::PanelLine> Tmirv_HighLevelSkill::ElementPanelLines(const PanelEffect& effect) const {
    const auto fmt = [](const char* pattern, const std::string& text) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, pattern, text.c_str());
        return std::string(buffer);
    };
    // A laid battle array shows its bonus over the totals: 412701 the defence, 412801 each element
    // defence, 413001 the attack, each from the level of the array's art and the effect's level.
    std::array<int32_t, 6> element = totals.element;
    int32_t attack = totals.attack, defence = totals.defence;
    if (const auto* role = find<Tzor_Role>(); role && effect.active) {
        const auto bonus = [&](int32_t skill) { return GetSkillBonus(skill, role->GetSkillLevel(static_cast<uint16_t>(skill))); };
        const auto clamp32 = [](int64_t v) {
            return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        };
        // This value replaces the plain defence, and 413001 does the same for the attack, whereas
        // 412801 adds to the element totals. With the art at level 120 and the effect at level 5
        // the defence shows 210 + attribute 42 + 15, while 412801 adds 70 + 5 to each element
        // defence.
        if (effect.number == 412701) defence = clamp32(bonus(4127) + role->Attr(42) + 3 * int64_t{effect.level});
        if (effect.number == 412801)
            for (size_t e = 1; e < 6; e += 2) element[e] = SaturatingAdd(element[e], int64_t{bonus(4128)} + effect.level);
        if (effect.number == 413001) attack = clamp32(bonus(4130) + role->Attr(41) + 3 * int64_t{effect.level});
    }
    std::vector<PanelLine> out;
    const std::string labels[6] = {"日攻"_gbk, "日防"_gbk, "月攻"_gbk, "月防"_gbk, "星攻"_gbk, "星防"_gbk};
    const uint16_t colours[3] = {31, 0xFFFF, 2016};
    for (size_t i = 0; i < 6; ++i)
        out.push_back({fmt("%-4s", labels[i]), fmt("%4s", std::to_string(element[i])), colours[i / 2]});
    out.push_back({fmt("%-2s", "攻"_gbk), fmt("%5s", std::to_string(attack)), 0xF800});
    out.push_back({fmt("%-2s", "防"_gbk), fmt("%5s", std::to_string(defence)), 0xF800});
    out.push_back({"冰攻"_gbk, std::to_string(totals.iceAttack), 0xF800});
    out.push_back({"冰防"_gbk, std::to_string(totals.iceDefence), 0xF800});
    return out;
}

// --- timed effects ---

uint32_t Tmirv_HighLevelSkill::SlotDuration(size_t slot) {
    // Milliseconds, from 3 minutes (slot 5) to 12 hours (slot 11). A slot that falls to the
    // default would end on the first pass after its start, so a new timed slot needs a case here.
    switch (slot) {
    case 0: case 10: return 7'200'000;
    case 5: return 180'000;
    case 6: case 7: return 1'800'000;
    case 8: return 900'000;
    case 9: return 300'000;
    case 11: return 43'200'000;
    case 1: case 2: case 3: case 4: case 13: case 14: return 600'000;
    case 15: case 16: return 1'200'000;
    default: return 0;  // slot 12 ends by the calendar
    }
}

void Tmirv_HighLevelSkill::TickTimedSlots(uint32_t now) {
    // Indexed by slot number, so the order must follow the slots.
    static const std::string* const texts[15] = {
        &"自修加倍丹药效结束"_gbk, &"海洋之心药效结束"_gbk, &"圣洁之心药效结束"_gbk, &"热血之心药效结束"_gbk,
        &"涌泉之心药效结束"_gbk, &"正露丸药效结束"_gbk, &"战斗狼烟药效结束"_gbk, &"朝阳无极丹药效结束"_gbk,
        &"烈阳乾坤丹药效结束"_gbk, &"炽阳扭转丹药效结束"_gbk, &"幸运之星药效结束"_gbk, &"无敌幸运之星药效结束"_gbk,
        &"自修加倍丹(大)药效结束"_gbk, &"无极武卷结束使用"_gbk, &"无极铠卷结束使用"_gbk};
    for (size_t j = 0; j < PillRows; ++j) {
        PillSlot& slot = pills[j];
        if (slot.busy == 0) continue;
        if (j == 12) {
            // Days with the time as the fraction: 43,200,000 ms after the epoch gives 25569.5. A
            // calendarNow hook and bigPracticePillEnd must use the same scale.
            const double today = calendarNow ? calendarNow()
                                             : static_cast<double>(platform::LocalEpochMs()) / 86'400'000.0 + 25569.0;
            if (!(today > bigPracticePillEnd)) continue;
            slot = {};
            bigPracticePillEnd = 0;
            notices::Notice(*texts[12]);
            continue;
        }
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x100 is 512 ms.
        if (now - slot.busy < SlotDuration(j)) continue;
        // Freed before anything is sent, so an end is reported once. Without a message sender the
        // slot is still freed and the notice still shown.
        slot = {};
        if (j <= 11) {
            std::string p;
            // The request numbers slots from 1, so slot 5 goes out as 6. The body is always seven
            // bytes, zeros included.
            bytes::PutU8(p, static_cast<uint8_t>(j + 1));
            bytes::PutU8(p, 2);
            bytes::PutU16(p, 0);
            bytes::PutU16(p, 0);
            bytes::PutU8(p, 0);
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest80(p);
            notices::Notice(*texts[j]);
        }
        // Slots 13 and 14 end silently; 15 and 16 have no text.
    }
}
