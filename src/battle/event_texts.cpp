/*
 * Wraps two fixed string arrays in tables numbered from 1, so number 1 is the first string; the
 * static_asserts stop the build when an array's length leaves the documented range.
 */
#include "battle/event_texts.h"

namespace {

constexpr const char* SpecialSkillTexts[] = {
    "破空斩", "烈焰掌", "寒冰指", "惊雷击", "旋风腿", "千斤坠", "金刚护体", "铁布衫",
    "追魂刺", "落英剑", "狂龙吟", "碎骨拳", "迷踪步", "夺命针", "散花镖", "天罡气",
    "回风诀", "镇魂钟", "醉仙步", "毒龙钻", "蚀骨散", "流云袖", "归元功",
};
static_assert(std::size(SpecialSkillTexts) == 23);

constexpr const char* EffectTexts[] = {
    "攻击提升", "防御提升", "速度提升", "生命回复", "全军狂暴", "全军铁甲", "全军无敌", "全军隐身",
    "攻击降低", "防御降低", "全军回复", "全军加速", "定身", "混乱", "天雷降世", "烈火焚城",
    "冰封千里", "地动山摇", "万箭齐发",
};
static_assert(std::size(EffectTexts) == 19);

}  // namespace

const ConstTextTable SpecialSkills(SpecialSkillTexts, 1);
const ConstTextTable EffectNames(EffectTexts, 1);
