#pragma once
// The extra tooltip lines of the item families whose state rides in the slot's value and uses: loaded
// shots, summon targets, ticket stations, enchantments, poison coats, set stones, house deeds. Pure
// decoding: the tooltip window places the lines. Every table look-up stays inside its table; a number
// outside one shows no line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where a line goes: the right column (the cursor moves down by `advance`), the lower column, or one of
// the tooltip's named lines.
enum class TipSpot : uint8_t { Right, Lower, Man, Earth, Heaven, Training };

struct TipLine {
    TipSpot spot = TipSpot::Right;
    std::string text;  // GBK
    uint16_t color = 0xFFFF;
    int32_t advance = 18;
    int32_t top = 0;  // set when the tooltip lays the lines out
    int32_t left = -1;  // the attribute weapons' lines stand at their own left; others by their spot
};

namespace tipcolor {
inline constexpr uint16_t Yellow = 0xFFE0, Green = 0x07E0, Cyan = 0x07FF, Red = 0xF800, White = 0xFFFF,
                          Orange = 0xFD55;
}

struct ItemTipSlot {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
};

// What the family lines read besides the slot and the item record.
// One of the portable stall's two countdowns, as the tip of the stall item shows it.
struct TipStallCountdown {
    bool frozen = false;
    int32_t secondsLeft = 0;
};

struct ItemTipEnv {
    bool labaOpen = false;       // the treasure-box slot machine window exists
    bool storeVisible = false;   // the item-mall window is visible
    int32_t poisonLevel = 0;     // the role's 基本毒术 level
    int32_t medicineLevel = 0;   // the role's 基本医术 level
    // The name of a player the directory knows; false when unknown.
    std::function<bool(int32_t id, std::string& name)> playerName;
    // A ticket line's station name (the cart stations' table) and a house plot's name (the house
    // handler's plots); empty when not set or unknown.
    std::function<std::string(int32_t line, int32_t station)> stationName;
    std::function<std::string(uint16_t map, uint8_t plot)> plotName;
    const std::vector<std::string>* suitStones = nullptr;  // 65-byte set-stone records
    bool gameMaster = false;
    int32_t lotteryDraw = 0;     // the draw of the last lottery ticket the role bought
    // The role's attribute by code (skill groups at 100 + 2g level, 101 + 2g proficiency; 64 gender;
    // 170 reading level; 172 trade level), the level of a learnt skill (-1 when not learnt) and a skill's name.
    std::function<int64_t(int32_t code)> attr;
    std::function<int32_t(uint16_t skill)> learntLevel;
    std::function<std::string(uint16_t skill)> skillName;
    // For a guardian god's item: the end of that god's custody as display text; empty when it is not in
    // custody.
    std::function<std::string(uint16_t item)> custodyEnd;
    // The portable stall's countdown the pointer's place picks (item 37148).
    std::function<TipStallCountdown()> stallCountdown;
};

// Whole days "天", hours "小时" and minutes "分", each only when above 0; empty below a minute.
std::string DurationToDayHourMinute(int64_t seconds);

// The whole tooltip as the window lays it out: its place, the name and price lines, every placed line
// with its top, the description, the use conditions and the warning.
struct ItemTipView {
    int32_t left = 0, top = 0, height = 288;
    std::string name, price, description;
    std::vector<TipLine> lines;     // right column, lower column and named lines, tops set
    std::string condition1, condition2, warning1, warning2;
    int32_t condition1Top = 0, condition2Top = 0, warning1Top = 0, warning2Top = 0;
};

// Lays out the tooltip of the slot centred on (x, y); price -1 shows the item's own (sale) price.
ItemTipView BuildItemTip(ItemTipSlot slot, const std::string& record, int32_t x, int32_t y, int32_t price,
                         const ItemTipEnv& env);
// The name an effect code shows with in effect lines, followed by a blank; empty for other codes.
std::string AttributeName(int32_t code);
// Bits 10..15, 0..4 and 5..9 of a value.
struct PackedNumber { int32_t high, low, middle; };
inline PackedNumber SplitPackedNumber(uint16_t v) { return {v >> 10, v & 31, (v >> 5) & 31}; }
const std::string& SkillGroupName(int32_t group);  // 0..14, empty outside
// The condition word of uses against the maximum, and its colour.
TipLine ConditionWord(int32_t uses, int32_t usesMax);

// The first group of family lines, in the tooltip's order; value and uses change where a family says so
// (a gun's value counts as 0 afterwards, holy-beast food's uses as 200).
std::vector<TipLine> FamilyLinesFirst(ItemTipSlot& slot, const std::string& record, const ItemTipEnv& env);
// The second group, by special class; uses may change (class 1 shows the record's maximum).
std::vector<TipLine> FamilyLinesSecond(ItemTipSlot& slot, const std::string& record, const ItemTipEnv& env);

// The house a deed's value points at; empty when no plot matches.
std::string GetHouseName(uint16_t value, const std::function<std::string(uint16_t map, uint8_t plot)>& plotName);
// The player a summon token targets.
inline int32_t SummonTargetId(uint16_t value, uint8_t uses) { return (uses / 2) * 65536 + value; }

// Table texts, empty outside their tables.
const std::string& AntidoteScopeText(int32_t scope);
const std::string& PoisonName(int32_t number);
const std::string& AttributeClassName(int32_t number);  // class-1 attribute names 1..7
const std::string& EnchantmentText(int32_t column, int32_t index);  // column 0 人, 1 地, 2 天
