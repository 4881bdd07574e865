#pragma once
// The extra tooltip lines of the item families whose state rides in the slot's value and uses: loaded
// shots, summon targets, ticket stations, enchantments, poison coats, set stones, house deeds. Pure
// decoding: the tooltip window places the lines. Every table look-up stays inside its table; a number
// outside one shows no line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDask_CartStations;
class Tmirv_homeHandle;

// Where a line goes: the right column (the cursor moves down by `advance`), the lower column, or one of
// the tooltip's named lines.
enum class TipSpot : uint8_t { Right, Lower, Man, Earth, Heaven, Training };

struct TipLine {
    TipSpot spot = TipSpot::Right;
    std::string text;  // GBK
    uint16_t color = 0xFFFF;
    int32_t advance = 18;
};

namespace tipcolor {
inline constexpr uint16_t Yellow = 0xFFE0, Green = 0x07E0, Cyan = 0x07FF, Red = 0xF800, White = 0xFFFF,
                          Orange = 0xFD55;
}

// What the family lines read besides the slot and the item record.
struct ItemTipEnv {
    bool labaOpen = false;       // the treasure-box slot machine window exists
    bool storeVisible = false;   // the item-mall window is visible
    int32_t poisonLevel = 0;     // the role's 基本毒术 level
    int32_t medicineLevel = 0;   // the role's 基本医术 level
    // The name of a player the directory knows; false when unknown.
    std::function<bool(int32_t id, std::string& name)> playerName;
    const TDask_CartStations* stations = nullptr;
    const Tmirv_homeHandle* houses = nullptr;
    const std::vector<std::string>* suitStones = nullptr;  // 65-byte set-stone records
};

struct ItemTipSlot {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
};

// The first group of family lines, in the tooltip's order; value and uses change where a family says so
// (a gun's value counts as 0 afterwards, holy-beast food's uses as 200).
std::vector<TipLine> FamilyLinesFirst(ItemTipSlot& slot, const std::string& record, const ItemTipEnv& env);
// The second group, by special class; uses may change (class 1 shows the record's maximum).
std::vector<TipLine> FamilyLinesSecond(ItemTipSlot& slot, const std::string& record, const ItemTipEnv& env);

// The house a deed's value points at; empty when no plot matches.
std::string GetHouseName(uint16_t value, const Tmirv_homeHandle* houses);
// The player a summon token targets.
inline int32_t SummonTargetId(uint16_t value, uint8_t uses) { return (uses / 2) * 65536 + value; }

// Table texts, empty outside their tables.
const std::string& AntidoteScopeText(int32_t scope);
const std::string& PoisonName(int32_t number);
const std::string& AddedStateName(int32_t number);
const std::string& AttributeClassName(int32_t number);  // class-1 attribute names 1..7
const std::string& EnchantmentText(int32_t column, int32_t index);  // column 0 人, 1 地, 2 天
