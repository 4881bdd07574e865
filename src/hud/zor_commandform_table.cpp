/*
 * Turns a tab and a position on it into a hint text, a picture name and a command number. One
 * array per tab holds hints and pictures in position order; CmdTabEntries selects the array and
 * CmdEntry checks the bounds, so lookups outside a tab come back empty. CommandOfPosition goes
 * from position number to command number, with an extra table for tabs 2 and 6, where the two
 * orders differ. Everything is constant data, so no call depends on an earlier one.
 */
#include "hud/zor_commandform_table.h"

#include <array>
#include <span>

#include "base/gbk.h"

namespace commandpanel {
namespace {

// An entry's index in its array is its position, so inserting one in the middle renumbers all that
// follow. The array sizes are written out: too many entries fail to compile, but too few leave
// empty ones at the end.
struct CmdTabEntry {
    std::string_view hint;  // UTF-8 in the source; GBK at run time
    std::string_view picture;
};

// The last entry, index 12, is the one PositionCount hides from ordinary players, so a new entry
// must not go after it without changing that rule.
constexpr std::array<CmdTabEntry, 13> CmdTabChat{{
    {"千里传音", "btn003"}, {"传音入密", "btn004"}, {"轻声细语", "btn005"}, {"门派交谈", "btn006"},
    {"组织交谈", "btn007"}, {"队伍交谈", "btn008"}, {"好友交谈", "btn151"}, {"拒听名单", "btn121"},
    {"设定好友名单", "btn127"}, {"查看线上好友", "btn128"}, {"切换频道", "btn147"}, {"设定切换频道", "btn148"},
    {"天外飞仙", "btn010"},
}};

constexpr std::array<CmdTabEntry, 31> CmdTabTeam{{
    {"PK战斗", "btn015"}, {"评估", "btn016"}, {"求救", "btn017"}, {"叫战", "btn019"},
    {"切磋", "btn026"}, {"多方参战", "btn139"}, {"参战", "btn028"}, {"观战", "btn131"},
    {"组织队伍", "btn021"}, {"招募队员", "btn022"}, {"逐出队伍", "btn023"}, {"脱离队伍", "btn024"},
    {"解散队伍", "btn025"}, {"威吓", "btn027"}, {"捉拿公敌", "btn138"}, {"乞讨", "btn142"},
    {"小队康乐活动之一", "btn137"}, {"Q宝状态", "btn158"}, {"Q宝交易", "btn157"}, {"佣兵属性", "btn146"},
    {"化缘", "btn159"}, {"娱乐场", "btn169"}, {"拒收名单", "btn121"}, {"恩爱", "btn179"},
    {"雇用脚夫(仆人)", "btn185"}, {"取消雇用脚夫(仆人)", "btn186"}, {"雇用书僮", "btn191"},
    {"取消雇用书僮", "btn192"}, {"镶嵌", "btn187"}, {"家的状态", "btn161"}, {"缴房屋税", "btn162"},
}};

// Pictures may repeat, as "btn155" and "btn156" do here, so a picture name does not identify a
// position.
constexpr std::array<CmdTabEntry, 12> CmdTabMartial{{
    {"修炼内力1", "btn030"}, {"练习武功", "btn031"}, {"设定内力成数", "btn032"}, {"施展内功", "btn033"},
    {"建立默契", "btn133"}, {"取消默契", "btn134"}, {"培养感情", "btn135"},
    {"制作生死符或寒冰生死符", "btn155"}, {"解生死符或寒冰生死符", "btn156"}, {"制作玄冰生死符", "btn155"},
    {"解玄冰生死符", "btn156"}, {"自宫", "btn166"},
}};

constexpr std::array<CmdTabEntry, 26> CmdTabEmote{{
    {"生气", "btn040"}, {"脸红", "btn041"}, {"大家再见", "btn042"}, {"掌声鼓励", "btn043"},
    {"哭天喊地", "btn044"}, {"昏倒", "btn045"}, {"安安", "btn046"}, {"欢天喜地", "btn047"},
    {"照过来", "btn048"}, {"不怀好意", "btn049"}, {"踹一脚", "btn050"}, {"征求男友", "btn051"},
    {"征求女友", "btn052"}, {"猪头", "btn053"}, {"嘟嘴", "btn054"}, {"想吐", "btn055"},
    {"非常痛苦", "btn056"}, {"害羞", "btn057"}, {"叹气", "btn058"}, {"偷笑", "btn059"},
    {"伤心啜泣", "btn060"}, {"含情脉脉", "btn061"}, {"哈哈大笑", "btn062"}, {"耍狠", "btn063"},
    {"想睡觉", "btn064"}, {"恭喜", "btn164"},
}};

constexpr std::array<CmdTabEntry, 29> CmdTabOrg{{
    {"推举帮主", "btn068"}, {"创立组织", "btn069"}, {"订立组织规定", "btn070"}, {"让位给其他人", "btn071"},
    {"宣战", "btn072"}, {"求援", "btn141"}, {"谈和", "btn073"}, {"缔结同盟", "btn074"},
    {"解除同盟", "btn075"}, {"指定位阶", "btn076"}, {"提钱", "btn077"}, {"寄信给全组织人员", "btn126"},
    {"赠与封号", "btn081"}, {"招收帮众", "btn082"}, {"开除帮众", "btn083"}, {"捐钱", "btn084"},
    {"脱离组织", "btn085"}, {"罢免现任帮主", "btn086"}, {"取消罢免帮主", "btn087"},
    {"查看组织上线人员", "btn088"}, {"查询组织所有名单", "btnN153"}, {"查看组织干部", "btn089"},
    {"组织情报", "btn143"}, {"捐献物资", "btn145"}, {"总坛布置", "btn144"}, {"查询总坛物品", "btn149"},
    {"组织合并", "btnN154"}, {"组织解散", "btnN152"}, {"设定收购金额", "ptbm"},
}};

// Runs parallel to CmdSystemTable: the entry at index 14, "kbtn001", takes its command offset from
// index 14 there, which is 23. Moving an entry means moving its offset too.
constexpr std::array<CmdTabEntry, 25> CmdTabSystem{{
    {"背叛师门", "btn067"}, {"更改外号", "btn090"}, {"拍卖", "btn091"}, {"删除角色", "btn092"},
    {"安全交易", "btn114"}, {"授权捡取尸体物品", "btn110"}, {"新手说明", "btn112"}, {"充值", "btn117"},
    {"查询剩余点数", "btn122"}, {"寄喜帖", "btn140"}, {"查询死亡公告", "btn168"}, {"查询拍卖物品", "btn079"},
    {"寄信给客服中心", "btn178"}, {"音乐选单", "btn184"}, {"商城交易", "kbtn001"}, {"娱乐币兑换", "ExBonus"},
    {"每日登入好礼", "btn145"}, {"兑换选单", "outfort"}, {"贴心提醒", "btn190"}, {"积分兑奖", "btn193"},
    {"简/繁转换", "move457"}, {"光影信息", "btn167"}, {"系统背包", "btn145"}, {"内挂", "btn122"},
    {"丹药时效显示", "btn167"},
}};

// Tab 2's command offsets by position: the first 21 keep their place, the rest were added later.
constexpr std::array<int16_t, 31> CmdTeamTable{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                               16, 17, 18, 19, 20, 24, 25, 27, 33, 34, 36, 37, 35, 22, 23};
// Must stay as long as CmdTabSystem, because CommandOfPosition checks the index against that array
// only. A missing offset would be filled with 0 and lead to command 8000.
constexpr std::array<int16_t, 25> CmdSystemTable{0,  1,  2,  3,  4,  5,  6,  8,  11, 14, 16, 17, 19,
                                                 20, 23, 22, 30, 29, 32, 21, 33, 34, 35, 36, 37};

// Tab 6 breaks the pattern with 8000, so a base cannot be computed as tab * 1000.
constexpr std::array<int32_t, TabCount> CmdTabBases{1000, 2000, 3000, 4000, 5000, 8000};
// Listed by tab, and the numbers in the names do not follow the tab order.
constexpr std::array<std::string_view, TabCount> CmdTabPictures{"tab006", "tab005", "tab007",
                                                                 "tab008", "tab021", "tab009"};

std::span<const CmdTabEntry> CmdTabEntries(int32_t tab) {
    switch (tab) {
    case 1: return CmdTabChat;
    case 2: return CmdTabTeam;
    case 3: return CmdTabMartial;
    case 4: return CmdTabEmote;
    case 5: return CmdTabOrg;
    case 6: return CmdTabSystem;
    default: return {};
    }
}

// The negative test comes before the cast, which would otherwise turn -1 into a huge index. An
// unknown tab has an empty span, so every position on it gives null.
const CmdTabEntry* CmdEntry(int32_t tab, int32_t position) {
    const auto entries = CmdTabEntries(tab);
    if (position < 0 || static_cast<size_t>(position) >= entries.size()) return nullptr;
    return &entries[static_cast<size_t>(position)];
}

}  // namespace

int32_t TabBase(int32_t tab) { return tab >= 1 && tab <= TabCount ? CmdTabBases[static_cast<size_t>(tab - 1)] : 0; }

// The inverse of TabBase on the thousands digit: 8 gives tab 6, while 6 and 7 give 0 because no
// base starts with them.
int32_t TabOfCategory(int32_t category) {
    if (category >= 1 && category <= 5) return category;
    return category == 8 ? 6 : 0;
}

// Tab 1 has 13 entries and reports 12 without the flag; tab 5 reports 29 either way, and an
// unknown tab 0. This affects the count only: CommandOfPosition still accepts 1012 without knowing
// the flag.
int32_t PositionCount(int32_t tab, bool gameMaster) {
    const auto n = static_cast<int32_t>(CmdTabEntries(tab).size());
    return tab == 1 && !gameMaster ? n - 1 : n;
}

// The view points into a string literal, so it may be kept; Hint converts it and builds a new
// string on each call.
std::string_view HintUtf8(int32_t tab, int32_t position) {
    const CmdTabEntry* e = CmdEntry(tab, position);
    return e ? e->hint : std::string_view{};
}

std::string Hint(int32_t tab, int32_t position) { return platform::Utf8ToGbk(HintUtf8(tab, position)); }

std::string_view PictureName(int32_t tab, int32_t position) {
    const CmdTabEntry* e = CmdEntry(tab, position);
    return e ? e->picture : std::string_view{};
}

std::string TabPictureName(int32_t tab, bool simplified) {
    if (tab < 1 || tab > TabCount) return {};
    std::string name(CmdTabPictures[static_cast<size_t>(tab - 1)]);
    if (simplified) name += 's';
    return name;
}

// For 2021 the category is 2, the base 2000 and the position 21, whose table offset is 24, so the
// command is 2024. A number such as 3005 on a tab without a table is returned as it came.
std::optional<int32_t> CommandOfPosition(int32_t positionNumber) {
    if (positionNumber < 0) return std::nullopt;
    const int32_t tab = TabOfCategory(positionNumber / 1000);
    if (tab == 0) return std::nullopt;
    const int32_t base = TabBase(tab);
    const int32_t position = positionNumber - base;
    // The entry count also guards the two table lookups below, which have the same lengths, 31 and
    // 25: 8024 is the last valid number of tab 6 and 8025 gives none.
    if (position < 0 || position >= static_cast<int32_t>(CmdTabEntries(tab).size())) return std::nullopt;
    if (tab == 2) return base + CmdTeamTable[static_cast<size_t>(position)];
    if (tab == 6) return base + CmdSystemTable[static_cast<size_t>(position)];
    return positionNumber;
}

}  // namespace commandpanel
