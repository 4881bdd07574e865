/*
 * Looks a tournament sect number up in a fixed table whose first entry answers to 10, and gives an
 * empty string rather than reading outside the table.
 */
#include "player/sect_names.h"

#include <iterator>

#include "text/consttexts.h"

namespace {
// Position carries the meaning: number 12 is the third name, so inserting one in the middle would
// renumber those after it.
constexpr const char* Names[] = {
    "少林派", "武当派", "峨嵋派", "逍遥派", "昆仑派", "华山派", "衡山派", "嵩山派", "泰山派", "恒山派", "崆峒派",
    "桃花岛", "明教",   "全真教", "青城派", "古墓派", "丐帮",   "大理段氏", "白驼山", "姑苏慕容", "日月神教", "红花会",
    "血刀门", "星宿派", "大轮寺", "雪山派", "灵鹫宫", "神龙教", "天地会", "朝廷",   "五毒教", "江湖武学",
};
static_assert(std::size(Names) == 32);
const ConstTextTable SectNames(Names, std::size(Names), 10);
}  // namespace

std::string TournamentSectName(int32_t sect) { return SectNames.Has(sect) ? SectNames[sect] : std::string(); }
