// Weapon classes and attributes, the burst attribute's martial art, forgetting an attribute, the
// movement skill and its memory points, islands, renaming and gang expulsion.
#include "account/feature_confirm.h"
#include "account/feature_confirm_shared.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "account/feature_choice_list.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

using namespace fconfirm;

namespace {

uint16_t RecordWord(const std::string& r, size_t at) {
    return r.size() < at + 2 ? 0 : static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

uint8_t RecordByte(const std::string& r, size_t at) { return r.size() > at ? static_cast<uint8_t>(r[at]) : 0; }

}  // namespace

std::optional<AttributeWeaponEntry> RaisedAttributeWeapon(int32_t entry) {
    if (entry < 1 || entry > 4) return std::nullopt;
    const std::string& r = TheAttributeWeapons().first.Record(static_cast<size_t>(entry));
    if (RecordWord(r, 0) == 0) return std::nullopt;
    AttributeWeaponEntry e;
    e.key = RecordWord(r, 0);
    e.classCode = RecordByte(r, 7);
    e.kinds = {RecordByte(r, 8), RecordByte(r, 10)};
    e.levels = {RecordByte(r, 9), RecordByte(r, 11)};
    e.points = RecordByte(r, 13);
    e.proficiency = RecordWord(r, 18);
    return e;
}

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

constexpr uint16_t FirstAttributeWeapon = 15901, LastAttributeWeapon = 15906;
constexpr int32_t BurstLine = 5;
constexpr uint8_t BurstKind = 11, BurstLastChangeable = 9;
constexpr int32_t MovementSkillPlace = 95;  // the eleventh equipped-skill place
constexpr int64_t MovementSkill = 1305;
constexpr uint8_t MovementSceneNotice = 5;

// The raised weapon worn now has its burst attribute at the last point that still lets its art change.
bool BurstAtLastChange() {
    const uint16_t weapon = WeaponItem();
    if (!InRange(weapon, FirstAttributeWeapon, LastAttributeWeapon)) return false;
    for (int32_t k = 1; k <= 2; ++k) {
        const std::optional<AttributeWeaponEntry> e = RaisedAttributeWeapon(k);
        if (!e || e->key != WeaponValue()) continue;
        for (size_t place = 0; place < 2; ++place)
            if (e->kinds[place] == BurstKind && e->levels[place] == BurstLastChangeable) return true;
    }
    return false;
}

void OpenBurstSkills(const TDask_Form& list) { ShowFeatureChoiceList(0, 7, std::to_string(list.userValue1)); }

std::string OwnName() {
    if (const Tzor_Man* own = Own()) return own->GetName();
    const Tzor_Role* role = Role();
    return role ? role->GetName() : std::string();
}

// Map numbers (inclusive ranges) where the memory-point travel refuses to work.
constexpr std::pair<int32_t, int32_t> NoTravelMaps[] = {
    {2, 2}, {65, 65}, {67, 69}, {74, 74}, {87, 87}, {96, 98}, {101, 108}, {111, 112}, {117, 119},
    {121, 121}, {123, 130}, {141, 162}, {1206, 1206}, {1253, 1273}, {1326, 1326}, {1332, 1332},
    {1344, 1346}, {1348, 1350}, {1362, 1367}, {1405, 1408}, {1504, 1504}, {1512, 1512}, {1618, 1636},
    {1802, 1802}, {1909, 1910}, {1921, 1925}, {2106, 2107}, {2110, 2111}, {2206, 2206}, {2220, 2221},
    {2223, 2244}, {2260, 2263}, {2403, 2403}, {2410, 2410}, {2417, 2446}, {2450, 2450}, {2455, 2466},
    {2481, 2493}, {2505, 2505}, {2508, 2508}, {2510, 2510}, {2701, 2701}, {2836, 2838}, {2848, 2850},
    {2871, 2874}, {2877, 2877}, {2886, 2886}, {3102, 3102}, {3207, 3214}, {3324, 3324}, {3329, 3332},
    {3347, 3356}, {3406, 3409}, {3504, 3505}, {3708, 3708}, {3812, 3812}, {4103, 4103}, {4110, 4110},
    {4115, 4116}, {4203, 4204}, {4301, 4301}, {4306, 4306}, {4309, 4309}, {4385, 4385}, {4388, 4388},
    {4392, 4395}, {4406, 4409}, {4505, 4505}, {4771, 4772}, {4801, 4801}, {4805, 4829}, {4912, 4912},
    {5102, 5102}, {5104, 5105}, {5202, 5206}, {5211, 5216}, {5305, 5306}, {5401, 5405}, {6117, 6120},
    {6305, 6310}, {6401, 6401}, {6452, 6452}, {6458, 6462}, {7110, 7110}, {7113, 7116}, {7120, 7120},
    {8144, 8166}, {8169, 8175}, {8194, 8203}, {9116, 9121}, {9140, 9141}, {9855, 9856},
    {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230}, {10300, 10326}, {10330, 10331},
    {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648}, {11000, 11020}, {11200, 11399},
    {12000, 12200}, {17108, 17108},
};

int32_t SceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : OwnMap();
}

}  // namespace

bool IsNoMemoryTravelMap(int32_t map) {
    return std::any_of(std::begin(NoTravelMaps), std::end(NoTravelMaps),
                       [map](const auto& r) { return map >= r.first && map <= r.second; });
}

// ---- weapon class ----

void AskWeaponClass(TDask_Form&, int32_t line) {
    static const char* const classes[6] = {"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器",
                                           "制作『剑』类武器", "制作『鞭』类武器", "制作『棍』类武器"};
    if (!InRange(line, 1, 6)) return;
    Ask(line, "确定选择"_gbk + Gbk(classes[line - 1]) + "_", SendWeaponClass);
}

void SendWeaponClass(bool ok, int32_t id) {
    if (ok && InRange(id, 1, 6)) Raw(Bytes({49, 53, id}));
}

// ---- weapon attributes ----

void AskWeaponAttribute(TDask_Form& list, int32_t line) {
    static const char* const attributes[11] = {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};
    if (!InRange(line, 1, 11)) return;
    Ask(line, "确定选择「"_gbk + Gbk(attributes[line - 1]) + "」？"_gbk,
        [&list](bool ok, int32_t id) { SetWeaponAttribute(list, ok, id); });
}

void SetWeaponAttribute(TDask_Form& list, bool ok, int32_t line) {
    if (!ok || !InRange(line, 1, 11)) return;
    if (line == BurstLine && BurstAtLastChange())
        return Ask(BurstLine, "投第10点后将无法更换「爆」属性武功！"_gbk,
                   [&list](bool yes, int32_t id) { ConfirmBurstWarning(list, yes, id); });
    const int32_t code = line <= 4 ? line : line + 6;
    if (code == BurstKind) return OpenBurstSkills(list);
    Raw(Bytes({49, 54, code}) + Word(list.userValue1));
}

void ConfirmBurstWarning(TDask_Form& list, bool ok, int32_t) {
    if (ok) OpenBurstSkills(list);
}

void AskBurstSkill(TDask_Form& list, int32_t line) {
    if (!InRange(line, 1, list.LineCount())) return;
    const std::string& text = list.LineText(line);
    Ask(line - 1, "确定选择「"_gbk + (text.size() > 2 ? text.substr(2) : std::string()) + "」？"_gbk,
        [&list](bool ok, int32_t id) { SetBurstSkill(list, ok, id); });
}

void SetBurstSkill(TDask_Form& list, bool ok, int32_t id) {
    const int32_t line = id + 1;
    if (!ok || !InRange(line, 1, list.LineCount())) return;
    Raw(Bytes({49, 54, BurstKind}) + Word(list.userValue1));
    Raw(Bytes({49, 56}) + Word(list.Value1(line)) + Word(list.userValue1));
}

void AskBurstSkillB(TDask_Form& list, int32_t line) {
    if (!InRange(line, 1, list.LineCount())) return;
    const std::string& text = list.LineText(line);
    Ask(line - 1, "确定选择「"_gbk + (text.size() > 2 ? text.substr(2) : std::string()) + "」？"_gbk,
        [&list](bool ok, int32_t id) { SetBurstSkillB(list, ok, id); });
}

void SetBurstSkillB(TDask_Form& list, bool ok, int32_t id) {
    const int32_t line = id + 1;
    if (!ok || !InRange(line, 1, list.LineCount())) return;
    Raw(Bytes({49, 116}) + Word(list.Value1(line)) + Word(list.userValue1));
}

void AskForgetAttribute(TDask_Form& list, int32_t line) {
    if (!InRange(line, 1, list.LineCount())) return;
    Ask(line - 1, "确定选择「"_gbk + list.LineString(line) + "」？"_gbk,
        [&list](bool ok, int32_t id) { ForgetAttribute(list, ok, id); });
}

void ForgetAttribute(TDask_Form& list, bool ok, int32_t id) {
    const int32_t line = id + 1;
    if (!ok || !InRange(line, 1, list.LineCount())) return;
    Raw(Bytes({49, 118}) + Word(WeaponValue()) + Word(list.Value1(line)));
}

// ---- the movement skill and its memory points ----

void ChooseMovementSkill(TDask_Form& list, int32_t line) {
    if (line == 1) {
        if (auto* s = Sender()) s->SendInnerForceCommand(5, 0);
        return;
    }
    if (line != 2 && line != 3) return;
    const Tzor_Role* role = Role();
    if (!role || role->Attr(MovementSkillPlace) != MovementSkill) return;
    auto* scene = find<Tzor_SceneCtrl>();
    if (scene && scene->ShowSceneNotice(MovementSceneNotice)) return;
    if (line == 3 && IsNoMemoryTravelMap(OwnMap())) return Notice("此场景无法使用此物品"_gbk);
    const std::string points = list.lineStrings.empty() ? std::string() : list.lineStrings.front();
    ShowFeatureChoiceList(0, 9, std::string(1, static_cast<char>(line)) + points);
}

void AskRememberPlace(TDask_Form&, int32_t line) {
    if (!InRange(line, 1, 10)) return;
    if (!Tzor_Role::CanRememberMap(SceneMap())) return Notice("无法记忆这个地点"_gbk);
    Ask(line, "您想记忆这个地点吗？"_gbk, RememberPlace);
}

void RememberPlace(bool ok, int32_t id) {
    if (ok && InRange(id, 1, 10)) Raw(Bytes({153, 31, id}));
}

void GoToMemoryPoint(TDask_Form&, int32_t line) {
    if (!InRange(line, 1, 10)) return;
    // The server's travel answer reads the point back from the role.
    if (auto* role = Role()) role->ChooseMemoryPoint(static_cast<uint8_t>(line));
    Raw(Bytes({153, 32, line}));
}

// ---- islands ----

void AskIsland(TDask_Form& list, int32_t line) {
    static const char* const islands[4] = {"神龙岛", "侠客岛", "冰火岛", "桃花岛"};
    if (!InRange(line, 1, 4)) return;
    Ask(line + 10, "确定选择「"_gbk + Gbk(islands[line - 1]) + "」？"_gbk,
        [&list](bool ok, int32_t id) { SendIsland(list, ok, id); });
}

void SendIsland(TDask_Form& list, bool ok, int32_t id) {
    if (!ok || !InRange(id - 10, 1, 4)) return;
    Raw(Bytes({49, 72, id - 10}));
    WipeListStrings(list);
}

// ---- renaming ----

void ChooseRename(TDask_Form&, int32_t line) {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    auto& h = TheFeatureConfirmHooks();
    if (line == 1)
        input->AskText("请输入新的外号"_gbk, [&h](bool ok, const std::string& text) {
            if (h.setNewNickname) h.setNewNickname(ok, text);
        });
    // A renaming spends game points on the home server; after a hand-over the second link cannot.
    const auto* commute = find<Tzor_Commute>();
    if (line == 2 && !(commute && commute->OnSecondLink()))
        input->AskText("确定选择「更改名称」(确认后,将扣除游戏点数100点)"_gbk, [&h](bool ok, const std::string& text) {
            if (h.sendNewName) h.sendNewName(ok, text);
        });
}

// ---- gang expulsion ----

void AskExpelGangMember(TDask_Form& list, int32_t line) {
    if (!InRange(line, 1, list.LineCount())) return;
    const std::string& name = list.LineString(line);
    if (name == OwnName()) return;
    AskKeepingList(list, line, "确定要开除「"_gbk + name + "」"_gbk,
                   [](TDask_Form& l, bool ok, int32_t id) { ExpelGangMember(l, ok, id); });
}

void ExpelGangMember(TDask_Form& list, bool ok, int32_t line) {
    if (!ok || !InRange(line, 1, list.LineCount())) return;
    const std::string name = list.LineString(line);
    auto* players = find<Tzor_PlayerManager>();
    const int32_t at = players ? players->IndexOfName(name) : -1;
    const Tzor_Player* player = at >= 0 ? players->GetPlayer(at) : nullptr;
    if (auto* s = Sender()) {
        if (player) {
            s->SendExpelMember(player->id, {});
        } else {
            // The organisation messages show this name for a player outside the directory.
            if (auto* orgs = find<Tzor_OrgManager>()) orgs->rankChangeName = name;
            s->SendExpelMember(0, name);
        }
    }
    list.RemoveLine(line - 1);
}
