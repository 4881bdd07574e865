/*
 * Decodes the state an item slot packs into its 16-bit value and 8-bit uses, together with fields
 * of the item's byte record, into coloured GBK tooltip lines. The two entry points work in turn on
 * a slot passed by reference: the first picks families by item number, kind and effect code, the
 * second by special class. Both may rewrite value or uses while they decode, so the order of the
 * steps matters, and so does calling the first before the second on the same slot. Numbers become
 * words through bounds-checked tables that yield a shared empty string for a miss, and names from
 * the game world come through optional callbacks in the environment.
 */
#include "player/item_tips.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/gbk.h"
#include "player/zor_items.h"

namespace {

// Look-ups return references, so a miss needs a string that outlives the call; a temporary would
// dangle.
const std::string& TipsEmpty() {
    static const std::string none;
    return none;
}

// Little-endian field of a record; zero past its end.
int64_t TipsField(const std::string& record, size_t at, size_t width, bool isSigned = false) {
    // A field that only partly fits also counts as zero, so no byte past the record is read.
    if (at + width > record.size()) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint64_t(uint8_t(record[at + i])) << (8 * i);
    // Sign extension applies to four-byte fields alone; narrower ones come back unsigned even when
    // isSigned is set.
    if (isSigned && width == 4) return int32_t(uint32_t(v));
    return int64_t(v);
}

// The record fields the family tests need, decoded once per call. A short or empty record leaves
// the missing fields at 0, and kind 0, code 0 and handling 0 match none of the tests below.
struct TipsRecord {
    uint8_t kind, usesMax, handling;
    int32_t code1, value1, grade;
    uint16_t scope;
    explicit TipsRecord(const std::string& r)
        : kind(uint8_t(TipsField(r, itemrec::Kind, 1))),
          usesMax(uint8_t(TipsField(r, itemrec::UsesMax, 1))),
          handling(uint8_t(TipsField(r, itemrec::Class, 1))),
          code1(int32_t(TipsField(r, itemrec::Effects, 4, true))),
          value1(int32_t(TipsField(r, itemrec::Effects + 4, 4, true))),
          grade(int32_t(TipsField(r, itemrec::Grade, 4, true))),
          scope(uint16_t(TipsField(r, itemrec::BookSkill, 2))) {}
};

// Looks up a number in a table whose first entry stands for `first`: with first 2, number 3 gives
// the second entry. Numbers off either end and null gaps give the empty string. The tables hold
// addresses, so the strings behind them must live as long as the program.
template <size_t N> const std::string& TipsPick(const std::array<const std::string*, N>& table, int32_t number,
                                                int32_t first) {
    int32_t at = number - first;
    if (at < 0 || at >= int32_t(N) || !table[size_t(at)]) return TipsEmpty();
    return *table[size_t(at)];
}

// Builds a right-column line. 18 is the default step down; callers with longer text pass 36 or 54,
// two or three times that.
TipLine Placed(std::string text, uint16_t color, int32_t advance = 18) {
    return TipLine{TipSpot::Right, std::move(text), color, advance};
}

bool TipsIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// One item's range of coded values: lo to lo + 15 is accepted, and the shown bonus is factor *
// (value - offset). For item 20029, value 21003 gives 2 * 3 = 6. Since lo is offset + 1, the
// difference runs from 1 to 16.
struct BonusRow {
    int32_t lo, item, offset, factor;
    const char* label;  // UTF-8
};

// The value-coded attribute bonuses; item 20029 shows twice the difference, the others once.
constexpr BonusRow TipsBonusRows[] = {
    {21001, 20029, 21000, 2, "悟性 +"}, {21021, 22029, 21020, 1, "机敏 +"},
    {21041, 25027, 21040, 1, "臂力 +"}, {21061, 26035, 21060, 1, "福缘 +"},
    {21081, 27079, 21080, 1, "定力 +"}, {21101, 24034, 21100, 1, "悟性 +"},
    {21121, 24035, 21120, 1, "机敏 +"}, {21141, 24036, 21140, 1, "臂力 +"},
    {21161, 24037, 21160, 1, "福缘 +"}, {21181, 24038, 21180, 1, "定力 +"},
};

std::string TipsGbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

std::string TipsNum(int64_t v) { return std::to_string(v); }

// Bits 2..7 of the value hold the loaded rounds and bits 10..15 a count taken off the record's
// maximum; loaded rounds are added back as still to be fired. Value 5132 with a maximum of 30
// shows 3 loaded and 30 - 5 + 3 = 28 left.
void TipsGun(ItemTipSlot& slot, const TipsRecord& rec, std::vector<TipLine>& out) {
    int32_t loaded = (slot.value >> 2) & 63;
    out.push_back(Placed("已装填:"_gbk + TipsNum(loaded) + "发"_gbk, tipcolor::Yellow));
    int32_t left = int32_t(rec.usesMax) - (slot.value >> 10) + loaded;
    out.push_back(Placed("还能发射"_gbk + TipsNum(left) + "次"_gbk, tipcolor::Yellow));
    // Cleared only after both numbers are read. With value 0 the poison coat decoder returns at
    // once, so it does not take the gun's bits for a coat.
    slot.value = 0;
}

void TipsSummon(const ItemTipSlot& slot, const ItemTipEnv& env, std::vector<TipLine>& out) {
    // Value 0 with uses 200 marks a token with no target yet. This must be tested before the id is
    // computed, since uses 200 would otherwise give the id 100 * 65536.
    if (slot.value == 0 && slot.uses == 200) {
        out.push_back(Placed("尚未指定召唤对象"_gbk, tipcolor::Red));
        return;
    }
    out.push_back(Placed("召唤:"_gbk, tipcolor::Yellow));
    int32_t id = SummonTargetId(slot.value, slot.uses);
    std::string name;
    // An id of 0, a missing callback and a player it does not know all end in the same red line.
    if (id >= 1 && env.playerName && env.playerName(id, name))
        out.push_back(Placed("  " + name, tipcolor::Yellow));
    else
        out.push_back(Placed("被召唤人不在线上"_gbk, tipcolor::Red));
}

// The value leads to the house name, while uses 2..5 pick the size text independently of it.
void TipsDeed(const ItemTipSlot& slot, const ItemTipEnv& env, std::vector<TipLine>& out) {
    out.push_back(Placed(GetHouseName(slot.value, env.plotName), tipcolor::Yellow));
    static const std::array<const std::string*, 4> sizes{&"村庄小房子"_gbk, &"村庄大房子"_gbk, &"城镇小房子"_gbk,
                                                         &"城镇大房子"_gbk};
    out.push_back(Placed(TipsPick(sizes, slot.uses, 2), tipcolor::Cyan));
}

// The item number less 38000 is the line. The value packs the start station in bits 3..7, riders
// in 8..10 and the end station in 11..15: 18976 means start 4, 2 riders, end 9.
void TipsTicket(const ItemTipSlot& slot, const ItemTipEnv& env, std::vector<TipLine>& out) {
    int32_t line = slot.item - 38000;
    int32_t start = (slot.value >> 3) & 31, end = slot.value >> 11, riders = (slot.value >> 8) & 7;
    auto station = [&](int32_t n) { return env.stationName ? env.stationName(line, n) : std::string(); };
    for (std::string text : {"起站： "_gbk + station(start), "讫站： "_gbk + station(end)})
        out.push_back(Placed(text, tipcolor::Yellow, text.size() < 14 ? 18 : 36));
    out.push_back(Placed("搭乘人数： "_gbk + TipsNum(riders), tipcolor::Green));
}

// The class names already end in a colon, so number 1 with amount 3 reads "臂力:+3". An unknown
// number gives an empty text.
std::string TipsMarkedAttribute(int32_t number, int32_t amount) {
    const std::string& name = AttributeClassName(number);
    if (name.empty()) return {};
    return name + (amount != 0 ? "+" : "-") + TipsNum(amount);
}

// 1000 is the one value that means not activated; any other number, 0 included, reads as
// activated.
const std::string& TipsActivation(int32_t v) { return v == 1000 ? "效果未启用"_gbk : "效果已启用"_gbk; }

const std::string& TipsTrainingBonus(int32_t uses) {
    static const std::array<const std::string*, 10> bonus{&"4%"_gbk,  &"8%"_gbk,  &"12%"_gbk, &"16%"_gbk,
                                                          &"20%"_gbk, &"24%"_gbk, &"28%"_gbk, &"36%"_gbk,
                                                          &"44%"_gbk, &"60%"_gbk};
    return TipsPick(bonus, uses, 1);
}

// Finds the first stone record whose leading two bytes equal the item number; without a list or a
// match no line is added. In the record, byte 3 is the attribute, byte 4 the socket count, and
// four-byte amounts start at byte 5.
void TipsSetStone(const ItemTipSlot& slot, const ItemTipEnv& env, std::vector<TipLine>& out) {
    if (!env.suitStones) return;
    const std::string* stone = nullptr;
    for (const std::string& s : *env.suitStones)
        if (uint16_t(TipsField(s, 0, 2)) == slot.item) {
            stone = &s;
            break;
        }
    if (!stone) return;
    int32_t sockets = int32_t(TipsField(*stone, 4, 1));
    std::string marks = "等级:"_gbk;
    // The slot's value is the number of stones set: with 4 sockets and value 2, two marks of the
    // first kind come before two of the second.
    for (int32_t i = 0; i < sockets; ++i) marks += i < slot.value ? "」"_gbk : "「"_gbk;
    out.push_back({TipSpot::Man, marks, tipcolor::White});
    std::string effect = "效果:"_gbk;
    if (slot.value != 0) {
        static const std::array<const std::string*, 5> names{&"攻加"_gbk, &"防加"_gbk, &"闪避加"_gbk, &"反击加"_gbk,
                                                             &"爆击加"_gbk};
        int32_t attribute = int32_t(TipsField(*stone, 3, 1));
        const std::string& name = TipsPick(names, attribute, 1);
        // The amount for n stones lies at 1 + 4n; a value past the record shows no amount.
        size_t at = 1 + 4 * size_t(slot.value);
        if (!name.empty() && at + 4 <= stone->size())
            effect += name + TipsNum(int32_t(TipsField(*stone, at, 4, true))) + (attribute >= 3 ? "%" : "");
    }
    out.push_back({TipSpot::Earth, effect, tipcolor::White});
}

// Items listed here get no poison coat lines, whatever their value holds.
bool TipsPoisonExempt(uint16_t item) {
    switch (item) {
    case 11179: case 12180: case 13104: case 14094: case 15118: case 18119: return true;
    default: return false;
    }
}

// Decodes a coat from the value: poison number in bits 12..15, remaining uses in 8..11, level in
// 2..7. Value 0x1528 is poison 1 with 5 uses left at level 10. Kinds 1..9 show the remaining uses,
// kinds 21..24 do not, and the level appears for poison 1 alone.
void TipsCoat(const ItemTipSlot& slot, const TipsRecord& rec, const ItemTipEnv& env, std::vector<TipLine>& out) {
    if (TipsPoisonExempt(slot.item) || slot.value == 0) return;
    // The level needed to see the coat is ten times the grade, capped at 100: grade 3 needs 30,
    // grade 12 needs 100. The product is taken in 64 bits so that a large grade cannot overflow
    // before the cap.
    int32_t g = std::min<int64_t>(int64_t(rec.grade) * 10, 100);
    // Either skill is enough; the lines are withheld only when both fall short.
    if (env.poisonLevel < g && env.medicineLevel < g) return;
    int32_t k = slot.value >> 12;
    const std::string& poison = PoisonName(k);
    if (poison.empty()) return;
    std::string level = "毒等级 "_gbk + TipsNum((slot.value >> 2) & 63);
    if (TipsIn(rec.kind, 1, 9)) {
        out.push_back({TipSpot::Lower, "抹了"_gbk + poison, tipcolor::Yellow});
        out.push_back({TipSpot::Lower, "剩余毒 "_gbk + TipsNum((slot.value >> 8) & 15) + " 次"_gbk, tipcolor::Yellow});
        if (k == 1) out.push_back({TipSpot::Lower, level, tipcolor::Green});
    } else if (TipsIn(rec.kind, 21, 24)) {
        out.push_back({TipSpot::Lower, "施了"_gbk + poison, tipcolor::Yellow});
        if (k == 1) out.push_back({TipSpot::Lower, level, tipcolor::Green});
    }
}

}  // namespace

const std::string& AntidoteScopeText(int32_t scope) {
    static const std::array<const std::string*, 5> texts{
        &"可以解同级与同等级以下的毒"_gbk, &"只能解同级的毒"_gbk, &"逐量减轻同等级的毒"_gbk,
        &"可解同等级以下的毒，但只逐量减轻同等级的毒"_gbk, &"逐量减轻同等级与同等级以下的毒"_gbk};
    return TipsPick(texts, scope, 1);
}

const std::string& PoisonName(int32_t number) {
    static const std::array<const std::string*, 8> names{&"物品毒"_gbk,   &"豹胎易筋丸"_gbk,   &"七心海棠"_gbk,
                                                         &"三尸脑神丹"_gbk, &"情花"_gbk,         &"背酥清风"_gbk,
                                                         &"七心海棠蜡烛"_gbk, &"玉蜂针"_gbk};
    return TipsPick(names, number, 1);
}

const std::string& AttributeClassName(int32_t number) {
    static const std::array<const std::string*, 7> names{&"臂力:"_gbk, &"胆识:"_gbk, &"悟性:"_gbk, &"福缘:"_gbk,
                                                         &"定力:"_gbk, &"机敏:"_gbk, &"根骨:"_gbk};
    return TipsPick(names, number, 1);
}

// The same index means different things per column: 4 is "日加15" in column 0 but "麻痹加10%" in column
// 1. Indexes start at 1, and the null entries are gaps that read as empty.
const std::string& EnchantmentText(int32_t column, int32_t index) {
    using Column = std::array<const std::string*, 15>;
    static const std::array<Column, 3> table{
        Column{&"日加5"_gbk, &"月加5"_gbk, &"星加5"_gbk, &"日加15"_gbk, &"月加15"_gbk, &"星加15"_gbk,
               &"麻痹减10%"_gbk, &"流血减10%"_gbk, &"混乱减10%"_gbk, &"防加50"_gbk, &"冰加5"_gbk, &"冰加15"_gbk,
               &"攻加30"_gbk, nullptr, nullptr},
        Column{&"日加5"_gbk, &"月加5"_gbk, &"星加5"_gbk, &"麻痹加10%"_gbk, &"流血加10%"_gbk, &"混乱加10%"_gbk,
               &"麻痹减50%"_gbk, &"流血减50%"_gbk, &"混乱减50%"_gbk, &"攻加50"_gbk, &"防加100"_gbk, &"冰加5"_gbk,
               nullptr, nullptr, nullptr},
        Column{&"日加5"_gbk, &"月加5"_gbk, &"星加5"_gbk, &"胆识加3"_gbk, &"根骨加3"_gbk,
               &"日攻加20、日防加100"_gbk, &"月攻加20、月防加100"_gbk, &"星攻加20、星防加100"_gbk, nullptr, nullptr,
               &"冰加5"_gbk, &"冰攻加20,冰防加100"_gbk, &"防加200"_gbk, nullptr, &"攻加100"_gbk},
    };
    // The column must be checked here, because TipsPick guards the index within a column only.
    if (column < 0 || column > 2) return TipsEmpty();
    return TipsPick(table[size_t(column)], index, 1);
}

std::string GetHouseName(uint16_t value, const std::function<std::string(uint16_t map, uint8_t plot)>& plotName) {
    if (!plotName) return {};
    // Two neighbouring numbers share a plot: 1 and 2 give plot 1, 3 and 4 give plot 2.
    uint8_t plot = uint8_t((value % 100 + 1) >> 1);
    uint16_t map = 0;
    // The hundreds select the map: 23105 gives map 21001, plot 3, and 24210 gives map 22002, plot
    // 5. Both bounds are exclusive, and a value outside the two ranges asks the callback for map
    // 0, plot 0.
    if (value > 23000 && value < 24000) map = uint16_t((value % 23000) / 100 + 21000);
    else if (value > 24000 && value < 25000) map = uint16_t((value % 24000) / 100 + 22000);
    else plot = 0;
    return plotName(map, plot);
}

std::vector<TipLine> FamilyLinesFirst(ItemTipSlot& slot, const std::string& record, const ItemTipEnv& env) {
    std::vector<TipLine> out;
    TipsRecord rec(record);
    // Must precede the bonus look-up, which reads the value written here. Each of the five items
    // lands 6 above its row's offset, for example 24036 gets 21146 against 21140, so each shows
    // +6.
    if (env.labaOpen && TipsIn(slot.item, 24034, 24038)) slot.value = uint16_t(21106 + 20 * (slot.item - 24034));

    for (const BonusRow& row : TipsBonusRows)
        if (slot.item == row.item && TipsIn(slot.value, row.lo, row.lo + 15)) {
            out.push_back(Placed(TipsGbk(row.label) + TipsNum(row.factor * (slot.value - row.offset)),
                                 tipcolor::Orange));
            break;
        }

    if (rec.code1 == 6214) {
        int32_t v = rec.value1;
        // Zero falls on the red side, but the grade line below needs a value strictly under zero.
        out.push_back(v < 1 ? Placed("毒值 "_gbk + TipsNum(v), tipcolor::Red)
                            : Placed("解毒值 "_gbk + TipsNum(v), tipcolor::Green));
        if (v < 0 && rec.grade != 0) out.push_back(Placed("毒等 "_gbk + TipsNum(rec.grade), tipcolor::Green));
    }
    if (rec.kind == 18 && rec.grade != 0) {
        out.push_back(Placed("解药等级："_gbk + TipsNum(rec.grade), tipcolor::Green));
        out.push_back(Placed("解毒："_gbk + AntidoteScopeText(rec.scope), tipcolor::Yellow, 54));
    }

    // These three tests exclude one another by item number; the ticket test after them goes by the
    // record's kind.
    if (TipsIn(slot.item, 14901, 14908)) TipsGun(slot, rec, out);
    else if (slot.item == 23045 || slot.item == 23046) TipsSummon(slot, env, out);
    else if (slot.item == 40840) TipsDeed(slot, env, out);

    if (rec.kind == 28 && slot.item < 38100) TipsTicket(slot, env, out);

    static const std::array<const std::string*, 3> courage{&"胆识:1"_gbk, &"胆识:3"_gbk, &"胆识:5"_gbk};
    static const std::array<const std::string*, 3> build{&"根骨:1"_gbk, &"根骨:3"_gbk, &"根骨:5"_gbk};
    if (TipsIn(slot.item, 14909, 14911)) out.push_back(Placed(TipsPick(courage, slot.item, 14909), tipcolor::Yellow));
    if (TipsIn(slot.item, 58404, 58406)) out.push_back(Placed(TipsPick(build, slot.item, 58404), tipcolor::Yellow));

    if (TipsIn(rec.code1, 8001, 8004)) {
        out.push_back(Placed("喂养单位值:"_gbk + (rec.value1 < 1 ? "  -" : "  +") + TipsNum(rec.value1),
                             tipcolor::Yellow));
        // Changes the caller's slot, so whatever reads uses after this call sees 200.
        slot.uses = 200;
    }
    if (slot.item == 37148 && env.stallCountdown) {
        // Called once, so the frozen flag and the seconds come from the same reading. Under a
        // minute the duration text is empty, yet its line is still added.
        const TipStallCountdown c = env.stallCountdown();
        out.push_back(Placed(c.frozen ? "剩余时间:(冻结)"_gbk : "剩余时间:"_gbk, tipcolor::Yellow));
        out.push_back(Placed(DurationToDayHourMinute(c.secondsLeft), tipcolor::Yellow));
    }
    return out;
}

// Each part is what the larger unit leaves over: 90061 seconds give "1天1小时1分" and the last second
// is dropped. Zero parts are skipped, so 3600 gives just "1小时".
std::string DurationToDayHourMinute(int64_t seconds) {
    std::string out;
    if (seconds <= 0) return out;
    const int64_t days = seconds / 86'400, hours = seconds % 86'400 / 3600, minutes = seconds % 3600 / 60;
    if (days > 0) out += TipsNum(days) + "天"_gbk;
    if (hours > 0) out += TipsNum(hours) + "小时"_gbk;
    if (minutes > 0) out += TipsNum(minutes) + "分"_gbk;
    return out;
}

std::vector<TipLine> FamilyLinesSecond(ItemTipSlot& slot, const std::string& record, const ItemTipEnv& env) {
    std::vector<TipLine> out;
    TipsRecord rec(record);
    switch (GetSpecialItemClass(slot.item)) {
    case 1:
        // Leaves before uses is replaced, so an item with value 0 keeps its own uses.
        if (slot.value == 0) break;
        if (slot.item == 26098 || slot.item == 26099) {
            out.push_back({TipSpot::Man, TipsActivation(slot.value), tipcolor::White});
        } else {
            // Two number and amount pairs, then a ten-bit activation number made of the value's
            // low two bits above uses. Value 5803 with uses 232 gives attribute 1 with amount 3,
            // attribute 5 with amount 2, and 3 * 256 + 232 = 1000, not activated.
            int32_t a = slot.value >> 12, b = (slot.value >> 9) & 7, c = (slot.value >> 5) & 15,
                    d = (slot.value >> 2) & 7, e = ((slot.value & 3) * 256) | slot.uses;
            if (a != 0) out.push_back({TipSpot::Man, TipsMarkedAttribute(a, b), tipcolor::White});
            if (c != 0) out.push_back({TipSpot::Earth, TipsMarkedAttribute(c, d), tipcolor::White});
            out.push_back({TipSpot::Heaven, TipsActivation(e), tipcolor::White});
        }
        // Has to come after the decoding above, because uses supplies the low eight bits of the
        // activation number.
        slot.uses = rec.usesMax;
        break;
    case 2:
        if (slot.uses == 200) slot.value = 1000, slot.uses = 1;
        // Runs second so that it wins over the line above: with the store visible the bonus is
        // that of uses 3, 12%, whatever the slot held; otherwise uses 200 shows as 1, 4%.
        if (env.storeVisible) slot.value = 1000, slot.uses = 3;
        if (TipsIn(slot.uses, 1, 10))
            out.push_back({TipSpot::Training, "自修熟练度 +"_gbk + TipsTrainingBonus(slot.uses), tipcolor::White});
        break;
    case 4: TipsSetStone(slot, env, out); break;
    case 6:
        if (slot.value != 0)
            out.push_back({TipSpot::Training, "自修熟练度额外+"_gbk + TipsNum(slot.value), tipcolor::White});
        break;
    default:
        if (rec.handling == 11) {
            // A count from 0 to 3 that opens the lines in order, so the second never shows without
            // the first. Value 0x4A7C has count 3 and indexes 4, 10 and 7: "日加15", "攻加50" and
            // "月攻加20、月防加100".
            int32_t lines = (slot.value >> 2) & 3;
            if (lines >= 1) out.push_back({TipSpot::Man, "人: "_gbk + EnchantmentText(0, slot.value >> 12), tipcolor::White});
            if (lines >= 2)
                out.push_back({TipSpot::Earth, "地: "_gbk + EnchantmentText(1, (slot.value >> 8) & 15), tipcolor::White});
            if (lines >= 3)
                out.push_back({TipSpot::Heaven, "天: "_gbk + EnchantmentText(2, (slot.value >> 4) & 15), tipcolor::White});
        } else {
            // Reached by every class without a case above whose handling is not 11; the coat
            // decoder itself decides by value, skill levels and kind whether anything shows.
            TipsCoat(slot, rec, env, out);
        }
    }
    return out;
}
