/*
 * Judges whether an item may be moved, stored or acted on, from its number, its table class and
 * its value and uses. The class tests look up the item table on each call and refuse nothing by
 * class while there is no table. The activation refusal is built on the state calculation, and a
 * refusal over belt contents or activation also posts a notice.
 */
#include "player/item_guards.h"

#include <algorithm>
#include <array>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/item_ranges.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr std::array<uint16_t, 9> GuardLowBitsItems{11178, 12179, 13103, 14093, 15117, 18118, 23053, 24045, 24086};
constexpr std::array<uint16_t, 2> GuardWholeValueItems{26098, 26099};
constexpr int32_t GuardIdle = 1000;

bool GuardHolds(const auto& list, uint16_t item) { return std::find(list.begin(), list.end(), item) != list.end(); }

}  // namespace

bool IsItemMovable(uint16_t item, int mode) {
    if (mode != itemguard::Strict && mode != itemguard::Storage) return true;
    const auto* table = find<Tzor_ItemTable>();
    const uint8_t itemClass = table ? table->ClassAt(table->GetItemRecordIndex(item)) : 0;
    switch (itemClass) {
        case 4:
        case 5:
        case 8:
        case 12: return false;
        case 9: return mode != itemguard::Strict;
        default: return true;
    }
}

bool IsRestrictedItem(bool classTest, uint16_t item) {
    if (InItemRanges({{28019, 28019}, {28032, 28032}, {28041, 28041}, {28062, 28062}, {35053, 35053}, {38101, 38105},
                      {40322, 40322}, {40781, 40781}, {40840, 40840}, {40916, 40916}, {43086, 43086}, {45018, 45027},
                      {48005, 48009}},
                     item))
        return true;
    constexpr uint16_t BeltBag = 40943;
    if (item == BeltBag) {
        // With the belt empty, or no role to ask, the bag is not passed yet: it goes on to the
        // class test.
        const auto* role = find<Tzor_Role>();
        if (role && role->HasBeltItems()) {
            notices::Notice("请先卸下霹雳腰包上的东西"_gbk, 0);
            return true;
        }
    }
    if (!classTest) return false;
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return false;
    switch (table->ClassAt(table->GetItemRecordIndex(item))) {
        case 4: case 5: case 8: case 9: case 10: case 11: case 12: return true;
        default: return false;
    }
}

int32_t ActivationState(uint16_t item, uint16_t value, uint8_t uses) {
    // The value's low two bits sit above the uses byte: value 7 with uses 232 gives 3 * 256 + 232
    // = 1000, the idle state.
    if (GuardHolds(GuardLowBitsItems, item)) return (value & 3) * 256 + uses;
    if (GuardHolds(GuardWholeValueItems, item)) return value;
    return -1;
}

bool RefuseActivatedItem(uint16_t item, uint16_t value, uint8_t uses) {
    const int32_t state = ActivationState(item, value, uses);
    // -1 means the item cannot be switched; 0 is a state like any other, so it is refused.
    if (state < 0 || state == GuardIdle) return false;
    notices::Notice("该物品已启用，无法执行此动作"_gbk, 0);
    return true;
}
