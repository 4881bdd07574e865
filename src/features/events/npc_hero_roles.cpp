/*
 * Holds the names and skill captions of the hero roles as two parallel lists, each wrapped in a
 * lookup table. An entry's position is its role, so both lists must keep the same order.
 */
#include "features/events/npc_hero_roles.h"

namespace {

// Twelve attackers, twelve defenders, three throwers of each hidden-weapon kind and the three healers.
constexpr const char* Names[NpcHeroRoleCount] = {
    "铁剑客", "青锋侠", "狂刀", "飞燕",   "铁拳翁", "赤霞",   "云中鹤", "断水", "追风",   "寒江客", "破军", "烈阳",
    "石敢当", "金钟",   "铁壁", "玄龟",   "磐石僧", "不动明", "守山人", "镇岳", "铜人",   "坚城",   "厚土", "长城",
    "飞蝗",   "流星",   "落雨", "银针",   "梅花针", "暗香",   "飞刀李", "柳叶", "穿云",   "妙手",   "回春", "药王",
};

constexpr const char* Skills[NpcHeroRoleCount] = {
    "裂石剑",   "青锋三叠", "狂风刀法", "燕回旋",   "开山拳",   "赤霞掌",   "鹤唳九天", "抽刀断水", "追风腿",
    "寒江钓雪", "破军枪",   "烈阳掌",   "泰山压顶", "金钟罩",   "铁壁功",   "玄龟吐纳", "磐石心法", "不动明王",
    "守山诀",   "镇岳诀",   "铜人功",   "坚城阵",   "厚土诀",   "长城阵",   "飞蝗石",   "流星锤",   "落雨针",
    "银针透骨", "梅花五瓣", "暗香浮动", "飞刀追魂", "柳叶飞刀", "穿云箭",   "妙手回春", "回春术",   "百草丹",
};

}  // namespace

// Indexed from 0: HeroTable::Name reads hero 1 as entry 0.
const ConstTextTable NpcHeroRoleNames(Names);
const ConstTextTable NpcHeroRoleSkills(Skills);
