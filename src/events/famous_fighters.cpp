/*
 * Holds two constant tables and gives access to their rows by numbers that start at 1. Fighter and
 * ShopItem check the range and return a pointer into the table, valid for the program's whole run;
 * the two text functions go through Fighter and convert its UTF-8 text to GBK.
 */
#include "events/famous_fighters.h"

#include "base/gbk.h"

namespace {

// The order of the rows is the numbering, so moving one renumbers the fighters. FighterCount must
// match the number of rows: a row left out would be filled with null names, which the text
// functions would then convert.
constexpr std::array<FamousFighterRecord, famous::FighterCount> kFighters{{
    {"铁臂翁", "开山劲", 30000, 200, 10023},
    {"青锋客", "流云剑", 30000, 200, 10179},
    {"玄冰女", "寒霜掌", 30000, 200, 10416},
    {"赤焰僧", "焚心拳", 30000, 200, 10558},
    {"白鹤叟", "鹤唳指", 30000, 200, 10102},
    {"飞燕娘", "穿云步", 25000, 150, 10534},
    {"石敢当", "金刚身", 25000, 150, 10562},
    {"墨隐生", "无影刀", 30000, 200, 10166},
    {"紫霞姑", "霞光鞭", 30000, 200, 10140},
    {"柳三郎", "回风枪", 20000, 120, 10086},
    {"黄沙客", "卷沙掌", 20000, 120, 10216},
    {"苍松子", "松涛剑", 20000, 120, 10217},
    {"雷震天", "奔雷锤", 30000, 200, 10070},
    {"月影娘", "月轮斩", 30000, 200, 10532},
    {"铁骨翁", "崩岳腿", 30000, 200, 10221},
    {"云中鹤", "凌霄翼", 25000, 150, 10554},
    {"怒涛生", "覆海诀", 30000, 200, 10235},
    {"寒江叟", "钓雪竿", 30000, 200, 10049},
    {"天机老人", "万象阵", 35000, 250, 10178},
    {"落梅剑", "暗香刺", 25000, 150, 10134},
}};

constexpr std::array<WarChestShopItem, famous::ShopItemCount> kShop{{
    {28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100},
}};

}  // namespace

namespace famous {

const FamousFighterRecord* Fighter(int32_t number) {
    if (number < 1 || number > FighterCount) return nullptr;
    // Number 1 is index 0 and number 20 is index 19.
    return &kFighters[static_cast<size_t>(number - 1)];
}

std::string FighterName(int32_t number) {
    const FamousFighterRecord* f = Fighter(number);
    return f ? platform::Utf8ToGbk(f->name) : std::string();
}

std::string FighterSkill(int32_t number) {
    const FamousFighterRecord* f = Fighter(number);
    return f ? platform::Utf8ToGbk(f->specialSkill) : std::string();
}

const WarChestShopItem* ShopItem(int32_t number) {
    if (number < 1 || number > ShopItemCount) return nullptr;
    return &kShop[static_cast<size_t>(number - 1)];
}

}  // namespace famous
